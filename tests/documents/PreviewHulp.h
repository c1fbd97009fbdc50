#pragma once
// Helpers of the print tests: the default layouts of the source tree, and a
// preview that answers as the user would.

#include <QString>

#include "platform/report/PreviewDialog.h"
#include "platform/report/RenderedDocument.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

namespace orv::testhulp {

enum class Actie { Sluiten, Exporteren, Printen };

// The folder of the default layouts in the source tree, ending in "/".
inline QString bronLayouts()
{
    return qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/reports/");
}

// Every preview from now on counts itself in `previews`, notes its copies in
// `kopieen` and is closed, exported to `pdf` or printed (accepted without a
// printer). The references must outlive the previews.
inline void beantwoordPreviews(Actie actie, const QString &pdf, int &previews, int &kopieen)
{
    report::Report::setPreviewRunner([&previews, &kopieen, actie, pdf](report::PreviewDialog &d) {
        ++previews;
        kopieen = d.copies();
        d.setPrintHandler([](const report::RenderedDocument &) { return true; });
        d.setExportHandler([pdf](const report::RenderedDocument &doc) { return report::writePdf(doc, pdf); });
        if (actie == Actie::Exporteren)
            d.exportPdf();
        else if (actie == Actie::Printen)
            d.print();
    });
}

// Every preview from now on saves its pages as PDF file `pdf` and keeps a
// copy of them in `paginas`, which must outlive the previews.
inline void bewaarPreviews(report::RenderedDocument &paginas, const QString &pdf)
{
    report::Report::setPreviewRunner([&paginas, pdf](report::PreviewDialog &d) {
        d.setExportHandler([&paginas, pdf](const report::RenderedDocument &doc) {
            paginas = doc;
            return report::writePdf(doc, pdf);
        });
        d.exportPdf();
    });
}

} // namespace orv::testhulp
