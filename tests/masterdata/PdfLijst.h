#pragma once
// Reading a list back from the PDF its preview wrote.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "report/ReportTestSupport.h"

namespace orv::test {

// The PDF's text lines with regular blanks, as the list reads.
inline QStringList pdfRegels(const QString &pdf)
{
    QStringList tekst;
    for (QString r : report::test::pdfText(pdf, 0, true).split(u'\n'))
        if (!(r = r.simplified()).isEmpty())
            tekst << r;
    return tekst;
}

// Every line of `regels` stands in `tekst`, in this order.
inline bool inVolgorde(const QStringList &tekst, const QStringList &regels, QString &fout)
{
    int vanaf = 0;
    for (const QString &regel : regels) {
        const int i = tekst.indexOf(regel, vanaf);
        if (i < 0) {
            fout = regel + QStringLiteral(" in:\n") + tekst.join(u'\n');
            return false;
        }
        vanaf = i + 1;
    }
    return true;
}

// The preview of the next report writes `pdf`; counts the previews shown.
inline void naarPdf(const QString &pdf, int &getoond)
{
    report::Report::setPreviewRunner([&getoond, pdf](report::PreviewDialog &d) {
        ++getoond;
        d.setExportHandler([pdf](const report::RenderedDocument &doc) { return report::writePdf(doc, pdf); });
        d.exportPdf();
    });
}

} // namespace orv::test
