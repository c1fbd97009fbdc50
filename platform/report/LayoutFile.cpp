/*
 * Converts a ReportLayout to and from a versioned JSON document, and loads and saves it as a file.
 * Reading is strict. Each JSON object is wrapped in an Obj, which records every key taken and
 * checks its type and numeric range; done() then rejects any key that was not taken, so unknown or
 * misspelt fields fail with a dotted path such as "report.bands.detail.items[2].x". Every failure
 * is thrown as Failure and caught once in fromJson, which turns it into the error text and an
 * empty optional. Writing mirrors reading field for field through the same enum name tables, and
 * subreports recurse through readLayout and writeLayout, bounded by MaxNesting.
 */
#include "platform/report/LayoutFile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace orv::report {

namespace {

// load refuses files larger than this (32 MiB) before opening or reading them.
constexpr qint64 MaxFileSize = 32 * 1024 * 1024;
// The top layout is read at depth 0. readComponent fails when depth + 1 exceeds this, so eight
// levels of subreport inside subreport are accepted and a ninth fails.
constexpr int MaxNesting = 8;
// Bound in millimetres for component positions and sizes, band heights and column measures read
// from a file.
constexpr double MaxMm = 10000.0;
// The root "format" key must hold this value: fromJson rejects any other, and toJson writes it.
const char *const FormatName = "orvanta-rapport";

// Pairs an enum value with its JSON spelling. The tables below are searched by value in nameOf
// when writing and by name in Obj::choice when reading.
template<typename E>
struct EnumName {
    E value;
    const char *name;
};

// Within each table only the first entry's place matters, because nameOf falls back to it for a
// value the table lacks.
constexpr EnumName<ComponentType> ComponentTypes[] = {
    {ComponentType::Label, "label"},   {ComponentType::DBText, "dbText"},
    {ComponentType::DBCalc, "dbCalc"}, {ComponentType::Memo, "memo"},
    {ComponentType::SystemVariable, "systemVariable"}, {ComponentType::Line, "line"},
    {ComponentType::Shape, "shape"},   {ComponentType::Image, "image"},
    {ComponentType::SubReport, "subReport"}};
constexpr EnumName<Alignment> Alignments[] = {
    {Alignment::Left, "left"}, {Alignment::Center, "center"}, {Alignment::Right, "right"}};
constexpr EnumName<CalcKind> CalcKinds[] = {{CalcKind::Sum, "sum"}, {CalcKind::Count, "count"}};
constexpr EnumName<SystemVariable> Variables[] = {
    {SystemVariable::PrintDateTime, "printDateTime"}, {SystemVariable::PrintDate, "printDate"},
    {SystemVariable::PageNumber, "pageNumber"},       {SystemVariable::PageCount, "pageCount"},
    {SystemVariable::PageNofM, "pageNofM"}};
constexpr EnumName<ShapeKind> Shapes[] = {
    {ShapeKind::Rectangle, "rectangle"}, {ShapeKind::RoundRect, "roundRect"}, {ShapeKind::Ellipse, "ellipse"}};
constexpr EnumName<SubReportMode> Modes[] = {{SubReportMode::Section, "section"}, {SubReportMode::Child, "child"}};
constexpr EnumName<Orientation> Orientations[] = {
    {Orientation::Portrait, "portrait"}, {Orientation::Landscape, "landscape"}};

// Linear search. A value missing from the table is written as the first entry's name instead of
// failing; an unlisted ComponentType, for example, would be written as "label".
template<typename E, size_t N>
QString nameOf(const EnumName<E> (&names)[N], E value)
{
    for (const auto &n : names) {
        if (n.value == value)
            return QLatin1String(n.name);
    }
    return QLatin1String(names[0].name);
}

// Colours are written as "#rrggbb", or "#aarrggbb" when not opaque, and read
// in exactly those two forms (hex digits in either case); the forms with more
// digits per channel that QColor knows would not come back as written.
QString colorText(const QColor &c)
{
    // An invalid colour becomes the empty string, which Obj::color reads back as an invalid
    // QColor.
    if (!c.isValid())
        return {};
    // Opaque colours use the short form, giving "#rrggbb". Any alpha below 255 gives "#aarrggbb"
    // with alpha first.
    return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

bool isColorText(const QString &s)
{
    if ((s.size() != 7 && s.size() != 9) || !s.startsWith(u'#'))
        return false;
    return std::all_of(s.begin() + 1, s.end(), [](QChar ch) {
        const char16_t u = ch.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    });
}

// The single exception type for read failures. It carries the full message including its path, and
// fromJson catches it through std::exception to fill the error text.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads one JSON object, checking every key it takes and refusing the rest.
class Obj {
public:
    // path is the dotted location of this object and prefixes every message. A value that is not
    // an object fails at once.
    Obj(const QJsonValue &v, QString path) : m_path(std::move(path))
    {
        if (!v.isObject())
            fail(QStringLiteral("object verwacht"));
        m_obj = v.toObject();
    }
    // Declared noreturn because it always throws, so callers need no return after it. When a key
    // is given, the message is prefixed with path.key, e.g. "report.page.paper".
    [[noreturn]] void fail(const QString &what, const QString &key = {}) const
    {
        const QString where = key.isEmpty() ? m_path : m_path + u'.' + key;
        throw Failure((where + QStringLiteral(": ") + what).toStdString());
    }
    bool has(const char *key) const { return m_obj.contains(QLatin1String(key)); }
    // Marks the key as used even when it is absent, so done() accepts it. An absent key yields an
    // undefined QJsonValue, which the typed readers turn into their default.
    QJsonValue take(const char *key)
    {
        m_used.append(QLatin1String(key));
        return m_obj.value(QLatin1String(key));
    }
    QString path(const char *key) const { return m_path + u'.' + QLatin1String(key); }

    // An absent key gives def. A present value that is not a string, JSON null included, fails.
    QString str(const char *key, const QString &def = {})
    {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return def;
        if (!v.isString())
            fail(QStringLiteral("tekst verwacht"), QLatin1String(key));
        return v.toString();
    }
    bool boolean(const char *key, bool def = false)
    {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return def;
        if (!v.isBool())
            fail(QStringLiteral("true of false verwacht"), QLatin1String(key));
        return v.toBool();
    }
    // An absent key returns def without any range check. A present value must be a finite JSON
    // number within min..max inclusive, so number("size", …, 1.0, 200.0) fails on 0.5 and on 201.
    double number(const char *key, double def, double min, double max)
    {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return def;
        if (!v.isDouble() || !std::isfinite(v.toDouble()))
            fail(QStringLiteral("getal verwacht"), QLatin1String(key));
        const double d = v.toDouble();
        if (d < min || d > max)
            fail(QStringLiteral("waarde %1 ligt buiten %2 .. %3").arg(d).arg(min).arg(max), QLatin1String(key));
        return d;
    }
    // The default passes through colorText, so an invalid default makes an absent key read as an
    // invalid colour. An explicit empty string reads the same way, matching what colorText writes
    // for an invalid colour.
    QColor color(const char *key, const QColor &def)
    {
        const QString s = str(key, colorText(def));
        if (s.isEmpty())
            return {};
        if (!isColorText(s))
            fail(QStringLiteral("kleur '%1' onbekend (#rrggbb of #aarrggbb verwacht)").arg(s), QLatin1String(key));
        // QColor::fromString reads the nine-character form as alpha first, the same order
        // colorText writes.
        return QColor::fromString(s);
    }
    // An absent key reads as def's name and so returns def. Any other string not in the table
    // fails.
    template<typename E, size_t N>
    E choice(const char *key, const EnumName<E> (&names)[N], E def)
    {
        const QString s = str(key, nameOf(names, def));
        for (const auto &n : names) {
            if (s == QLatin1String(n.name))
                return n.value;
        }
        fail(QStringLiteral("waarde '%1' onbekend").arg(s), QLatin1String(key));
    }
    // Every key of the object must have been taken.
    void done() const
    {
        for (auto it = m_obj.begin(); it != m_obj.end(); ++it) {
            if (!m_used.contains(it.key()))
                fail(QStringLiteral("onbekend veld '%1'").arg(it.key()));
        }
    }

private:
    QJsonObject m_obj;
    QString m_path;
    // Keys passed to take, which done() compares with the object's keys.
    QStringList m_used;
};

// Declared ahead because readComponent recurses into it for subreports.
ReportLayout readLayout(const QJsonValue &v, const QString &path, int depth);

// An absent font gives FontSpec's defaults. For a present font object, a family that ends up
// empty, whether given empty or taken from the default, fails.
FontSpec readFont(const QJsonValue &v, const QString &path)
{
    FontSpec f;
    if (v.isUndefined())
        return f;
    Obj o(v, path);
    f.family = o.str("family", f.family);
    if (f.family.isEmpty())
        o.fail(QStringLiteral("lettertype ontbreekt"), QStringLiteral("family"));
    f.size = o.number("size", f.size, 1.0, 200.0);
    f.bold = o.boolean("bold");
    f.italic = o.boolean("italic");
    o.done();
    return f;
}

// depth is the nesting level of the layout holding this component; it is passed on as depth + 1
// for a subreport.
Component readComponent(const QJsonValue &v, const QString &path, int depth)
{
    Obj o(v, path);
    Component c;
    // The type is required and read first because it decides which other keys are taken. Keys that
    // belong to other types stay untaken, so done() rejects them.
    if (!o.has("type"))
        o.fail(QStringLiteral("soort ontbreekt"), QStringLiteral("type"));
    c.type = o.choice("type", ComponentTypes, ComponentType::Label);
    c.name = o.str("name");
    c.x = o.number("x", 0, -MaxMm, MaxMm);
    c.y = o.number("y", 0, -MaxMm, MaxMm);
    // Only lines may have a negative width or height; every other type needs 0 or more.
    c.width = o.number("width", 0, c.type == ComponentType::Line ? -MaxMm : 0, MaxMm);
    c.height = o.number("height", 0, c.type == ComponentType::Line ? -MaxMm : 0, MaxMm);
    c.visible = o.boolean("visible", true);

    // Same type set as the textual test in writeComponent. The two must stay in step, or written
    // files would not read back.
    const bool textual = c.type == ComponentType::Label || c.type == ComponentType::DBText
        || c.type == ComponentType::DBCalc || c.type == ComponentType::Memo || c.type == ComponentType::SystemVariable;
    if (textual) {
        c.font = readFont(o.take("font"), o.path("font"));
        c.alignment = o.choice("alignment", Alignments, Alignment::Left);
        // An explicit empty colour would be invalid, so it is replaced by black and text always
        // ends with a valid colour.
        c.color = o.color("color", Qt::black);
        if (!c.color.isValid())
            c.color = Qt::black;
    }
    if (c.type == ComponentType::Label || c.type == ComponentType::Memo || c.type == ComponentType::SystemVariable)
        c.text = o.str("text");
    if (c.type == ComponentType::Memo) {
        c.wordWrap = o.boolean("wordWrap", false);
        c.stretch = o.boolean("stretch", false);
    }
    if (c.type == ComponentType::DBText || c.type == ComponentType::DBCalc || c.type == ComponentType::Memo) {
        c.pipeline = o.str("pipeline");
        c.field = o.str("field");
        // DBText and DBCalc require a field; a Memo may have none.
        if (c.type != ComponentType::Memo && c.field.isEmpty())
            o.fail(QStringLiteral("veld ontbreekt"), QStringLiteral("field"));
    }
    if (c.type == ComponentType::DBText || c.type == ComponentType::DBCalc || c.type == ComponentType::SystemVariable)
        c.displayFormat = o.str("format");
    if (c.type == ComponentType::DBText || c.type == ComponentType::DBCalc)
        c.blankWhenZero = o.boolean("blankWhenZero", false);
    if (c.type == ComponentType::DBCalc) {
        c.calc = o.choice("calc", CalcKinds, CalcKind::Sum);
        c.resetGroup = o.str("resetGroup");
    }
    if (c.type == ComponentType::SystemVariable)
        c.variable = o.choice("variable", Variables, SystemVariable::PrintDateTime);
    if (c.type == ComponentType::Line || c.type == ComponentType::Shape) {
        c.penWidth = o.number("penWidth", c.penWidth, 0.0, 50.0);
        c.penColor = o.color("penColor", Qt::black);
    }
    if (c.type == ComponentType::Shape) {
        c.shape = o.choice("shape", Shapes, ShapeKind::Rectangle);
        c.fillColor = o.color("fillColor", QColor());
    }
    if (c.type == ComponentType::Image) {
        const QString data = o.str("data");
        // AbortOnBase64DecodingErrors makes stray characters fail instead of being skipped. An
        // absent or empty "data" decodes to empty image data.
        const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            o.fail(QStringLiteral("afbeelding is geen geldige base64-tekst"), QStringLiteral("data"));
        c.imageData = *decoded;
    }
    if (c.type == ComponentType::SubReport) {
        c.mode = o.choice("mode", Modes, SubReportMode::Child);
        c.resetPageNumbers = o.boolean("resetPageNumbers", false);
        // The presence check comes before the depth check, so a missing report gets its own
        // message. The subreport is read at depth + 1 and stored as the only element of c.report.
        if (!o.has("report"))
            o.fail(QStringLiteral("sub-rapport ontbreekt"), QStringLiteral("report"));
        if (depth + 1 > MaxNesting)
            o.fail(QStringLiteral("sub-rapporten te diep genest"), QStringLiteral("report"));
        c.report.push_back(readLayout(o.take("report"), o.path("report"), depth + 1));
    }
    o.done();
    return c;
}

// An absent band gives a default Band. Items are read in order, and each one's index goes into its
// path, e.g. "report.bands.title.items[0]".
Band readBand(const QJsonValue &v, const QString &path, int depth)
{
    Band b;
    if (v.isUndefined())
        return b;
    Obj o(v, path);
    b.height = o.number("height", 0, 0, MaxMm);
    const QJsonValue items = o.take("items");
    if (!items.isUndefined()) {
        if (!items.isArray())
            o.fail(QStringLiteral("lijst verwacht"), QStringLiteral("items"));
        const QJsonArray a = items.toArray();
        for (qsizetype i = 0; i < a.size(); ++i)
            b.items.push_back(readComponent(a.at(i), QStringLiteral("%1.items[%2]").arg(path).arg(i), depth));
    }
    o.done();
    return b;
}

// Every section is optional and an absent one keeps ReportLayout's defaults. The page is read
// before the bands because the band check below measures against it.
ReportLayout readLayout(const QJsonValue &v, const QString &path, int depth)
{
    Obj o(v, path);
    ReportLayout l;
    l.name = o.str("name");
    {
        const QJsonValue pv = o.take("page");
        if (!pv.isUndefined()) {
            Obj p(pv, o.path("page"));
            // The paper is applied before width and height are read, so their defaults are
            // whatever the page holds after setPaper. A paper name that setPaper refuses fails.
            const QString paper = p.str("paper", QStringLiteral("A4"));
            if (!l.page.setPaper(paper))
                p.fail(QStringLiteral("papier '%1' onbekend").arg(paper), QStringLiteral("paper"));
            l.page.width = p.number("width", l.page.width, 10.0, 2000.0);
            l.page.height = p.number("height", l.page.height, 10.0, 2000.0);
            l.page.orientation = p.choice("orientation", Orientations, Orientation::Portrait);
            const QJsonValue mv = p.take("margins");
            if (!mv.isUndefined()) {
                Obj m(mv, p.path("margins"));
                l.page.marginTop = m.number("top", l.page.marginTop, 0.0, 1000.0);
                l.page.marginBottom = m.number("bottom", l.page.marginBottom, 0.0, 1000.0);
                l.page.marginLeft = m.number("left", l.page.marginLeft, 0.0, 1000.0);
                l.page.marginRight = m.number("right", l.page.marginRight, 0.0, 1000.0);
                m.done();
            }
            // Checked after orientation is read. Top plus bottom margin must be less than
            // pageHeight(), and left plus right less than pageWidth().
            if (l.page.marginTop + l.page.marginBottom >= l.page.pageHeight()
                || l.page.marginLeft + l.page.marginRight >= l.page.pageWidth())
                p.fail(QStringLiteral("de marges zijn groter dan het papier"));
            p.done();
        }
    }
    l.pipeline = o.str("pipeline");
    {
        const QJsonValue cv = o.take("columns");
        if (!cv.isUndefined()) {
            Obj c(cv, o.path("columns"));
            // The count arrives as a double and must be whole and within 1..20, so 2.0 passes and
            // 2.5 fails.
            const double count = c.number("count", 1, 1, 20);
            if (std::floor(count) != count)
                c.fail(QStringLiteral("geheel getal verwacht"), QStringLiteral("count"));
            l.columns = int(count);
            l.columnWidth = c.number("width", 0, 0, MaxMm);
            l.columnSpacing = c.number("spacing", 0, 0, MaxMm);
            c.done();
        }
    }
    {
        const QJsonValue bv = o.take("bands");
        if (!bv.isUndefined()) {
            Obj b(bv, o.path("bands"));
            l.title = readBand(b.take("title"), b.path("title"), depth);
            l.pageHeader = readBand(b.take("pageHeader"), b.path("pageHeader"), depth);
            l.detail = readBand(b.take("detail"), b.path("detail"), depth);
            l.pageFooter = readBand(b.take("pageFooter"), b.path("pageFooter"), depth);
            l.summary = readBand(b.take("summary"), b.path("summary"), depth);
            l.pageStyle = readBand(b.take("pageStyle"), b.path("pageStyle"), depth);
            b.done();
            // Only checked when bands are present, using the page read above or its defaults.
            // Header plus footer height must be less than the height left inside the margins; with
            // 250 mm left, 100 + 150 fails.
            if (l.pageHeader.height + l.pageFooter.height >= l.page.pageHeight() - l.page.marginTop - l.page.marginBottom)
                b.fail(QStringLiteral("kop en voet laten geen ruimte over op de pagina"));
        }
    }
    {
        // Groups keep their file order, and each index goes into its path.
        const QJsonValue gv = o.take("groups");
        if (!gv.isUndefined()) {
            if (!gv.isArray())
                o.fail(QStringLiteral("lijst verwacht"), QStringLiteral("groups"));
            const QJsonArray a = gv.toArray();
            for (qsizetype i = 0; i < a.size(); ++i) {
                Obj g(a.at(i), QStringLiteral("%1.groups[%2]").arg(path).arg(i));
                Group grp;
                grp.name = g.str("name");
                grp.pipeline = g.str("pipeline");
                grp.field = g.str("field");
                // A group must name a break field.
                if (grp.field.isEmpty())
                    g.fail(QStringLiteral("veld ontbreekt"), QStringLiteral("field"));
                grp.newPage = g.boolean("newPage");
                grp.keepTogether = g.boolean("keepTogether");
                grp.header = readBand(g.take("header"), g.path("header"), depth);
                grp.footer = readBand(g.take("footer"), g.path("footer"), depth);
                g.done();
                l.groups.push_back(std::move(grp));
            }
        }
    }
    o.done();
    return l;
}

// Declared ahead because writeComponent recurses into it for subreports.
QJsonObject writeLayout(const ReportLayout &l);

// Writes exactly the keys readComponent takes for each type. A key added here must also be taken
// there, or done() will reject the file.
QJsonObject writeComponent(const Component &c)
{
    QJsonObject o;
    o.insert(u"type", nameOf(ComponentTypes, c.type));
    o.insert(u"name", c.name);
    o.insert(u"x", c.x);
    o.insert(u"y", c.y);
    o.insert(u"width", c.width);
    o.insert(u"height", c.height);
    o.insert(u"visible", c.visible);
    const bool textual = c.type == ComponentType::Label || c.type == ComponentType::DBText
        || c.type == ComponentType::DBCalc || c.type == ComponentType::Memo || c.type == ComponentType::SystemVariable;
    if (textual) {
        o.insert(u"font", QJsonObject{{QStringLiteral("family"), c.font.family}, {QStringLiteral("size"), c.font.size},
                                      {QStringLiteral("bold"), c.font.bold}, {QStringLiteral("italic"), c.font.italic}});
        o.insert(u"alignment", nameOf(Alignments, c.alignment));
        // An invalid colour is written as the empty string, which readComponent turns into black.
        o.insert(u"color", colorText(c.color));
    }
    if (c.type == ComponentType::Label || c.type == ComponentType::Memo || c.type == ComponentType::SystemVariable)
        o.insert(u"text", c.text);
    if (c.type == ComponentType::Memo) {
        o.insert(u"wordWrap", c.wordWrap);
        o.insert(u"stretch", c.stretch);
    }
    if (c.type == ComponentType::DBText || c.type == ComponentType::DBCalc || c.type == ComponentType::Memo) {
        o.insert(u"pipeline", c.pipeline);
        o.insert(u"field", c.field);
    }
    if (c.type == ComponentType::DBText || c.type == ComponentType::DBCalc || c.type == ComponentType::SystemVariable)
        o.insert(u"format", c.displayFormat);
    if (c.type == ComponentType::DBText || c.type == ComponentType::DBCalc)
        o.insert(u"blankWhenZero", c.blankWhenZero);
    if (c.type == ComponentType::DBCalc) {
        o.insert(u"calc", nameOf(CalcKinds, c.calc));
        o.insert(u"resetGroup", c.resetGroup);
    }
    if (c.type == ComponentType::SystemVariable)
        o.insert(u"variable", nameOf(Variables, c.variable));
    if (c.type == ComponentType::Line || c.type == ComponentType::Shape) {
        o.insert(u"penWidth", c.penWidth);
        o.insert(u"penColor", colorText(c.penColor));
    }
    if (c.type == ComponentType::Shape) {
        o.insert(u"shape", nameOf(Shapes, c.shape));
        o.insert(u"fillColor", colorText(c.fillColor));
    }
    if (c.type == ComponentType::Image)
        o.insert(u"data", QString::fromLatin1(c.imageData.toBase64()));
    if (c.type == ComponentType::SubReport) {
        o.insert(u"mode", nameOf(Modes, c.mode));
        o.insert(u"resetPageNumbers", c.resetPageNumbers);
        // A subreport without a layout is written as an empty object. That reads back as a default
        // layout, so c.report then holds one element.
        o.insert(u"report", c.report.empty() ? QJsonObject() : writeLayout(c.report.front()));
    }
    return o;
}

// Height and items are always written, even for an empty band, and reading accepts both.
QJsonObject writeBand(const Band &b)
{
    QJsonArray items;
    for (const Component &c : b.items)
        items.append(writeComponent(c));
    return QJsonObject{{QStringLiteral("height"), b.height}, {QStringLiteral("items"), items}};
}

// Every section is written in full, defaults included, so the file does not depend on the reader's
// defaults.
QJsonObject writeLayout(const ReportLayout &l)
{
    QJsonObject o;
    o.insert(u"name", l.name);
    o.insert(u"page", QJsonObject{
        {QStringLiteral("paper"), l.page.paper}, {QStringLiteral("width"), l.page.width}, {QStringLiteral("height"), l.page.height},
        {QStringLiteral("orientation"), nameOf(Orientations, l.page.orientation)},
        {QStringLiteral("margins"), QJsonObject{{QStringLiteral("top"), l.page.marginTop}, {QStringLiteral("bottom"), l.page.marginBottom},
                                 {QStringLiteral("left"), l.page.marginLeft}, {QStringLiteral("right"), l.page.marginRight}}}});
    o.insert(u"pipeline", l.pipeline);
    // The count is written as an integer; reading takes it as a number that must be whole.
    o.insert(u"columns", QJsonObject{{QStringLiteral("count"), l.columns}, {QStringLiteral("width"), l.columnWidth}, {QStringLiteral("spacing"), l.columnSpacing}});
    o.insert(u"bands", QJsonObject{{QStringLiteral("title"), writeBand(l.title)}, {QStringLiteral("pageHeader"), writeBand(l.pageHeader)},
                                   {QStringLiteral("detail"), writeBand(l.detail)}, {QStringLiteral("pageFooter"), writeBand(l.pageFooter)},
                                   {QStringLiteral("summary"), writeBand(l.summary)}, {QStringLiteral("pageStyle"), writeBand(l.pageStyle)}});
    QJsonArray groups;
    for (const Group &g : l.groups) {
        groups.append(QJsonObject{{QStringLiteral("name"), g.name}, {QStringLiteral("pipeline"), g.pipeline}, {QStringLiteral("field"), g.field},
                                  {QStringLiteral("newPage"), g.newPage}, {QStringLiteral("keepTogether"), g.keepTogether},
                                  {QStringLiteral("header"), writeBand(g.header)}, {QStringLiteral("footer"), writeBand(g.footer)}});
    }
    o.insert(u"groups", groups);
    return o;
}

} // namespace

// Every failure, JSON syntax errors included, ends in the single catch. On success the error text
// is cleared.
std::optional<ReportLayout> LayoutFile::fromJson(const QByteArray &json, QString *error)
{
    try {
        QJsonParseError pe;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
        if (pe.error != QJsonParseError::NoError)
            throw Failure(QStringLiteral("geen geldige opmaak (positie %1: %2)").arg(pe.offset).arg(pe.errorString()).toStdString());
        // A document that is not an object is passed as an undefined value, so Obj's constructor
        // fails with the path "bestand".
        Obj root(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(), QStringLiteral("bestand"));
        // An absent format reads as empty and therefore fails.
        if (root.str("format") != QLatin1String(FormatName))
            root.fail(QStringLiteral("geen rapportlayout"), QStringLiteral("format"));
        // An absent version reads as 0. The value must equal Version exactly.
        const double version = root.number("version", 0, 0, 1e9);
        if (version != Version)
            root.fail(QStringLiteral("versie %1 wordt niet ondersteund").arg(version), QStringLiteral("version"));
        // An absent report is undefined, so Obj's constructor in readLayout fails on it.
        ReportLayout layout = readLayout(root.take("report"), QStringLiteral("report"), 0);
        root.done();
        if (error)
            error->clear();
        return layout;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromStdString(e.what());
    }
    return std::nullopt;
}

QByteArray LayoutFile::toJson(const ReportLayout &layout)
{
    const QJsonObject root{{QStringLiteral("format"), QLatin1String(FormatName)}, {QStringLiteral("version"), Version}, {QStringLiteral("report"), writeLayout(layout)}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Checks run in order: the file exists and is a regular file, then its size, then opening, then
// parsing. The first failing step's reason is wrapped with the file name.
std::optional<ReportLayout> LayoutFile::load(const QString &fileName, QString *error)
{
    QFile file(fileName);
    const QFileInfo info(fileName);
    QString why;
    if (!info.exists() || !info.isFile()) {
        why = QStringLiteral("het bestand bestaat niet");
    } else if (info.size() > MaxFileSize) {
        why = QStringLiteral("het bestand is te groot");
    } else if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
    } else {
        // fromJson writes its message into why, so a parse error with its path ends up in the
        // wrapped message.
        auto layout = fromJson(file.readAll(), &why);
        if (layout) {
            if (error)
                error->clear();
            return layout;
        }
    }
    if (error)
        *error = QStringLiteral("Layout %1 kon niet gelezen worden: %2").arg(fileName, why);
    return std::nullopt;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed save
// leaves an existing file as it was.
bool LayoutFile::save(const ReportLayout &layout, const QString &fileName, QString *error)
{
    QSaveFile file(fileName);
    // The conditions short-circuit, so a failed open or write skips commit. errorString then
    // describes the step that failed.
    if (file.open(QIODevice::WriteOnly) && file.write(toJson(layout)) >= 0 && file.commit()) {
        if (error)
            error->clear();
        return true;
    }
    if (error)
        *error = QStringLiteral("Layout %1 kon niet opgeslagen worden: %2").arg(fileName, file.errorString());
    return false;
}

} // namespace orv::report
