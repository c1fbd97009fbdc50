#pragma once
// Helpers of the print tab tests: every preview exports its pages to a PDF
// file, and a tab form made as the tab host makes it (through its
// registration, with the data modules of a test administration).

#include <memory>

#include <QScopeGuard>
#include <QString>

#include "app/DocumentTabbladen.h"
#include "app/Tabbladen.h"
#include "data/DataModules.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

namespace orv::testhulp {

inline void exporteerPreviewsNaar(const QString &pdf)
{
    report::Report::setPreviewRunner([pdf](report::PreviewDialog &d) {
        d.setExportHandler([pdf](const report::RenderedDocument &doc) { return report::writePdf(doc, pdf); });
        d.exportPdf();
    });
}

// The tab form registered under `klasse`; null when the registration made
// another class or nothing.
template <class Tab>
std::unique_ptr<Tab> geregistreerdTabblad(Modules &modules, const QString &klasse)
{
    ZetStandJet(&modules.jet);
    ZetStandFac(&modules.fac);
    const auto weg = qScopeGuard([] {
        ZetStandJet(nullptr);
        ZetStandFac(nullptr);
    });
    RegistreerDocumentTabbladen();
    std::unique_ptr<TTabSheetForm> tab(maakTabbladFormulier(klasse, nullptr));
    if (!qobject_cast<Tab *>(tab.get()))
        return nullptr;
    return std::unique_ptr<Tab>(static_cast<Tab *>(tab.release()));
}

} // namespace orv::testhulp
