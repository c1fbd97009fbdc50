/*
 * Builds report layout pieces in code and reads rendered PDF files back through the external
 * pdftotext and pdfinfo programs. The builder functions each return a Component or Band by value
 * with type, content and geometry set, so a test can compose a ReportLayout in one expression. The
 * PDF readers all go through runTool, so a missing tool or a run longer than a minute shows up as
 * empty text, no words, a page count of -1 or an empty size.
 */
#pragma once
// Helpers for report tests: building layouts in code and reading PDF files
// back as text with poppler's pdftotext.

#include <vector>

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "platform/report/Layout.h"

namespace orv::report::test {

inline Component label(const QString &text, double x, double y, double w = 60, double h = 6)
{
    Component c;
    c.type = ComponentType::Label;
    c.text = text;
    c.x = x; c.y = y; c.width = w; c.height = h;
    return c;
}

// The height is always 6; blankWhenZero is passed through as given.
inline Component dbText(const QString &pipeline, const QString &field, double x, double y, double w = 40,
                        const QString &format = {}, bool blankWhenZero = false)
{
    Component c;
    c.type = ComponentType::DBText;
    c.pipeline = pipeline;
    c.field = field;
    c.displayFormat = format;
    c.blankWhenZero = blankWhenZero;
    c.x = x; c.y = y; c.width = w; c.height = 6;
    return c;
}

// The width is always 40 and the height 6, whatever the field.
inline Component dbCalc(const QString &field, CalcKind kind, const QString &resetGroup, double x, double y,
                        const QString &format = {})
{
    Component c;
    c.type = ComponentType::DBCalc;
    c.field = field;
    c.calc = kind;
    c.resetGroup = resetGroup;
    c.displayFormat = format;
    c.x = x; c.y = y; c.width = 40; c.height = 6;
    return c;
}

inline Component systemVariable(SystemVariable v, double x, double y, const QString &text = {})
{
    Component c;
    c.type = ComponentType::SystemVariable;
    c.variable = v;
    c.text = text;
    c.x = x; c.y = y; c.width = 80; c.height = 6;
    return c;
}

// The layout is moved into the component's report list, so the caller's copy is left moved-from.
inline Component subReport(SubReportMode mode, ReportLayout layout, double x, double y, double w, double h)
{
    Component c;
    c.type = ComponentType::SubReport;
    c.mode = mode;
    c.report.push_back(std::move(layout));
    c.x = x; c.y = y; c.width = w; c.height = h;
    return c;
}

// An image component holding a picture of one colour, encoded as `format`.
inline Component image(int pixelWidth, int pixelHeight, Qt::GlobalColor color, const char *format)
{
    // The position and size of the component are left as Component sets them; only the type and
    // the encoded bytes are filled in.
    QImage picture(pixelWidth, pixelHeight, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    Component c;
    c.type = ComponentType::Image;
    c.imageData = data;
    return c;
}

inline Band band(double height, std::vector<Component> items = {})
{
    Band b;
    b.height = height;
    b.items = std::move(items);
    return b;
}

// Only standard output is returned and standard error is dropped. waitForFinished gives up after
// 60 seconds, and also returns false when the process could not run, so both cases yield an empty
// string.
inline QString runTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF, or of page `page` (1-based) only.
inline QString pdfText(const QString &file, int page = 0, bool layout = false)
{
    // With page 5, -f 5 -l 5 limit the output to that one page; the final "-" sends the text to
    // standard output instead of a file.
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << file << QStringLiteral("-");
    return runTool(QStringLiteral("pdftotext"), args);
}

// A word of a PDF page as pdftotext places it, in points from the top left.
struct PdfWord {
    QString text;
    double x = 0, top = 0, bottom = 0;
};

inline std::vector<PdfWord> pdfWords(const QString &file, int page)
{
    // With -bbox, pdftotext writes HTML in which each word element carries its bounding box.
    const QString html = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                  QString::number(page), file, QStringLiteral("-")});
    // Captures xMin, yMin, yMax and the word text; xMax is matched but not kept. The text is taken
    // as it stands in the HTML, so entities are not decoded.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return out;
}

// The first word with this text; a word with a negative top when there is none.
inline PdfWord pdfWord(const std::vector<PdfWord> &words, const QString &text)
{
    for (const PdfWord &w : words) {
        if (w.text == text)
            return w;
    }
    // A top of -1 cannot come from a real word, so callers can test top < 0 to see that the text
    // was absent.
    return {text, 0, -1, -1};
}

inline int pdfPageCount(const QString &file)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {file});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // Empty output, as when pdfinfo cannot run, has no match and gives -1.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// "Page size: 342 x 144 pts" as it prints it.
inline QString pdfPageSize(const QString &file)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {file});
    // The lazy capture stops before the spaces ahead of "pts", so "595.276 x 841.89 pts (A4)"
    // yields "595.276 x 841.89".
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([^\\n(]+?)\\s+pts")).match(info);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace orv::report::test
