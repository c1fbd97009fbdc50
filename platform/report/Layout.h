#pragma once
// The report model: page setup, bands and the components placed on them.
// A layout is plain data; the engine (ReportRenderer) turns it into pages and
// the layout file reader/writer (LayoutFile) stores it as text. All positions
// and sizes are in millimetres, font sizes in points.

#include <vector>

#include <QByteArray>
#include <QColor>
#include <QString>

namespace orv::report {

struct ReportLayout;

enum class Orientation { Portrait, Landscape };

struct PageSetup {
    QString paper = QStringLiteral("A4"); // "A4", "A5", "Letter" or "Custom"
    double width = 210.0;                  // of the paper as it lies in portrait
    double height = 297.0;
    Orientation orientation = Orientation::Portrait;
    double marginTop = 10.0;
    double marginBottom = 10.0;
    double marginLeft = 10.0;
    double marginRight = 10.0;

    // The sheet as printed (width and height swapped for landscape).
    double pageWidth() const { return orientation == Orientation::Portrait ? width : height; }
    double pageHeight() const { return orientation == Orientation::Portrait ? height : width; }
    // Sets width and height from a named paper; false for an unknown name.
    bool setPaper(const QString &name);
    bool operator==(const PageSetup &) const = default;
};

struct FontSpec {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 10.0;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec &) const = default;
};

enum class ComponentType { Label, DBText, DBCalc, Memo, SystemVariable, Line, Shape, Image, SubReport };
enum class Alignment { Left, Center, Right };
enum class CalcKind { Sum, Count };
enum class SystemVariable { PrintDateTime, PrintDate, PageNumber, PageCount, PageNofM };
enum class ShapeKind { Rectangle, RoundRect, Ellipse };
enum class SubReportMode { Section, Child };

struct Component {
    ComponentType type = ComponentType::Label;
    QString name;             // the name code uses to find it (unique per layout, may be empty)
    double x = 0, y = 0, width = 0, height = 0;
    bool visible = true;

    // Text components
    FontSpec font;
    Alignment alignment = Alignment::Left;
    QColor color = Qt::black;
    QString text;             // label and memo text; for PageNofM the pattern ("Pagina %1 van %2")
    bool wordWrap = false;    // memo: wrap lines within the width
    bool stretch = false;     // memo: grows to show all lines; items below it and the band move down

    // Data components
    QString pipeline;         // DB text, DB calc, data memo
    QString field;
    QString displayFormat;    // number or date-time mask of the forced Dutch formats
    bool blankWhenZero = false;
    CalcKind calc = CalcKind::Sum;
    QString resetGroup;       // DB calc: the group that restarts it; empty for the whole report

    SystemVariable variable = SystemVariable::PrintDateTime;

    // Lines and shapes: a line runs from (x, y) to (x + width, y + height).
    double penWidth = 0.3;    // millimetres
    ShapeKind shape = ShapeKind::Rectangle;
    QColor fillColor;         // invalid: no fill
    QColor penColor = Qt::black;

    QByteArray imageData;     // image: PNG or JPEG bytes, kept inside the layout

    SubReportMode mode = SubReportMode::Child;
    bool resetPageNumbers = false;   // section: page N of M counts within the section
    std::vector<ReportLayout> report; // sub-report: exactly one element

    friend bool operator==(const Component &, const Component &);
};

enum class BandType { Title, PageHeader, Detail, PageFooter, Summary, PageStyle, GroupHeader, GroupFooter };

struct Band {
    double height = 0.0;      // a band of height 0 without items is not printed
    std::vector<Component> items;
    bool operator==(const Band &) const = default;
};

struct Group {
    QString name;
    QString pipeline;         // empty: the report's own pipeline
    QString field;            // a new group starts when this field's value changes
    bool newPage = false;     // every group after the first starts on a new page
    bool keepTogether = false;
    Band header;
    Band footer;
    bool operator==(const Group &) const = default;
};

struct ReportLayout {
    QString name;
    PageSetup page;
    QString pipeline;         // the pipeline the detail band runs over; empty: one detail
    int columns = 1;          // detail band across the page (label sheets)
    double columnWidth = 0.0; // 0: the printable width divided by the columns
    double columnSpacing = 0.0;
    Band title, pageHeader, detail, pageFooter, summary, pageStyle;
    std::vector<Group> groups; // outermost first

    const Band &band(BandType type) const;
    Band &band(BandType type);

    // The first component with this name, also inside bands of groups and
    // sub-reports; nullptr when there is none.
    Component *findComponent(const QString &name);
    const Component *findComponent(const QString &name) const;
    // The first sub-report layout with this report name (the layout itself
    // when it has that name); nullptr when there is none.
    ReportLayout *findReport(const QString &name);

    friend bool operator==(const ReportLayout &, const ReportLayout &);
};

} // namespace orv::report
