/*
 * Turns a report layout and its registered data pipelines into pages. A Run walks the main
 * pipeline's records and produces blocks for the title, group headers and footers, detail rows,
 * sub-reports and summary. It hands each block to a Paginator as soon as it is made, and the
 * Paginator passes finished pages through PageNumbering to the sink. Running totals, decoded
 * images, repeated headers and pending page breaks are held in the Run for one pass. Errors are
 * thrown as exceptions and caught in ReportRenderer::run, which turns them into a -1 result and a
 * message. When pages print the document's page count, renderPages counts the pages in a first
 * pass without a sink and then renders for real.
 */
#include "platform/report/ReportRenderer.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_map>
#include <utility>

#include <QFontMetricsF>
#include <QImage>

#include "platform/core/Format.h"
#include "platform/core/Money.h"
#include "platform/report/PageNumbering.h"
#include "platform/report/Paginator.h"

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

// emitReport throws once depth exceeds this; the main report is depth 0.
constexpr int MaxDepth = 8; // sub-reports inside sub-reports
// Tolerance in millimetres when comparing heights and positions.
constexpr double Epsilon = 1e-6;

// Page bands that contain data items are rendered again for each record, so they show that
// record's values.
bool isDataBound(const Band &band)
{
    return std::any_of(band.items.begin(), band.items.end(), [](const Component &c) {
        return c.type == ComponentType::DBText || c.type == ComponentType::DBCalc
            || (c.type == ComponentType::Memo && !c.field.isEmpty());
    });
}

bool hasBand(const Band &band)
{
    // A band of zero height with no items produces no block at all.
    return band.height > 0.0 || !band.items.empty();
}

// Device used to measure wrapped text at MeasureDpi.
const QImage &measureDevice()
{
    // A 1×1 image whose dots per metre are set from MeasureDpi (dpi divided by 0.0254 metres per
    // inch), so font metrics measured on it match that resolution. It is built once and shared.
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
    // The width is converted to pixels and the height is left practically unbounded, so word
    // wrapping alone decides the height, which is then converted back to millimetres.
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
    // A mask with a digit placeholder is never a date mask. "dd-mm-yyyy" is a date mask,
    // "#,##0.00" is not, and "mm" alone is not because it has neither d nor y.
    return !mask.isEmpty() && !mask.contains(u'0') && !mask.contains(u'#')
        && (mask.contains(u'd', Qt::CaseInsensitive) || mask.contains(u'y', Qt::CaseInsensitive));
}

DateTime toDateTime(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return DateTime::fromDate(v.toDate());
    if (v.typeId() == QMetaType::QDateTime)
        return DateTime::fromDateTime(v.toDateTime());
    // Any other value is passed to DateTime as a number.
    return DateTime(v.toDouble());
}

QString plainNumber(double d)
{
    QString s = QString::number(d, 'f', 4);
    // Trailing zeros and then the point are removed, but only while a point remains, so the zeros
    // of the integer part stay: 2.5 gives "2.5000" then "2.5", and 100.0 gives "100.0000" then
    // "100".
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s.replace(u'.', fmt::DecimalSeparator);
}

// The text a data value prints as.
QString formatValue(const QVariant &v, const QString &mask, bool blankWhenZero)
{
    // An invalid or null value prints as empty text whatever the mask.
    if (!v.isValid() || v.isNull())
        return {};
    // Numbers with a date mask are formatted as dates, as well as real date values.
    if (isDateValue(v) || (isNumber(v) && isDateMask(mask))) {
        const DateTime dt = toDateTime(v);
        // With blankWhenZero a date prints empty when its day number is 0 or when it is a date
        // value that is not valid.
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
        // Without a mask, floating values print with at most four decimals; integer types print
        // through toString.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return plainNumber(d);
        return v.toString();
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nee");
    const QString s = v.toString();
    // Any other value prints as its string, and with blankWhenZero a string that is "0" after
    // trimming prints empty.
    return blankWhenZero && s.trimmed() == u"0" ? QString() : s;
}

// Running state of one DBCalc item: the sum of its field and the number of records accumulated
// since its last reset.
struct CalcState {
    Money sum;
    qint64 count = 0;
};

bool isPageNumber(const Component &c)
{
    return c.type == ComponentType::SystemVariable
        && (c.variable == SystemVariable::PageNumber || c.variable == SystemVariable::PageCount
            || c.variable == SystemVariable::PageNofM);
}

// The text of a page number item: "%1" stands for the number, "%2" for the count.
QString pageNumberText(const Component &c)
{
    // A non-empty text on the item is used as the template, so it decides where the number and
    // count appear.
    if (!c.text.isEmpty())
        return c.text;
    switch (c.variable) {
    case SystemVariable::PageCount: return QStringLiteral("%2");
    case SystemVariable::PageNofM: return QStringLiteral("Pagina %1 van %2");
    default: return QStringLiteral("%1");
    }
}

template<typename F>
void forEachBand(const ReportLayout &l, F f)
{
    // Visits the fixed bands first and then the header and footer of each group in order.
    for (const Band *b : {&l.pageStyle, &l.title, &l.pageHeader, &l.detail, &l.pageFooter, &l.summary})
        f(*b);
    for (const Group &g : l.groups) {
        f(g.header);
        f(g.footer);
    }
}

// Whether a page of the layout prints the page count of the whole document
// (and not of a section counting its own pages).
bool printsDocumentCount(const ReportLayout &layout, bool ownCount)
{
    bool found = false;
    forEachBand(layout, [&](const Band &band) {
        for (const Component &c : band.items) {
            // Once a match is found, the remaining components are skipped.
            if (found || !c.visible)
                continue;
            if (isPageNumber(c) && !ownCount && pageNumberText(c).contains(u"%2"))
                found = true;
            else if (c.type == ComponentType::SubReport && !c.report.empty())
                found = printsDocumentCount(c.report.front(), c.mode == SubReportMode::Section ? c.resetPageNumbers : ownCount);
        }
    });
    return found;
}

using Repeat = std::shared_ptr<const RepeatedBlocks>;

// The blocks to repeat with `blocks` added after them.
Repeat extended(const Repeat &base, const std::vector<Block> &blocks)
{
    // With nothing to add, the same shared list is returned. Otherwise a new list is built, so
    // blocks already stamped with the base keep what they had: base [title] plus [group header]
    // gives [title, group header].
    if (blocks.empty())
        return base;
    auto r = std::make_shared<RepeatedBlocks>();
    if (base)
        r->blocks = base->blocks;
    r->blocks.insert(r->blocks.end(), blocks.begin(), blocks.end());
    return r;
}

// Values of the data items of group footers, taken from the last record of
// the group before the pipelines move on.
using HeldValues = std::unordered_map<const Component *, QVariant>;

// The page section being filled and the page bands in force in it.
struct SectionState {
    // The page section the blocks belong to; sections are numbered from 1 in each run.
    std::shared_ptr<const PageSection> info;
    // Replaced, not changed, when page bands are rendered again, so blocks pushed earlier keep the
    // bands they were made with.
    std::shared_ptr<const PageBands> bands;
    // Counts the blocks pushed into this section; a section sub-report with none still gets an
    // empty block.
    int blocks = 0;
};

} // namespace

// One rendering pass: generates the blocks from the data and hands them to
// the paginator as they are made.
struct ReportRenderer::Run {
    // The owner provides pipelines and event handlers. The print time is fixed for the whole pass
    // so every page shows the same time.
    Run(const ReportRenderer &o, DateTime t, Paginator &p) : owner(o), printTime(t), paginator(p) {}
    const ReportRenderer &owner;
    DateTime printTime;
    Paginator &paginator;
    // Keyed by component address, so the totals belong to one component of one layout.
    std::map<const Component *, CalcState> calcs;
    // Images decoded from component data, kept for the run so each is decoded once.
    std::map<const Component *, QImage> images;
    int sectionCount = 0;

    // Stamped on the blocks being made.
    bool pendingBreak = false;
    // The blocks printed again at the top of a page on which a child sub-report continues.
    Repeat repeat;
    // Only differ from 1 and 0 while the detail band of a multi-column layout is being emitted.
    int columns = 1;
    double columnStep = 0.0;
    std::vector<Block> *recorder = nullptr; // gets a copy of each block made

    Pipeline *pipelineFor(const ReportLayout &layout, const QString &name)
    {
        // An empty name falls back to the layout's own pipeline. When that is empty too, there is
        // no data. An unknown name throws, which ends the run with that message.
        const QString n = name.isEmpty() ? layout.pipeline : name;
        if (n.isEmpty())
            return nullptr;
        Pipeline *p = owner.pipeline(n);
        if (!p)
            throw std::runtime_error(QStringLiteral("Pijplijn %1 bestaat niet").arg(n).toStdString());
        return p;
    }

    QVariant dataValue(const ReportLayout &layout, const Component &c)
    {
        Pipeline *p = pipelineFor(layout, c.pipeline);
        return p ? p->value(c.field) : QVariant();
    }

    QString dataText(const ReportLayout &layout, const Component &c, const HeldValues *held)
    {
        QVariant v;
        // Group footers read the value held from their group's last record; other items read the
        // pipeline's current value.
        const auto h = held ? held->find(&c) : HeldValues::const_iterator();
        if (held && h != held->end())
            v = h->second;
        else
            v = dataValue(layout, c);
        QString text = formatValue(v, c.displayFormat, c.blankWhenZero);
        if (!c.name.isEmpty()) {
            // The GetText handler registered under the component's name, if any, is called with
            // the formatted text.
            const auto handler = owner.m_getText.find(c.name);
            if (handler != owner.m_getText.end() && handler->second)
                handler->second(text);
        }
        return text;
    }

    QString calcText(const Component &c)
    {
        // Looking up an item with no state yet creates a zero state for it.
        const CalcState &s = calcs[&c];
        if (c.calc == CalcKind::Count) {
            if (c.blankWhenZero && s.count == 0)
                return {};
            return c.displayFormat.isEmpty() ? QString::number(s.count) : fmt::formatFloat(c.displayFormat, double(s.count));
        }
        // Any kind other than Count prints the sum.
        const double d = s.sum.toDouble();
        if (c.blankWhenZero && s.sum == Money())
            return {};
        return c.displayFormat.isEmpty() ? plainNumber(d) : fmt::formatFloat(c.displayFormat, d);
    }

    static DrawItem textItem(const Component &c, QString text)
    {
        DrawItem d = itemAt(DrawItem::Kind::Text, c);
        d.text = std::move(text);
        d.font = c.font;
        d.alignment = c.alignment;
        d.color = c.color;
        d.wordWrap = c.wordWrap;
        return d;
    }

    // A memo that stretched, and how far what lies below it moves down.
    struct Stretched {
        // Top and bottom are the memo's unstretched edges in band coordinates; growth is how much
        // taller its text made it.
        double top, bottom, growth;
        double shift = 0.0;  // moved down itself by memos above it
    };

    // Items lying below stretched memos move down with them, and the band
    // grows by as much.
    static void pushDown(Block &b, std::vector<Stretched> &memos, const std::vector<double> &itemTops, double top)
    {
        // Sorted from top to bottom so that a memo's own shift is known before the memos below it
        // use it.
        std::sort(memos.begin(), memos.end(), [](const Stretched &a, const Stretched &c) { return a.top < c.top; });
        // The shift at y is the largest total move (own shift plus growth) of the memos ending at
        // or above y. For example, memo A from 10 to 20 grows 5 and memo B from 25 to 30 grows 3.
        // B then shifts 5, and an item at 40 shifts 8.
        auto shiftAt = [&memos](double y) {
            double shift = 0.0;
            for (const Stretched &m : memos) {
                if (m.bottom <= y + Epsilon)
                    shift = std::max(shift, m.shift + m.growth);
            }
            return shift;
        };
        double bottom = 0.0;
        for (Stretched &m : memos) {
            m.shift = shiftAt(m.top);
            // The band must reach the lowest stretched memo's new bottom, measured from the part's
            // top; in the example with top 0 that is 30+5+3 = 38.
            bottom = std::max(bottom, m.bottom + m.shift + m.growth - top);
        }
        for (size_t i = 0; i < b.items.size(); ++i) {
            const double shift = shiftAt(itemTops[i]);
            // itemTops holds one entry per drawn item in the same order, so index i matches
            // b.items[i].
            if (shift > 0.0)
                b.items[i].rect.translate(0, shift);
        }
        // The band grows by the total shift, or reaches the lowest memo, whichever is larger: a 40
        // mm band in the example becomes max(40+8, 38) = 48.
        b.height = std::max(b.height + shiftAt(1e300), bottom);
    }

    // Generates the items of a band (or of the part of a band from `top` on)
    // for the current record; sub-reports are left to emitBand. Data items
    // found in `held` print the value held there.
    Block renderBand(const ReportLayout &layout, const std::vector<const Component *> &items, double height,
                     double top = 0.0, const HeldValues *held = nullptr)
    {
        Block b;
        b.height = height;
        b.items.reserve(items.size());
        std::vector<Stretched> stretched;
        std::vector<double> itemTops;
        for (const Component *cp : items) {
            const Component &c = *cp;
            if (!c.visible)
                continue;
            const size_t before = b.items.size();
            switch (c.type) {
            case ComponentType::Label:
                b.items.push_back(textItem(c, c.text));
                break;
            case ComponentType::DBText:
                b.items.push_back(textItem(c, dataText(layout, c, held)));
                break;
            case ComponentType::DBCalc:
                b.items.push_back(textItem(c, calcText(c)));
                break;
            case ComponentType::Memo: {
                // A memo with a field prints data; without one it prints its fixed text. Memos
                // always wrap.
                DrawItem d = textItem(c, c.field.isEmpty() ? c.text : dataText(layout, c, held));
                d.wordWrap = true;
                if (c.stretch) {
                    const double h = textHeightMm(c.font, d.text, c.width);
                    // Stretching only ever makes a memo taller; text that fits keeps the designed
                    // height.
                    if (h > c.height + Epsilon) {
                        d.rect.setHeight(h);
                        stretched.push_back({c.y, c.y + c.height, h - c.height});
                    }
                }
                b.items.push_back(std::move(d));
                break;
            }
            case ComponentType::SystemVariable: {
                DrawItem d = textItem(c, {});
                switch (c.variable) {
                case SystemVariable::PrintDateTime:
                    // Without a format the print time shows as date and time; PrintDate below
                    // shows only the date.
                    d.text = fmt::formatDateTime(c.displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : c.displayFormat, printTime);
                    break;
                case SystemVariable::PrintDate:
                    d.text = fmt::formatDateTime(c.displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy") : c.displayFormat, printTime);
                    break;
                case SystemVariable::PageNumber:
                case SystemVariable::PageCount:
                case SystemVariable::PageNofM:
                    // The placeholders stay in the text; the pageNumbers flag marks the item for
                    // its numbers to be filled in per page.
                    d.text = pageNumberText(c);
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
                // An image whose data does not decode is left out of the block.
                if (!d.image.isNull())
                    b.items.push_back(std::move(d));
                break;
            }
            case ComponentType::SubReport:
                break;
            }
            // Tops are recorded only for items actually added, keeping itemTops parallel to
            // b.items.
            if (b.items.size() > before)
                itemTops.push_back(c.y);
        }
        if (!stretched.empty())
            pushDown(b, stretched, itemTops, top);
        // A part that starts lower in the band is moved up so that its own top is at 0.
        if (top != 0.0) {
            for (DrawItem &d : b.items)
                d.rect.translate(0, -top);
        }
        return b;
    }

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
        out.reserve(band.items.size());
        for (const Component &c : band.items)
            out.push_back(&c);
        return out;
    }

    void push(Block b, SectionState &section, double xOffset)
    {
        b.section = section.info;
        b.pageBands = section.bands;
        b.xOffset = xOffset;
        b.repeat = repeat;
        b.columns = columns;
        b.columnStep = columnStep;
        // Only the first block pushed after a group break carries the page break.
        b.pageBreakBefore = std::exchange(pendingBreak, false);
        ++section.blocks;
        if (recorder) {
            Block copy = b;
            // The recorded copy is what gets repeated on later pages, so it must not carry a page
            // break or a nested repeat list of its own.
            copy.repeat.reset();
            copy.pageBreakBefore = false;
            recorder->push_back(std::move(copy));
        }
        paginator.add(std::move(b));
    }

    // Generates a band with its child sub-reports. `record` gets a copy of
    // the blocks made.
    void emitBand(const ReportLayout &layout, const Band &band, SectionState &section, double xOffset, int depth,
                  const HeldValues *held = nullptr, std::vector<Block> *record = nullptr)
    {
        if (!hasBand(band))
            return;
        // Restored at the end so that a nested call with its own recording does not redirect the
        // caller's.
        std::vector<Block> *const outerRecorder = recorder;
        if (record)
            recorder = record;
        std::vector<const Component *> subs;
        for (const Component &c : band.items) {
            // Only child sub-reports are placed inside the band; section sub-reports are handled
            // per record by emitReport.
            if (c.type == ComponentType::SubReport && c.visible && !c.report.empty() && c.mode == SubReportMode::Child)
                subs.push_back(&c);
        }
        if (subs.empty()) {
            push(renderBand(layout, itemsOf(band), band.height, 0.0, held), section, xOffset);
        } else {
            // A band with child sub-reports: the part above each sub-report,
            // the sub-report's own rows, and what lies below it, in turn.
            std::sort(subs.begin(), subs.end(), [](auto *a, auto *b) { return a->y < b->y; });
            double top = 0.0;
            for (const Component *sub : subs) {
                std::vector<const Component *> part;
                for (const Component &c : band.items) {
                    // Items starting above the sub-report's bottom, including ones beside it, go
                    // in the part above. For example, in a 50 mm band with a sub-report at 20 of
                    // height 10, the part holds items from 0 to 30 and is 20 mm tall, and the rest
                    // from 30 on is 20 mm tall.
                    if (c.type != ComponentType::SubReport && c.y >= top && c.y < sub->y + sub->height)
                        part.push_back(&c);
                }
                Block b = renderBand(layout, part, sub->y - top, top, held);
                if (b.height > 0 || !b.items.empty())
                    push(std::move(b), section, xOffset);
                // The sub-report's rows are placed at its x, inside the same section, one level
                // deeper, and repeat the current headers when they continue on a new page.
                emitReport(sub->report.front(), section, xOffset + sub->x, depth + 1, true);
                top = sub->y + sub->height;
            }
            std::vector<const Component *> rest;
            for (const Component &c : band.items) {
                if (c.type != ComponentType::SubReport && c.y >= top)
                    rest.push_back(&c);
            }
            Block b = renderBand(layout, rest, std::max(0.0, band.height - top), top, held);
            if (b.height > 0 || !b.items.empty())
                push(std::move(b), section, xOffset);
        }
        recorder = outerRecorder;
    }

    // Rendered with the current record's data; the new set applies to blocks pushed from now on.
    void takePageBands(const ReportLayout &layout, SectionState &section)
    {
        auto bands = std::make_shared<PageBands>();
        bands->header = renderBand(layout, itemsOf(layout.pageHeader), layout.pageHeader.height);
        bands->footer = renderBand(layout, itemsOf(layout.pageFooter), layout.pageFooter.height);
        bands->style = renderBand(layout, itemsOf(layout.pageStyle), layout.pageStyle.height);
        section.bands = std::move(bands);
    }

    SectionState newSection(const ReportLayout &layout, bool ownPageCount)
    {
        auto info = std::make_shared<PageSection>();
        info->id = ++sectionCount;
        info->page = layout.page;
        info->ownPageCount = ownPageCount;
        SectionState s;
        s.info = std::move(info);
        takePageBands(layout, s);
        return s;
    }

    // All DBCalc items of every band, visible or not, so hidden totals still accumulate.
    static std::vector<const Component *> calcsOf(const ReportLayout &layout)
    {
        std::vector<const Component *> out;
        forEachBand(layout, [&out](const Band &b) {
            for (const Component &c : b.items) {
                if (c.type == ComponentType::DBCalc)
                    out.push_back(&c);
            }
        });
        return out;
    }

    static std::vector<const Component *> footerDataOf(const ReportLayout &layout)
    {
        std::vector<const Component *> out;
        for (const Group &g : layout.groups) {
            for (const Component &c : g.footer.items) {
                // Only visible data items of group footers need values held from the group's last
                // record.
                if (c.visible && (c.type == ComponentType::DBText || (c.type == ComponentType::Memo && !c.field.isEmpty())))
                    out.push_back(&c);
            }
        }
        return out;
    }

    void resetCalcs(const std::vector<const Component *> &list, const QString &group)
    {
        for (const Component *c : list) {
            // Resets the totals whose reset group is this name; the empty name selects
            // report-level totals.
            if (c->resetGroup == group)
                calcs[c] = CalcState{};
        }
    }

    void accumulate(const ReportLayout &layout, const std::vector<const Component *> &list)
    {
        for (const Component *c : list) {
            CalcState &s = calcs[c];
            // Every total counts the record; only Sum totals read their field, whose value is
            // taken as a double.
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
        // The handler is keyed by the layout's name and runs once per record, before that record's
        // bands are emitted.
        const auto h = owner.m_beforeGenerate.find(layout.name);
        if (h != owner.m_beforeGenerate.end() && h->second)
            h->second();
    }

    // Generates a report or sub-report into `section`. A child sub-report
    // prints its title and its current group headers again at the top of
    // each page it continues on.
    void emitReport(const ReportLayout &layout, SectionState &section, double xOffset, int depth, bool child)
    {
        if (depth > MaxDepth)
            throw std::runtime_error("Sub-rapporten zijn te diep genest");
        Pipeline *main = pipelineFor(layout, QString());
        const bool traverse = main && main->isTraversing();
        // Only a report that opens its own section re-renders page bands per record; child
        // sub-reports share their parent's page bands.
        const bool sectionData = !child && (isDataBound(layout.pageHeader) || isDataBound(layout.pageFooter)
                                            || isDataBound(layout.pageStyle));
        const std::vector<const Component *> calcList = calcsOf(layout);
        resetCalcs(calcList, QString());
        for (const Group &g : layout.groups)
            resetCalcs(calcList, g.name);
        const std::vector<const Component *> footerData = footerDataOf(layout);
        HeldValues lastRecord;

        const Repeat outerRepeat = repeat;
        const size_t groupCount = layout.groups.size();
        // heads[i]: what is repeated above group i's header; heads[groupCount]: above a detail.
        std::vector<Repeat> heads(groupCount + 1);
        heads[0] = child ? outerRepeat : Repeat();
        repeat = heads[0];

        if (traverse)
            main->first();
        if (sectionData)
            takePageBands(layout, section);
        {
            std::vector<Block> title;
            emitBand(layout, layout.title, section, xOffset, depth, nullptr, child ? &title : nullptr);
            heads[0] = extended(heads[0], title);
        }

        std::vector<Component const *> sectionSubs;
        for (const Component &c : layout.detail.items) {
            if (c.type == ComponentType::SubReport && c.visible && !c.report.empty() && c.mode == SubReportMode::Section)
                sectionSubs.push_back(&c);
        }
        std::sort(sectionSubs.begin(), sectionSubs.end(), [](auto *a, auto *b) { return a->y < b->y; });

        std::vector<QString> groupValues(groupCount);
        std::vector<std::optional<size_t>> keep(groupCount);
        bool firstRecord = true;
        auto closeGroups = [&](size_t from) {
            // Closes the innermost group first. Each footer prints with the values held from its
            // last record, and its keep-together span ends after the footer.
            for (size_t i = groupCount; i-- > from;) {
                repeat = heads[i + 1];
                emitBand(layout, layout.groups[i].footer, section, xOffset, depth, &lastRecord);
                if (keep[i]) {
                    paginator.endKeep(*keep[i]);
                    keep[i].reset();
                }
            }
        };

        // Without traversal, firstRecord makes the body run once with whatever the pipelines hold.
        while (traverse ? !main->eof() : firstRecord) {
            // Group breaks: the outermost group whose value changed, and all inside it.
            size_t changed = groupCount;
            for (size_t i = 0; i < groupCount; ++i) {
                const Group &g = layout.groups[i];
                Pipeline *gp = pipelineFor(layout, g.pipeline);
                const QString v = gp ? gp->value(g.field).toString() : QString();
                // Group values are compared as strings.
                if ((firstRecord || v != groupValues[i]) && changed == groupCount)
                    changed = i;
                groupValues[i] = v;
            }
            // The footers of the groups that end print the values of their
            // own last record; then the new record takes over.
            if (!firstRecord)
                closeGroups(changed);
            fireBeforeGenerate(layout);
            if (sectionData)
                takePageBands(layout, section);
            for (size_t i = changed; i < groupCount; ++i) {
                const Group &g = layout.groups[i];
                resetCalcs(calcList, g.name);
                if (g.keepTogether)
                    keep[i] = paginator.beginKeep();
                // A group that starts on a new page does so only from its second occurrence on,
                // never before the first record.
                if (g.newPage && !firstRecord)
                    pendingBreak = true;
                repeat = heads[i];
                std::vector<Block> header;
                emitBand(layout, g.header, section, xOffset, depth, nullptr, child ? &header : nullptr);
                heads[i + 1] = extended(heads[i], header);
            }

            accumulate(layout, calcList);
            repeat = heads[groupCount];
            if (!sectionSubs.empty()) {
                const Repeat detailRepeat = repeat;
                for (const Component *sub : sectionSubs) {
                    const ReportLayout &sl = sub->report.front();
                    // Each section sub-report opens its own page section at x 0, with its own page
                    // settings and bands.
                    SectionState s = newSection(sl, sub->resetPageNumbers);
                    emitReport(sl, s, 0.0, depth + 1, false);
                    if (s.blocks == 0) {
                        // A section without bands still gets its page.
                        repeat.reset();
                        push(Block(), s, 0.0);
                        repeat = detailRepeat;
                    }
                }
            } else if (hasBand(layout.detail)) {
                if (layout.columns > 1) {
                    const double printable = layout.page.pageWidth() - layout.page.marginLeft - layout.page.marginRight;
                    columns = layout.columns;
                    // Without a column width the printable width is split evenly: 210 mm with 10
                    // mm margins on each side and 2 columns gives 95 mm per column.
                    columnStep = layout.columnWidth > 0 ? layout.columnWidth + layout.columnSpacing : printable / layout.columns;
                }
                emitBand(layout, layout.detail, section, xOffset, depth);
                // Columns apply only to the detail band, so they are reset before any other band
                // is emitted.
                columns = 1;
                columnStep = 0.0;
            }
            for (const Component *c : footerData)
                lastRecord[c] = dataValue(layout, *c);

            firstRecord = false;
            if (traverse)
                main->next();
        }
        // A report with no record prints no group footers.
        if (!firstRecord)
            closeGroups(0);
        repeat = heads[0];
        emitBand(layout, layout.summary, section, xOffset, depth);
        // Restores the caller's repeat list, so a child sub-report does not leave its headers on
        // the blocks that follow it.
        repeat = outerRepeat;
    }
};

ReportRenderer::ReportRenderer() = default;
ReportRenderer::~ReportRenderer() = default;

void ReportRenderer::addPipeline(Pipeline *pipeline)
{
    // Names are stored in lower case, so lookups ignore case; a null pipeline is ignored.
    if (pipeline)
        m_pipelines.insert(pipeline->name().toLower(), pipeline);
}

Pipeline *ReportRenderer::pipeline(const QString &name) const
{
    return m_pipelines.value(name.toLower(), nullptr);
}

void ReportRenderer::onBeforeGenerate(const QString &reportName, BeforeGenerate handler)
{
    // A later handler for the same report name replaces the earlier one.
    m_beforeGenerate[reportName] = std::move(handler);
}

void ReportRenderer::onGetText(const QString &componentName, GetText handler)
{
    m_getText[componentName] = std::move(handler);
}

int ReportRenderer::renderOnce(const ReportLayout &layout, const PageSink *sink, int knownPageCount, DateTime printTime)
{
    // knownPageCount is -1 when the document count is not known in advance.
    PageNumbering numbering(sink, knownPageCount);
    Paginator paginator(numbering, sink == nullptr);
    Run run(*this, printTime, paginator);
    SectionState main = run.newSection(layout, false);
    // Kept because page bands may be re-rendered per record; the paginator finishes with the bands
    // the report started with.
    const auto firstBands = main.bands;
    run.emitReport(layout, main, 0.0, 0, false);
    paginator.finish(main.info, firstBands);
    // Returns the number of pages the pass produced.
    return numbering.pages();
}

int ReportRenderer::run(const std::function<int(DateTime printTime)> &pass, QString *error)
{
    QString why;
    try {
        // A preset print date and time overrides the current time, and both passes of renderPages
        // share the same value.
        const int pages = pass(m_printDateTime.value_or(DateTime::now()));
        if (error)
            error->clear();
        return pages;
    } catch (const PageNumbering::Stopped &) {
        why = QStringLiteral("Het afdrukken is afgebroken");
    } catch (const std::exception &e) {
        why = QString::fromStdString(e.what());
    } catch (...) {
        why = QStringLiteral("Onbekende fout bij het opmaken van het rapport");
    }
    if (error)
        *error = why;
    // Every failure gives -1, with the message in error when it is given.
    return -1;
}

int ReportRenderer::renderPages(const ReportLayout &layout, const PageSink &sink, QString *error)
{
    return run([&](DateTime printTime) {
        // The page count of the whole document is known before any page is
        // handed over: counted in a first run when the pages print it.
        const int count = printsDocumentCount(layout, false) ? renderOnce(layout, nullptr, -1, printTime) : -1;
        return renderOnce(layout, &sink, count, printTime);
    }, error);
}

int ReportRenderer::countPages(const ReportLayout &layout, QString *error)
{
    // Runs the whole report without a sink, so any data or layout error shows up without output.
    return run([&](DateTime printTime) { return renderOnce(layout, nullptr, -1, printTime); }, error);
}

std::optional<RenderedDocument> ReportRenderer::render(const ReportLayout &layout, QString *error)
{
    RenderedDocument doc;
    const PageSink keep = [&doc](RenderedPage &&page) {
        doc.pages.push_back(std::move(page));
        return true;
    };
    // Pages collected before a failure are dropped with the document.
    if (renderPages(layout, keep, error) < 0)
        return std::nullopt;
    return doc;
}

} // namespace orv::report

