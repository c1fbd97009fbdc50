#include "platform/report/ReportRenderer.h"

#include <algorithm>
#include <exception>

#include <QFontMetricsF>
#include <QImage>

#include "platform/core/Format.h"
#include "platform/core/Money.h"

namespace orv::report {

namespace {

// An item of the given kind in the component's rectangle.
DrawItem itemAt(DrawItem::Kind kind, const Component &c)
{
    DrawItem d;
    d.kind = kind;
    d.rect = QRectF(c.x, c.y, c.width, c.height);
    return d;
}

constexpr int MaxDepth = 8; // sub-reports inside sub-reports

// A band generated for one record: what it draws, relative to its top left.
struct Block {
    double height = 0.0;
    double xOffset = 0.0;      // child sub-reports sit where their component sits
    std::vector<DrawItem> items;
    int section = 0;
    int snapshot = 0;          // the page header and footer in force
    bool pageBreakBefore = false;
    int keepUntil = -1;        // last block that must share the page with this one
    int columns = 1;
    double columnStep = 0.0;
};

// Page header, footer and style as generated for one data state.
struct Snapshot {
    Block header, footer, style;
};

struct Section {
    PageSetup page;
    bool resetPageNumbers = false;
    std::vector<Snapshot> snapshots;
};

bool isDataBound(const Band &band)
{
    return std::any_of(band.items.begin(), band.items.end(), [](const Component &c) {
        return c.type == ComponentType::DBText || c.type == ComponentType::DBCalc
            || (c.type == ComponentType::Memo && !c.field.isEmpty());
    });
}

bool hasBand(const Band &band)
{
    return band.height > 0.0 || !band.items.empty();
}

// Device used to measure wrapped text; the same resolution as the PDF output.
constexpr double MeasureDpi = 1200.0;

const QImage &measureDevice()
{
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(qRound(MeasureDpi / 0.0254));
        img.setDotsPerMeterY(qRound(MeasureDpi / 0.0254));
        return img;
    }();
    return device;
}

double textHeightMm(const FontSpec &font, const QString &text, double widthMm)
{
    const QFontMetricsF fm(toFont(font), &measureDevice());
    const double pxPerMm = MeasureDpi / 25.4;
    const QRectF r = fm.boundingRect(QRectF(0, 0, widthMm * pxPerMm, 1e9), Qt::TextWordWrap, text);
    return r.height() / pxPerMm;
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isDateValue(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// A mask of day, month and year letters rather than of digits.
bool isDateMask(const QString &mask)
{
    return !mask.isEmpty() && !mask.contains(u'0') && !mask.contains(u'#')
        && (mask.contains(u'd', Qt::CaseInsensitive) || mask.contains(u'y', Qt::CaseInsensitive));
}

DateTime toDateTime(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return DateTime::fromDate(v.toDate());
    if (v.typeId() == QMetaType::QDateTime)
        return DateTime::fromDateTime(v.toDateTime());
    return DateTime(v.toDouble());
}

QString plainNumber(double d)
{
    QString s = QString::number(d, 'f', 4);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s.replace(u'.', fmt::DecimalSeparator);
}

// The text a data value prints as.
QString formatValue(const QVariant &v, const QString &mask, bool blankWhenZero)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (isDateValue(v) || (isNumber(v) && isDateMask(mask))) {
        const DateTime dt = toDateTime(v);
        if (blankWhenZero && (dt.days() == 0.0 || (isDateValue(v) && !v.toDateTime().isValid() && !v.toDate().isValid())))
            return {};
        return mask.isEmpty() ? fmt::formatDate(dt) : fmt::formatDateTime(mask, dt);
    }
    if (isNumber(v)) {
        const double d = v.toDouble();
        if (blankWhenZero && d == 0.0)
            return {};
        if (!mask.isEmpty())
            return fmt::formatFloat(mask, d);
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return plainNumber(d);
        return v.toString();
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nee");
    const QString s = v.toString();
    return blankWhenZero && s.trimmed() == u"0" ? QString() : s;
}

struct CalcState {
    Money sum;
    qint64 count = 0;
};

} // namespace

// One rendering: the blocks generated so far and the data state behind them.
struct ReportRenderer::Run {
    Run(const ReportRenderer &o, DateTime t) : owner(o), printTime(t) {}
    const ReportRenderer &owner;
    DateTime printTime;
    std::vector<Block> blocks;
    std::vector<Section> sections;
    std::map<const Component *, CalcState> calcs;
    QString error;

    Pipeline *pipelineFor(const ReportLayout &layout, const QString &name)
    {
        const QString n = name.isEmpty() ? layout.pipeline : name;
        if (n.isEmpty())
            return nullptr;
        Pipeline *p = owner.pipeline(n);
        if (!p)
            throw std::runtime_error(QStringLiteral("Pijplijn %1 bestaat niet").arg(n).toStdString());
        return p;
    }

    QString dataText(const ReportLayout &layout, const Component &c)
    {
        Pipeline *p = pipelineFor(layout, c.pipeline);
        QString text = p ? formatValue(p->value(c.field), c.displayFormat, c.blankWhenZero) : QString();
        if (!c.name.isEmpty()) {
            const auto h = owner.m_getText.find(c.name);
            if (h != owner.m_getText.end() && h->second)
                h->second(text);
        }
        return text;
    }

    QString calcText(const Component &c)
    {
        const CalcState &s = calcs[&c];
        if (c.calc == CalcKind::Count) {
            if (c.blankWhenZero && s.count == 0)
                return {};
            return c.displayFormat.isEmpty() ? QString::number(s.count) : fmt::formatFloat(c.displayFormat, double(s.count));
        }
        const double d = s.sum.toDouble();
        if (c.blankWhenZero && s.sum == Money())
            return {};
        return c.displayFormat.isEmpty() ? plainNumber(d) : fmt::formatFloat(c.displayFormat, d);
    }

    DrawItem textItem(const Component &c, QString text)
    {
        DrawItem d = itemAt(DrawItem::Kind::Text, c);
        d.text = std::move(text);
        d.font = c.font;
        d.alignment = c.alignment;
        d.color = c.color;
        d.wordWrap = c.wordWrap;
        return d;
    }

    // Generates a band for the current record, without sub-reports.
    // Generates the items of a band (or of the part of a band from `top` on)
    // for the current record.
    Block renderBand(const ReportLayout &layout, const std::vector<const Component *> &items, double height,
                     double top = 0.0)
    {
        Block b;
        b.height = height;
        for (const Component *cp : items) {
            const Component &c = *cp;
            if (!c.visible)
                continue;
            switch (c.type) {
            case ComponentType::Label:
                b.items.push_back(textItem(c, c.text));
                break;
            case ComponentType::DBText:
                b.items.push_back(textItem(c, dataText(layout, c)));
                break;
            case ComponentType::DBCalc:
                b.items.push_back(textItem(c, calcText(c)));
                break;
            case ComponentType::Memo: {
                DrawItem d = textItem(c, c.field.isEmpty() ? c.text : dataText(layout, c));
                d.wordWrap = true;
                if (c.stretch) {
                    const double h = textHeightMm(c.font, d.text, c.width);
                    if (h > c.height) {
                        d.rect.setHeight(h);
                        b.height = std::max(b.height, c.y - top + h);
                    }
                }
                b.items.push_back(std::move(d));
                break;
            }
            case ComponentType::SystemVariable: {
                DrawItem d = textItem(c, {});
                switch (c.variable) {
                case SystemVariable::PrintDateTime:
                    d.text = fmt::formatDateTime(c.displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : c.displayFormat, printTime);
                    break;
                case SystemVariable::PrintDate:
                    d.text = fmt::formatDateTime(c.displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy") : c.displayFormat, printTime);
                    break;
                case SystemVariable::PageNumber:
                    d.text = c.text.isEmpty() ? QStringLiteral("%1") : c.text;
                    d.pageNumbers = true;
                    break;
                case SystemVariable::PageCount:
                    d.text = c.text.isEmpty() ? QStringLiteral("%2") : c.text;
                    d.pageNumbers = true;
                    break;
                case SystemVariable::PageNofM:
                    d.text = c.text.isEmpty() ? QStringLiteral("Pagina %1 van %2") : c.text;
                    d.pageNumbers = true;
                    break;
                }
                b.items.push_back(std::move(d));
                break;
            }
            case ComponentType::Line: {
                DrawItem d = itemAt(DrawItem::Kind::Line, c);
                d.color = c.penColor;
                d.penWidth = c.penWidth;
                b.items.push_back(std::move(d));
                break;
            }
            case ComponentType::Shape: {
                DrawItem d = itemAt(DrawItem::Kind::Shape, c);
                d.color = c.penColor;
                d.fillColor = c.fillColor;
                d.penWidth = c.penWidth;
                d.shape = c.shape;
                b.items.push_back(std::move(d));
                break;
            }
            case ComponentType::Image: {
                DrawItem d = itemAt(DrawItem::Kind::Image, c);
                d.image = image(c);
                if (!d.image.isNull())
                    b.items.push_back(std::move(d));
                break;
            }
            case ComponentType::SubReport:
                break;
            }
        }
        if (top != 0.0) {
            for (DrawItem &d : b.items)
                d.rect.translate(0, -top);
        }
        return b;
    }

    std::map<const Component *, QImage> images;
    const QImage &image(const Component &c)
    {
        auto it = images.find(&c);
        if (it == images.end())
            it = images.emplace(&c, QImage::fromData(c.imageData)).first;
        return it->second;
    }

    static std::vector<const Component *> itemsOf(const Band &band)
    {
        std::vector<const Component *> out;
        for (const Component &c : band.items)
            out.push_back(&c);
        return out;
    }

    void push(Block b, int section, double xOffset)
    {
        b.section = section;
        b.xOffset = xOffset;
        b.snapshot = int(sections[size_t(section)].snapshots.size()) - 1;
        blocks.push_back(std::move(b));
    }

    void emitBand(const ReportLayout &layout, const Band &band, int section, double xOffset, int depth)
    {
        if (!hasBand(band))
            return;
        std::vector<const Component *> subs;
        for (const Component &c : band.items) {
            if (c.type == ComponentType::SubReport && c.visible && !c.report.empty() && c.mode == SubReportMode::Child)
                subs.push_back(&c);
        }
        if (subs.empty()) {
            push(renderBand(layout, itemsOf(band), band.height), section, xOffset);
            return;
        }
        // A band with child sub-reports: the part above each sub-report, the
        // sub-report's own rows, and what lies below it, in turn.
        std::sort(subs.begin(), subs.end(), [](auto *a, auto *b) { return a->y < b->y; });
        double top = 0.0;
        for (const Component *sub : subs) {
            std::vector<const Component *> part;
            for (const Component &c : band.items) {
                if (c.type != ComponentType::SubReport && c.y >= top && c.y < sub->y + sub->height)
                    part.push_back(&c);
            }
            Block b = renderBand(layout, part, sub->y - top, top);
            if (b.height > 0 || !b.items.empty())
                push(std::move(b), section, xOffset);
            emitReport(sub->report.front(), section, xOffset + sub->x, depth + 1, false);
            top = sub->y + sub->height;
        }
        std::vector<const Component *> rest;
        for (const Component &c : band.items) {
            if (c.type != ComponentType::SubReport && c.y >= top)
                rest.push_back(&c);
        }
        Block b = renderBand(layout, rest, std::max(0.0, band.height - top), top);
        if (b.height > 0 || !b.items.empty())
            push(std::move(b), section, xOffset);
    }

    void snapshot(const ReportLayout &layout, int section)
    {
        Snapshot s;
        s.header = renderBand(layout, itemsOf(layout.pageHeader), layout.pageHeader.height);
        s.footer = renderBand(layout, itemsOf(layout.pageFooter), layout.pageFooter.height);
        s.style = renderBand(layout, itemsOf(layout.pageStyle), layout.pageStyle.height);
        sections[size_t(section)].snapshots.push_back(std::move(s));
    }

    int newSection(const ReportLayout &layout, bool resetPageNumbers)
    {
        Section s;
        s.page = layout.page;
        s.resetPageNumbers = resetPageNumbers;
        sections.push_back(std::move(s));
        const int id = int(sections.size()) - 1;
        snapshot(layout, id);
        return id;
    }

    void collectCalcs(const ReportLayout &layout, std::vector<const Component *> &out)
    {
        auto scan = [&out](const Band &b) {
            for (const Component &c : b.items) {
                if (c.type == ComponentType::DBCalc)
                    out.push_back(&c);
            }
        };
        scan(layout.title); scan(layout.pageHeader); scan(layout.detail); scan(layout.pageFooter);
        scan(layout.summary); scan(layout.pageStyle);
        for (const Group &g : layout.groups) {
            scan(g.header);
            scan(g.footer);
        }
    }

    void resetCalcs(const std::vector<const Component *> &list, const QString &group)
    {
        for (const Component *c : list) {
            if (c->resetGroup == group)
                calcs[c] = CalcState{};
        }
    }

    void accumulate(const ReportLayout &layout, const std::vector<const Component *> &list)
    {
        for (const Component *c : list) {
            CalcState &s = calcs[c];
            ++s.count;
            if (c->calc == CalcKind::Sum) {
                Pipeline *p = pipelineFor(layout, c->pipeline);
                if (p)
                    s.sum += Money::fromDouble(p->value(c->field).toDouble());
            }
        }
    }

    void fireBeforeGenerate(const ReportLayout &layout)
    {
        const auto h = owner.m_beforeGenerate.find(layout.name);
        if (h != owner.m_beforeGenerate.end() && h->second)
            h->second();
    }

    // Generates a report or sub-report into blocks. `section` is the page
    // section the blocks belong to.
    void emitReport(const ReportLayout &layout, int section, double xOffset, int depth, bool ownsSection)
    {
        if (depth > MaxDepth)
            throw std::runtime_error("Sub-rapporten zijn te diep genest");
        Pipeline *main = pipelineFor(layout, QString());
        const bool traverse = main && main->isTraversing();
        const bool mainSectionData = ownsSection && (isDataBound(layout.pageHeader) || isDataBound(layout.pageFooter)
                                                    || isDataBound(layout.pageStyle));
        std::vector<const Component *> calcList;
        collectCalcs(layout, calcList);
        resetCalcs(calcList, QString());
        for (const Group &g : layout.groups)
            resetCalcs(calcList, g.name);

        if (traverse)
            main->first();
        if (mainSectionData)
            snapshot(layout, section);
        emitBand(layout, layout.title, section, xOffset, depth);

        std::vector<Component const *> sectionSubs;
        for (const Component &c : layout.detail.items) {
            if (c.type == ComponentType::SubReport && c.visible && !c.report.empty() && c.mode == SubReportMode::Section)
                sectionSubs.push_back(&c);
        }
        std::sort(sectionSubs.begin(), sectionSubs.end(), [](auto *a, auto *b) { return a->y < b->y; });

        const size_t groupCount = layout.groups.size();
        std::vector<QString> groupValues(groupCount);
        std::vector<int> keepStart(groupCount, -1);
        bool firstRecord = true;
        auto closeGroups = [&](size_t from) {
            for (size_t i = groupCount; i-- > from;) {
                const Group &g = layout.groups[i];
                emitBand(layout, g.footer, section, xOffset, depth);
                if (g.keepTogether && keepStart[i] >= 0 && keepStart[i] < int(blocks.size()))
                    blocks[size_t(keepStart[i])].keepUntil = std::max(blocks[size_t(keepStart[i])].keepUntil, int(blocks.size()) - 1);
                keepStart[i] = -1;
            }
        };

        while (traverse ? !main->eof() : firstRecord) {
            // Group breaks: the outermost group whose value changed, and all inside it.
            size_t changed = groupCount;
            for (size_t i = 0; i < groupCount; ++i) {
                const Group &g = layout.groups[i];
                Pipeline *gp = pipelineFor(layout, g.pipeline);
                const QString v = gp ? gp->value(g.field).toString() : QString();
                if ((firstRecord || v != groupValues[i]) && changed == groupCount)
                    changed = i;
                groupValues[i] = v;
            }
            if (!firstRecord)
                closeGroups(changed);
            for (size_t i = changed; i < groupCount; ++i) {
                const Group &g = layout.groups[i];
                resetCalcs(calcList, g.name);
                const size_t before = blocks.size();
                emitBand(layout, g.header, section, xOffset, depth);
                if (blocks.size() > before) {
                    keepStart[i] = int(before);
                    blocks[before].pageBreakBefore = g.newPage && !firstRecord;
                } else {
                    keepStart[i] = int(before); // the group starts with its first detail
                    pendingBreak = pendingBreak || (g.newPage && !firstRecord);
                }
            }

            fireBeforeGenerate(layout);
            accumulate(layout, calcList);
            if (mainSectionData)
                snapshot(layout, section);

            const size_t before = blocks.size();
            if (!sectionSubs.empty()) {
                for (const Component *sub : sectionSubs) {
                    const ReportLayout &sl = sub->report.front();
                    const int s = newSection(sl, sub->resetPageNumbers);
                    emitReport(sl, s, 0.0, depth + 1, true);
                    if (int(blocks.size()) == 0 || blocks.back().section != s) {
                        // A section without bands still gets its page.
                        Block empty;
                        push(std::move(empty), s, 0.0);
                    }
                }
            } else if (hasBand(layout.detail)) {
                emitBand(layout, layout.detail, section, xOffset, depth);
                if (layout.columns > 1) {
                    const double printable = layout.page.pageWidth() - layout.page.marginLeft - layout.page.marginRight;
                    const double step = layout.columnWidth > 0 ? layout.columnWidth + layout.columnSpacing
                                                               : printable / layout.columns;
                    for (size_t i = before; i < blocks.size(); ++i) {
                        blocks[i].columns = layout.columns;
                        blocks[i].columnStep = step;
                    }
                }
            }
            if (pendingBreak && blocks.size() > before) {
                blocks[before].pageBreakBefore = true;
                pendingBreak = false;
            }

            firstRecord = false;
            if (traverse)
                main->next();
        }
        if (!firstRecord)
            closeGroups(0);
        emitBand(layout, layout.summary, section, xOffset, depth);
    }

    bool pendingBreak = false;
};

namespace {

// Places the blocks on pages.
void paginate(const std::vector<Block> &blocks, const std::vector<Section> &sections, RenderedDocument &doc,
              std::vector<int> &pageSection)
{
    int section = -1;
    double y = 0.0, bodyTop = 0.0, bodyBottom = 0.0, left = 0.0;
    const Snapshot *snap = nullptr;
    bool open = false;
    int column = 0;
    double rowTop = 0.0, rowHeight = 0.0;

    auto place = [&](const Block &b, double x, double top) {
        for (const DrawItem &d : b.items) {
            DrawItem p = d;
            p.rect.translate(x, top);
            doc.pages.back().items.push_back(std::move(p));
        }
    };
    auto finishPage = [&]() {
        if (!open)
            return;
        const PageSetup &ps = sections[size_t(section)].page;
        place(snap->footer, ps.marginLeft, ps.pageHeight() - ps.marginBottom - snap->footer.height);
        open = false;
    };
    auto startPage = [&](int sec, int snapshot) {
        finishPage();
        section = sec;
        const Section &s = sections[size_t(sec)];
        const PageSetup &ps = s.page;
        snap = &s.snapshots[size_t(std::clamp(snapshot, 0, int(s.snapshots.size()) - 1))];
        RenderedPage page;
        page.width = ps.pageWidth();
        page.height = ps.pageHeight();
        doc.pages.push_back(std::move(page));
        pageSection.push_back(sec);
        left = ps.marginLeft;
        place(snap->style, ps.marginLeft, ps.marginTop);
        place(snap->header, ps.marginLeft, ps.marginTop);
        bodyTop = ps.marginTop + snap->header.height;
        bodyBottom = ps.pageHeight() - ps.marginBottom - snap->footer.height;
        y = bodyTop;
        column = 0;
        rowHeight = 0.0;
        open = true;
    };
    auto endRow = [&]() {
        if (column > 0) {
            y = rowTop + rowHeight;
            column = 0;
            rowHeight = 0.0;
        }
    };

    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block &b = blocks[i];
        const bool columnar = b.columns > 1;
        if (!columnar)
            endRow();
        bool needPage = !open || b.section != section;
        if (!needPage && column == 0 && y > bodyTop + 1e-6) {
            if (b.pageBreakBefore)
                needPage = true;
            double h = b.height;
            if (b.keepUntil > int(i)) {
                h = 0.0;
                for (int k = int(i); k <= b.keepUntil && k < int(blocks.size()); ++k)
                    h += blocks[size_t(k)].height;
            }
            if (y + h > bodyBottom + 1e-6)
                needPage = true;
        }
        if (needPage)
            startPage(b.section, b.snapshot);
        if (columnar) {
            if (column == 0) {
                rowTop = y;
                rowHeight = 0.0;
            }
            place(b, left + b.xOffset + column * b.columnStep, rowTop);
            rowHeight = std::max(rowHeight, b.height);
            if (++column >= b.columns)
                endRow();
        } else {
            place(b, left + b.xOffset, y);
            y += b.height;
        }
    }
    if (!open) {
        // Nothing to print still gives one page with its header and footer.
        startPage(0, 0);
    }
    finishPage();
}

} // namespace

ReportRenderer::ReportRenderer() = default;
ReportRenderer::~ReportRenderer() = default;

void ReportRenderer::addPipeline(Pipeline *pipeline)
{
    if (pipeline)
        m_pipelines.insert(pipeline->name().toLower(), pipeline);
}

Pipeline *ReportRenderer::pipeline(const QString &name) const
{
    return m_pipelines.value(name.toLower(), nullptr);
}

void ReportRenderer::onBeforeGenerate(const QString &reportName, BeforeGenerate handler)
{
    m_beforeGenerate[reportName] = std::move(handler);
}

void ReportRenderer::onGetText(const QString &componentName, GetText handler)
{
    m_getText[componentName] = std::move(handler);
}

std::optional<RenderedDocument> ReportRenderer::render(const ReportLayout &layout, QString *error)
{
    Run run(*this, m_printDateTime.value_or(DateTime::now()));
    try {
        const int main = run.newSection(layout, false);
        run.emitReport(layout, main, 0.0, 0, true);
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return std::nullopt;
    } catch (...) {
        if (error)
            *error = QStringLiteral("Onbekende fout bij het opmaken van het rapport");
        return std::nullopt;
    }
    RenderedDocument doc;
    std::vector<int> pageSection;
    paginate(run.blocks, run.sections, doc, pageSection);

    // Page numbers: through the whole document, or within a section that
    // counts its own pages.
    const int n = doc.pageCount();
    for (int i = 0; i < n;) {
        int j = i + 1;
        const Section &s = run.sections[size_t(pageSection[size_t(i)])];
        if (s.resetPageNumbers) {
            while (j < n && pageSection[size_t(j)] == pageSection[size_t(i)])
                ++j;
        } else {
            j = i + 1;
        }
        for (int k = i; k < j; ++k) {
            const int number = s.resetPageNumbers ? k - i + 1 : k + 1;
            const int count = s.resetPageNumbers ? j - i : n;
            for (DrawItem &d : doc.pages[size_t(k)].items) {
                if (d.pageNumbers) {
                    d.text.replace(QLatin1String("%1"), QString::number(number));
                    d.text.replace(QLatin1String("%2"), QString::number(count));
                    d.pageNumbers = false;
                }
            }
        }
        i = j;
    }
    if (error)
        error->clear();
    return doc;
}

} // namespace orv::report
