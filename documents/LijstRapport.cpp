/*
 * Builds the report components for the code-built lists, with positions and sizes in millimetres.
 * Every builder starts from `op`, which sets the type, the box and the 8-point font (Punten), and
 * then fills in its own fields: text for labels, pipeline, field, format and alignment for
 * database fields, the variable for system variables. basisLayout puts these together into a
 * layout over one pipeline, with the margins, a 16 mm page header (title, administration number
 * and licence name, a rule) and an 8 mm footer (print date and time, page number).
 */
#include "documents/LijstRapport.h"

namespace orv::lijstrapport {

using report::Component;
using report::ComponentType;

namespace {

// Every component gets Punten (8 point) here, so the title is the only one that differs:
// basisLayout raises it to 14.
Component op(ComponentType type, double x, double y, double w, double h)
{
    Component c;
    c.type = type;
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = h;
    c.font.size = Punten;
    return c;
}

// System variables always get a 40 by 4 mm box; an empty `formaat` leaves displayFormat empty.
Component systeem(report::SystemVariable soort, double x, double y, const QString &formaat = {})
{
    Component c = op(ComponentType::SystemVariable, x, y, 40, 4);
    c.variable = soort;
    c.displayFormat = formaat;
    return c;
}

} // namespace

const QString &PijpAdministratie()
{
    // A function-local static, built on first call; every caller gets a reference to the same
    // string.
    static const QString naam = QStringLiteral("Administratie");
    return naam;
}

Component tekst(const QString &inhoud, double x, double y, double w, bool vet)
{
    Component c = op(ComponentType::Label, x, y, w, 4);
    c.text = inhoud;
    c.font.bold = vet;
    return c;
}

Component veld(const QString &pijp, const QString &naam, double x, double y, double w, const QString &formaat,
               report::Alignment uitlijning)
{
    Component c = op(ComponentType::DBText, x, y, w, 4);
    c.pipeline = pijp;
    c.field = naam;
    c.displayFormat = formaat;
    c.alignment = uitlijning;
    return c;
}

// A zero-height line across the full width between the margins (Breedte, 180 mm), starting at x 0.
Component lijn(double y)
{
    return op(ComponentType::Line, 0, y, Breedte, 0);
}

// Takes the component by value and returns the named copy, so it can wrap a builder call directly.
Component genoemd(Component c, const QString &naam)
{
    c.name = naam;
    return c;
}

report::ReportLayout basisLayout(const QString &naam, const QString &titel, const QString &pijp)
{
    report::ReportLayout l;
    l.name = naam;
    l.pipeline = pijp;
    l.page.marginTop = 10;
    l.page.marginBottom = 16;
    l.page.marginLeft = 20;
    l.page.marginRight = 10;

    auto &kop = l.pageHeader;
    // The title box is 7 mm high instead of 4 so that it fits the 14-point text set below.
    Component t = tekst(titel, 2, 1.5, 120, true);
    t.height = 7;
    t.font.size = 14;
    kop.items.push_back(t);
    kop.items.push_back(tekst(QStringLiteral("Administratie:"), 2, 10, 22));
    kop.items.push_back(veld(PijpAdministratie(), QStringLiteral("Administratienummer"), 24, 10, 14,
                             QStringLiteral("####0")));
    kop.items.push_back(veld(PijpAdministratie(), QStringLiteral("Licentienaam"), 40, 10, 120));
    // At 15.5 mm the rule sits just inside the 16 mm header height set below.
    kop.items.push_back(lijn(15.5));
    kop.height = 16;

    auto &voet = l.pageFooter;
    voet.height = 8;
    voet.items.push_back(lijn(0.5));
    voet.items.push_back(tekst(QStringLiteral("Datum:"), 2, 2, 12));
    voet.items.push_back(systeem(report::SystemVariable::PrintDateTime, 14, 2, QStringLiteral("dd/mm/yyyy hh:nn")));
    voet.items.push_back(tekst(QStringLiteral("Blad:"), 150, 2, 10));
    voet.items.push_back(systeem(report::SystemVariable::PageNumber, 160, 2));
    return l;
}

} // namespace orv::lijstrapport
