/*
 * Shows one invoice or order read-only by hosting its entry tab in a modal TFrmInvGrbDebCre. One
 * template does the work for both kinds: it sets view mode, fills the debtor and number edits,
 * opens the document through SpdOpenClick and runs the dialog; the kinds differ only in title, the
 * number edit used and whether the tab is sized to the sheet.
 */
#include "documents/DocumentBekijken.h"

#include <memory>

#include <QString>

#include "common/FrmInvGrbDebCre.h"
#include "documents/TbsMutatiesFacturen.h"
#include "documents/TbsMutatiesOrders.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"

namespace orv {

namespace {

// nummerEdit is a pointer to member that picks which edit of the tab receives the number.
template <class Tabblad>
void bekijk(QWidget *eigenaar, const QString &titel, int debiteur, qint64 nummer,
            ui::ButtonEdit *Tabblad::*nummerEdit, bool volgBladgrootte)
{
    TFrmInvGrbDebCre host(eigenaar);
    auto formulier = std::make_unique<Tabblad>(host.sheet());
    // View mode before anything shows: no button ever offers a change.
    formulier->zetAlleenBekijken(true);
    formulier->move(0, 0);
    if (volgBladgrootte)
        formulier->resize(host.sheet()->size());
    formulier->show();
    host.setWindowTitle(titel);
    host.zetTabbladFormulier(formulier.get());
    // Both edits are filled before SpdOpenClick is called.
    formulier->RzButtonEditDebiteur->setText(QString::number(debiteur));
    (formulier.get()->*nummerEdit)->setText(QString::number(nummer));
    formulier->SpdOpenClick();
    ui::dialogs().exec(host);
    // The tab is closed once the dialog returns and freed by the unique_ptr when the function
    // ends.
    formulier->close();
}

} // namespace

void BekijkFactuur(QWidget *eigenaar, int debiteur, qint64 factuur)
{
    bekijk<TTbsMutatiesFacturen>(eigenaar, QStringLiteral("Bekijken factuur"), debiteur, factuur,
                                 &TTbsMutatiesFacturen::RzButtonEditFactuur, false);
}

void BekijkOrder(QWidget *eigenaar, int debiteur, qint64 order)
{
    bekijk<TTbsMutatiesOrders>(eigenaar, QStringLiteral("Bekijken order"), debiteur, order,
                               &TTbsMutatiesOrders::RzButtonEditOrder, true);
}

} // namespace orv
