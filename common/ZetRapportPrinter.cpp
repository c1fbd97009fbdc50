/*
 * Hands the printer choice to the report's own routine.
 */
#include "common/ZetRapportPrinter.h"

#include "platform/report/Report.h"

namespace orv {

void ZetRapportPrinter(report::Report &rapport)
{
    rapport.applyPrinterChoice();
}

} // namespace orv
