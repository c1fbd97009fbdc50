/*
 * Inline builders of report components and layouts, with positions and sizes in millimetres. Each
 * builder returns a report::Component by value, so calls nest: genoemd(rechts(veld(...)), naam)
 * names a right-aligned field. op sets type, box and point size, and tekst, veld, som, lijn and
 * kader build on it. liggend makes a landscape page over a pipeline, and paginaVoet adds the
 * footer with the print date and page number, placed from the printable width.
 */
#pragma once
// The pieces the statistics reports (debtor card, article statistics) are
// built from: texts, fields, sums, lines and frames in millimetres, and the
// page foot with the print date and the page number.

#include <QString>

#include "platform/report/Layout.h"

namespace orv::rapportdeel {

// The point size defaults to 8 when none is given.
inline report::Component op(report::ComponentType type, double x, double y, double w, double h, double punten = 8)
{
    report::Component c;
    c.type = type;
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = h;
    c.font.size = punten;
    return c;
}

inline report::Component genoemd(report::Component c, const QString &naam)
{
    c.name = naam;
    return c;
}

inline report::Component rechts(report::Component c)
{
    c.alignment = report::Alignment::Right;
    return c;
}

inline report::Component tekst(const QString &inhoud, double x, double y, double w, double punten = 8, bool vet = false)
{
    // The height follows the point size at half of it in millimetres: 8 points gives a 4 mm high
    // label.
    report::Component c = op(report::ComponentType::Label, x, y, w, punten / 2, punten);
    c.text = inhoud;
    c.font.bold = vet;
    return c;
}

inline report::Component veld(const QString &pijp, const QString &naam, double x, double y, double w,
                              const QString &formaat = {}, double punten = 8)
{
    report::Component c = op(report::ComponentType::DBText, x, y, w, punten / 2, punten);
    c.pipeline = pijp;
    c.field = naam;
    c.displayFormat = formaat;
    return c;
}

inline report::Component som(const QString &pijp, const QString &naam, double x, double y, double w,
                             const QString &formaat, const QString &groep)
{
    // Starts from a plain field, then turns it into a right-aligned sum that restarts at each new
    // value of group `groep`.
    report::Component c = veld(pijp, naam, x, y, w, formaat);
    c.type = report::ComponentType::DBCalc;
    c.calc = report::CalcKind::Sum;
    c.resetGroup = groep;
    c.alignment = report::Alignment::Right;
    return c;
}

inline report::Component lijn(double x, double y, double w, double h = 0)
{
    // With h left at 0 the line is horizontal, w millimetres long.
    return op(report::ComponentType::Line, x, y, w, h);
}

inline report::Component kader(double x, double y, double w, double h)
{
    return op(report::ComponentType::Shape, x, y, w, h);
}

// An A4 landscape layout over a pipeline, margins in millimetres.
inline report::ReportLayout liggend(const QString &naam, const QString &pijp, double boven, double onder, double links,
                                    double rechts)
{
    report::ReportLayout l;
    l.name = naam;
    l.pipeline = pijp;
    l.page.orientation = report::Orientation::Landscape;
    l.page.marginTop = boven;
    l.page.marginBottom = onder;
    l.page.marginLeft = links;
    l.page.marginRight = rechts;
    return l;
}

// "Datum:" with the print date and time, "Blad:" with the page number.
inline report::Band paginaVoet(double breedte)
{
    report::Band voet;
    // The footer band is 8 mm high; its items sit 2 mm from its top.
    voet.height = 8;
    voet.items.push_back(tekst(QStringLiteral("Datum:"), 2, 2, 12));
    report::Component datum = op(report::ComponentType::SystemVariable, 14, 2, 40, 4);
    datum.variable = report::SystemVariable::PrintDateTime;
    // The date with hour and minutes in the report engine's format notation.
    datum.displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    voet.items.push_back(datum);
    // "Blad:" starts 30 mm and the page number 20 mm before the right edge of width `breedte`.
    voet.items.push_back(tekst(QStringLiteral("Blad:"), breedte - 30, 2, 10));
    report::Component blad = op(report::ComponentType::SystemVariable, breedte - 20, 2, 18, 4);
    blad.variable = report::SystemVariable::PageNumber;
    voet.items.push_back(blad);
    return voet;
}

} // namespace orv::rapportdeel
