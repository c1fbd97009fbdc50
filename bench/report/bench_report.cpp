// Report engine benchmark: one-page invoices with 10 lines each, rendered by
// the engine straight into one PDF file, beside the same pages drawn with
// bare QPainter calls on a QPdfWriter (the same data, texts, fonts and
// places). Both read the data through the same pipelines and format it with
// the same routines, so the ratio shows what the engine itself costs. The
// data is made invoice by invoice as it is read, so that neither holds it
// and a peak memory shows the drawing alone. Before measuring, the text of
// five pages of each (pdftotext) must be the same.
//
// Speed: engine and bare drawing run in turn in this process, at 250 and
// 2,500 invoices, seven times each (or --runs N); min and median of the
// times and of the ratio bare time / engine time (the engine's share of the
// bare pages per second). Times are CPU seconds of the process (user and
// system), steadier than the wall clock on a shared machine; the wall
// medians are shown beside them. Goals: the median ratio at 0.8 or more, and
// the engine's median time per page at 2,500 invoices within 10 % of that
// at 250.
//
// Memory: each size (250, 2,500 and 25,000 pages) runs in a child process of
// its own (this program with --child), which reports its peak resident size
// (VmHWM); also a child that only makes the data. Three interleaved runs of
// each (or --memory-runs N), min and median. Goals: the engine's median
// within 1.5 times the bare drawing's at 25,000 pages, and flat per page:
// from 2,500 to 25,000 pages its median peak grows by at most 64 bytes a page
// more than the bare drawing's (which grows by the PDF writer's own few bytes
// a page; an invoice page kept in memory takes some 2 KB).
//
// Usage: bench_report [--runs N] [--memory-runs N] [--no-memory]
//        bench_report --child data|engine|bare|generate N   (one size: CPU time
//        and peak memory; "generate" runs the engine without output)
// Exits with 1 when a goal is not met.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "SampleLayouts.h"
#include "platform/core/Format.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRenderer.h"

using namespace orv::report;
using namespace orv::report::test;

namespace {

const orv::DateTime PrintTime = orv::DateTime::fromDateTime(QDateTime(QDate(2026, 3, 4), QTime(9, 5)));

constexpr int LinesEach = 10;
// How much more than the bare drawing the engine's peak may grow per page:
// far less than a page kept in memory.
constexpr int MaxExtraBytesPerPage = 64;

// A pipeline whose values are made when they are read: value(field, row)
// gives the value of a field (its index) in a row, rows() the row count.
class GeneratedPipeline : public Pipeline {
public:
    using Value = std::function<QVariant(qsizetype field, int row)>;

    GeneratedPipeline(QString name, QStringList fields, std::function<int()> rows, Value value,
                      Mode mode = Mode::Traversing)
        : Pipeline(std::move(name), mode), m_fields(std::move(fields)), m_rows(std::move(rows)), m_value(std::move(value))
    {
    }

    int currentRow() const { return m_row; }
    void setCurrentRow(int row) { m_row = std::clamp(row, 0, m_rows()); }
    void first() override { m_row = 0; }
    void next() override { m_row = std::min(m_row + 1, m_rows()); }
    bool eof() const override { return m_row >= m_rows(); }

protected:
    QStringList fieldNames() const override { return m_fields; }
    QVariant fieldValue(const QString &field) const override
    {
        return m_row < m_rows() ? m_value(m_fields.indexOf(field), m_row) : QVariant();
    }

private:
    QStringList m_fields;
    std::function<int()> m_rows;
    Value m_value;
    int m_row = 0;
};

// The invoices, lines and debtors of fillInvoices(data, count, 10), made
// from the invoice's row as they are read: the data takes no memory, so that
// a peak memory is that of the drawing alone. The lines and the debtor are
// those of the current invoice.
struct BenchData {
    explicit BenchData(int invoiceCount)
        : count(invoiceCount),
          invoices(QStringLiteral("DBPipelineFacturen"),
                   {QStringLiteral("Factuur"), QStringLiteral("Datum"), QStringLiteral("Debiteurennummer"),
                    QStringLiteral("Factuurbedrag")},
                   [invoiceCount] { return invoiceCount; },
                   [](qsizetype field, int row) -> QVariant {
                       switch (field) {
                       case 0: return 2000 + row;
                       case 1: return QDate(2026, 6, 1 + row % 28);
                       case 2: return debtorOf(row);
                       default: return LinesEach * (LinesEach + 1) / 2 * 12.5;
                       }
                   }),
          lines(QStringLiteral("DBPipelineFactuurregels"),
                {QStringLiteral("Factuur"), QStringLiteral("Artikelnummer"), QStringLiteral("Omschrijving"),
                 QStringLiteral("Aantal"), QStringLiteral("Regeltotaal")},
                [] { return LinesEach; },
                [this](qsizetype field, int row) -> QVariant {
                    switch (field) {
                    case 0: return 2000 + invoices.currentRow();
                    case 1: return QStringLiteral("ART%1").arg(row + 1, 3, 10, QChar(u'0'));
                    case 2: return QStringLiteral("Artikel nummer %1").arg(row + 1);
                    case 3: return row + 1;
                    default: return (row + 1) * 12.5;
                    }
                }),
          debtor(QStringLiteral("DBPipelineDebiteur"), {QStringLiteral("Nummer"), QStringLiteral("Naam")}, [] { return 1; },
                 [this](qsizetype field, int) -> QVariant {
                     const int d = debtorOf(invoices.currentRow());
                     return field == 0 ? QVariant(d) : QVariant(QStringLiteral("Debiteur %1").arg(d));
                 },
                 Pipeline::Mode::SingleRecord)
    {
    }

    static int debtorOf(int row) { return 100 + row % 7; }

    void attach(ReportRenderer &engine)
    {
        for (Pipeline *p : std::initializer_list<Pipeline *>{&invoices, &lines, &debtor})
            engine.addPipeline(p);
    }

    const int count;
    GeneratedPipeline invoices, lines, debtor;
};

struct Result {
    double seconds = 0; // CPU time of this process
    int pages = 0;
    double wall = 0;
};

// Times a run in CPU seconds of this process (user and system), steadier than
// the wall clock on a machine shared with other work, and in wall seconds.
class Stopwatch {
public:
    Stopwatch() { m_wall.start(); m_cpu = cpu(); }
    Result result(int pages) const { return {cpu() - m_cpu, pages, m_wall.nsecsElapsed() / 1e9}; }

private:
    static double cpu()
    {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + ts.tv_nsec / 1e9;
    }
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

// The engine: the sample invoice layout, written as Report::print writes a
// PDF file.
Result engineRun(BenchData &data, const QString &file)
{
    ReportRenderer engine;
    data.attach(engine);
    engine.setPrintDateTime(PrintTime);
    const Stopwatch t;
    const ReportLayout layout = invoiceLayout();
    QString error;
    if (!writePdf(engine, layout, file, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return {};
    }
    return t.result(data.count);
}

// The engine without output: generating and placing the pages only.
Result generateRun(BenchData &data)
{
    ReportRenderer engine;
    data.attach(engine);
    engine.setPrintDateTime(PrintTime);
    const Stopwatch t;
    const int pages = engine.renderPages(invoiceLayout(), [](RenderedPage &&) { return true; });
    return t.result(pages);
}

// The same pages drawn by hand: the texts and rectangles of the sample
// invoice layout in millimetres from the top left of the sheet.
class BarePage {
public:
    explicit BarePage(QPainter &p, double scale) : m_p(p), m_scale(scale)
    {
        FontSpec bold;
        bold.bold = true;
        FontSpec title = bold;
        title.size = 14;
        m_normal = toFont(FontSpec());
        m_bold = toFont(bold);
        m_title = toFont(title);
    }

    void text(const QFont &font, double x, double y, double w, const QString &s, Qt::Alignment align = Qt::AlignLeft,
              double h = 6)
    {
        if (s.isEmpty())
            return;
        if (&font != m_font) {
            m_p.setFont(font);
            m_font = &font;
        }
        m_p.drawText(rect(x, y, w, h), int(align | Qt::AlignVCenter | Qt::TextSingleLine), s);
    }

    QRectF rect(double x, double y, double w, double h) const
    {
        return QRectF(x * m_scale, y * m_scale, w * m_scale, h * m_scale);
    }

    void invoice(BenchData &data)
    {
        constexpr double left = 20, top = 10;
        const QString money = Money;
        m_p.setPen(Qt::black);
        text(m_title, left, top, 80, QStringLiteral("FACTUUR"), Qt::AlignLeft, 8);
        text(m_normal, left, top + 10, 35, QStringLiteral("Factuurnummer"));
        text(m_normal, left + 36, top + 10, 30, fmtNumber(data.invoices.value(QStringLiteral("Factuur"))));
        text(m_normal, left, top + 16, 35, QStringLiteral("Factuurdatum"));
        text(m_normal, left + 36, top + 16, 30,
             orv::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy"), orv::DateTime::fromDate(data.invoices.value(QStringLiteral("Datum")).toDate())));
        text(m_normal, left + 100, top + 10, 80, data.debtor.value(QStringLiteral("Naam")).toString());
        m_p.fillRect(rect(left, top + 32, 180, 7), QColor(0xd0, 0xd0, 0xd0));
        text(m_normal, left, top + 32, 30, QStringLiteral("Artikelcode"));
        text(m_normal, left + 32, top + 32, 60, QStringLiteral("Omschrijving"));
        text(m_normal, left + 104, top + 32, 25, QStringLiteral("Aantal"));
        text(m_normal, left + 140, top + 32, 38, QStringLiteral("Bedrag"));

        double y = top + 40;
        double total = 0;
        for (data.lines.first(); !data.lines.eof(); data.lines.next()) {
            const double amount = data.lines.value(QStringLiteral("Regeltotaal")).toDouble();
            const double count = data.lines.value(QStringLiteral("Aantal")).toDouble();
            total += amount;
            text(m_normal, left, y, 30, data.lines.value(QStringLiteral("Artikelnummer")).toString());
            text(m_normal, left + 32, y, 70, data.lines.value(QStringLiteral("Omschrijving")).toString());
            text(m_normal, left + 104, y, 25, count == 0 ? QString() : orv::fmt::formatFloat(money, count), Qt::AlignRight);
            text(m_normal, left + 140, y, 38, amount == 0 ? QString() : orv::fmt::formatFloat(money, amount), Qt::AlignRight);
            y += 6;
        }
        m_p.setPen(QPen(Qt::black, 0.3 * m_scale));
        const QRectF rule = rect(left + 140, y + 1, 38, 0);
        m_p.drawLine(rule.topLeft(), rule.topRight());
        m_p.setPen(Qt::black);
        text(m_normal, left + 104, y + 2, 30, QStringLiteral("Totaal"));
        text(m_normal, left + 140, y + 2, 40, orv::fmt::formatFloat(money, total), Qt::AlignRight);
        y += 10;
        text(m_normal, left + 104, y + 2, 35, QStringLiteral("Factuurbedrag"));
        text(m_bold, left + 140, y + 2, 38,
             orv::fmt::formatFloat(money, data.invoices.value(QStringLiteral("Factuurbedrag")).toDouble()), Qt::AlignRight);

        const double footer = 297 - 16 - 12;
        text(m_normal, left, footer + 4, 80, QStringLiteral("Pagina 1 van 1"));
        text(m_normal, left + 120, footer + 4, 80, orv::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), PrintTime));
    }

private:
    static QString fmtNumber(const QVariant &v) { return orv::fmt::formatFloat(QStringLiteral("#######0"), v.toDouble()); }

    QPainter &m_p;
    double m_scale;
    QFont m_normal, m_bold, m_title;
    const QFont *m_font = nullptr;
};

Result bareRun(BenchData &data, const QString &file)
{
    const Stopwatch t;
    QPdfWriter writer(file);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Orvanta"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    BarePage page(painter, writer.logicalDpiX() / 25.4);
    const int n = data.count;
    for (int i = 0; i < n; ++i) {
        data.invoices.setCurrentRow(i);
        if (i > 0)
            writer.newPage();
        page.invoice(data);
    }
    painter.end();
    return t.result(n);
}

long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const auto m = QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+) kB")).match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLong() : -1;
}

// One size in a child process: "data", "engine", "bare" or "generate".
int child(const QString &what, int invoices)
{
    QTemporaryDir dir;
    BenchData data(invoices);
    Result r{0, invoices, 0};
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    if (what == u"engine")
        r = engineRun(data, file);
    else if (what == u"generate")
        r = generateRun(data);
    else if (what == u"bare")
        r = bareRun(data, file);
    std::printf("pages %d cpu %.3f s wall %.3f s vmhwm %ld\n", r.pages, r.seconds, r.wall, peakResidentKb());
    return r.pages == invoices ? 0 : 1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double minimum(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

struct Timing {
    explicit Timing(int n) : invoices(n), data(n) {}
    int invoices;
    BenchData data;
    std::vector<double> engine, bare, ratio, engineWall, bareWall;

    // One engine run and one bare run, in the given order.
    bool run(bool bareFirst, const QTemporaryDir &dir)
    {
        Result e, b;
        if (bareFirst)
            b = bareRun(data, dir.filePath(QStringLiteral("bare.pdf")));
        e = engineRun(data, dir.filePath(QStringLiteral("engine.pdf")));
        if (!bareFirst)
            b = bareRun(data, dir.filePath(QStringLiteral("bare.pdf")));
        if (e.pages != invoices || b.pages != invoices)
            return false;
        engine.push_back(e.seconds);
        bare.push_back(b.seconds);
        ratio.push_back(b.seconds / e.seconds);
        engineWall.push_back(e.wall);
        bareWall.push_back(b.wall);
        return true;
    }

    void print() const
    {
        std::printf("%6d invoices  engine %6.3f s min %6.3f s median (%5.0f pages/s)  bare %6.3f s min %6.3f s median "
                    "(%5.0f pages/s)  ratio min %.2f median %.2f  (wall median: engine %.3f s, bare %.3f s)\n",
                    invoices, minimum(engine), median(engine), invoices / median(engine), minimum(bare), median(bare),
                    invoices / median(bare), minimum(ratio), median(ratio), median(engineWall), median(bareWall));
    }
};

// Peak resident size of a child run in MiB; -1 on failure.
double childPeak(const QString &what, int invoices)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), what, QString::number(invoices)});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return -1;
    const auto m = QRegularExpression(QStringLiteral("vmhwm (\\d+)")).match(QString::fromLatin1(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == u"--child")
        return child(args[2], args[3].toInt());
    int runs = 7;
    const qsizetype runsAt = args.indexOf(QStringLiteral("--runs"));
    if (runsAt > 0 && runsAt + 1 < args.size())
        runs = std::max(1, args[runsAt + 1].toInt());
    const bool memory = !args.contains(QStringLiteral("--no-memory"));
    int memoryRuns = 3;
    const qsizetype memoryRunsAt = args.indexOf(QStringLiteral("--memory-runs"));
    if (memoryRunsAt > 0 && memoryRunsAt + 1 < args.size())
        memoryRuns = std::max(1, args[memoryRunsAt + 1].toInt());

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    BenchData warm(5);
    const QString warmEngine = dir.filePath(QStringLiteral("warm.pdf")), warmBare = dir.filePath(QStringLiteral("warm-bare.pdf"));
    if (engineRun(warm, warmEngine).pages != 5 || bareRun(warm, warmBare).pages != 5) {
        std::printf("rendering failed\n");
        return 1;
    }
    // Both draw the same pages: the same text in the same places read back
    // from each file.
    const QString engineText = pdfText(warmEngine, 0, true), bareText = pdfText(warmBare, 0, true);
    if (engineText.isEmpty() || engineText != bareText) {
        std::printf("the engine's pages differ from the bare drawing's (pdftotext)\n");
        return 1;
    }

    std::printf("speed, %d interleaved runs of each size, each run the engine and bare drawing in turn "
                "(ratio = bare time / engine time; goal: median 0.80 or more)\n", runs);
    Timing small(250), large(2500);
    for (int run = 0; run < runs; ++run) {
        if (!small.run(run % 2 == 1, dir) || !large.run(run % 2 == 1, dir)) {
            std::printf("rendering failed\n");
            return 1;
        }
    }
    small.print();
    large.print();
    auto perPage = [](const std::vector<double> &times, const Timing &t, bool useMedian) {
        return (useMedian ? median(times) : minimum(times)) / t.invoices;
    };
    const double growth = perPage(large.engine, large, true) / perPage(small.engine, small, true);
    const double growthMin = perPage(large.engine, large, false) / perPage(small.engine, small, false);
    const double bareGrowth = perPage(large.bare, large, true) / perPage(small.bare, small, true);
    std::printf("time per page 250 -> 2,500 invoices: engine x%.3f median (%.3f -> %.3f ms), x%.3f min; bare x%.3f median; "
                "engine against bare x%.3f (goal: engine median within x1.10)\n",
                growth, 1000 * perPage(small.engine, small, true), 1000 * perPage(large.engine, large, true), growthMin,
                bareGrowth, growth / bareGrowth);
    std::fflush(stdout);
    bool met = median(small.ratio) >= 0.8 && median(large.ratio) >= 0.8 && growth <= 1.10;

    if (memory) {
        std::printf("peak memory (VmHWM of a child process per run, %d interleaved runs of each size; goals: engine within "
                    "1.5 x bare at 25,000 pages, and its growth per page from 2,500 to 25,000 pages within the bare "
                    "drawing's plus %d bytes)\n",
                    memoryRuns, MaxExtraBytesPerPage);
        struct Peaks {
            std::vector<double> data, engine, bare, ratio;
        };
        const std::vector<int> sizes{250, 2500, 25000};
        std::map<int, Peaks> peaks;
        bool ran = true;
        for (int run = 0; run < memoryRuns && ran; ++run) {
            for (int pages : sizes) {
                Peaks &p = peaks[pages];
                p.data.push_back(childPeak(QStringLiteral("data"), pages));
                p.engine.push_back(childPeak(QStringLiteral("engine"), pages));
                p.bare.push_back(childPeak(QStringLiteral("bare"), pages));
                if (minimum(p.data) <= 0 || minimum(p.engine) <= 0 || minimum(p.bare) <= 0) {
                    std::printf("a child run failed\n");
                    ran = false;
                    break;
                }
                p.ratio.push_back(p.engine.back() / p.bare.back());
            }
        }
        met = met && ran;
        if (ran) {
            for (int pages : sizes) {
                const Peaks &p = peaks[pages];
                std::printf("%6d pages  data only %7.1f MiB  engine %7.1f MiB min %7.1f MiB median  bare %7.1f MiB min "
                            "%7.1f MiB median  engine / bare %.2f min %.2f median\n",
                            pages, median(p.data), minimum(p.engine), median(p.engine), minimum(p.bare), median(p.bare),
                            minimum(p.ratio), median(p.ratio));
            }
            const auto bytesPerPage = [&peaks](const std::vector<double> Peaks::*of) {
                return (median(peaks[25000].*of) - median(peaks[2500].*of)) * 1024 * 1024 / (25000 - 2500);
            };
            const double engineGrowth = bytesPerPage(&Peaks::engine), bareGrowth = bytesPerPage(&Peaks::bare);
            std::printf("growth per page 2,500 -> 25,000 pages (medians): engine %.0f bytes, bare %.0f bytes\n", engineGrowth,
                        bareGrowth);
            met = met && median(peaks[25000].ratio) <= 1.5 && engineGrowth <= bareGrowth + MaxExtraBytesPerPage;
        }
    }
    std::printf("%s\n", met ? "goals met" : "goals NOT met");
    return met ? 0 : 1;
}
