#pragma once
// The pieces of the lists that the print tabs of documents build in code
// (route list, invoice journal): A4 portrait with margins of 10 mm top,
// 16 mm bottom, 20 mm left and 10 mm right; a page header with the title
// (14 point, bold) and the administration (number and licence name of the
// shared control record, pipeline "Administratie"); a page footer with the
// print date and time and the page number. Sizes in millimetres.

#include <QString>

#include "platform/report/Layout.h"

namespace orv::lijstrapport {

// The width between the margins.
inline constexpr double Breedte = 180.0;
// The point size of everything but the title.
inline constexpr double Punten = 8.0;
// The pipeline of the shared control record.
const QString &PijpAdministratie();

report::Component tekst(const QString &inhoud, double x, double y, double w, bool vet = false);
report::Component veld(const QString &pijp, const QString &naam, double x, double y, double w,
                       const QString &formaat = {}, report::Alignment uitlijning = report::Alignment::Left);
report::Component lijn(double y);
report::Component genoemd(report::Component c, const QString &naam);

// A layout over `pijp` with the page header's title and administration
// line (the header is 16 mm high, a line under it) and the page footer.
report::ReportLayout basisLayout(const QString &naam, const QString &titel, const QString &pijp);

} // namespace orv::lijstrapport
