#pragma once
// Points a report at the printer chosen with "Printer instellen" before it
// prints. With no printer chosen the report keeps the printer it has; when
// the chosen printer cannot be taken, the first installed printer, and with
// none installed "Default".

namespace orv::report {
class Report;
}

namespace orv {

void ZetRapportPrinter(report::Report &rapport);

} // namespace orv
