/*
 * Builds the order completion tab on the shared processing screen and runs one completion from it.
 * FormCreate sets up the status line and both dates. SpdButtonStartClick checks the dates, gathers
 * the ranges into a GereedmeldSelectie, lets OrdersGereedmelden select and carry out the orders,
 * and shows the outcome. The progress bar advances once for each callback from voerUit.
 */
#include "documents/TbsVerwerkingOrders.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "common/BereikEdit.h"
#include "common/Logboek.h"
#include "common/Meldingen.h"
#include "common/PrintVelden.h"
#include "data/StandJet.h"
#include "documents/BereikEdits.h"
#include "documents/OrdersGereedmelden.h"
#include "documents/Verwerkingsscherm.h"
#include "platform/db/Database.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/NumEdit.h"
#include "routines/GetalRoutines.h"

namespace orv {

TTbsVerwerkingOrders::TTbsVerwerkingOrders(TStandJet &standJet, QWidget *parent)
    : TTabSheetForm(parent), m_standJet(standJet)
{
    setObjectName(QStringLiteral("TbsVerwerkingOrders"));

    // The tab owns every widget through Qt parenting; the struct only hands back pointers, which
    // are copied into the public fields that the rest of the code uses.
    Verwerkingsscherm scherm = MaakVerwerkingsscherm(this, QStringLiteral("Verwerking &starten"));
    GroupBoxParameters = scherm.parameters;
    GroupBoxStatus = scherm.status;
    LabelStatus = scherm.statusregel;
    ProgressBarStatus = scherm.voortgang;
    SpdButtonStart = scherm.start;
    RzButtonEditDebVan = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebVan"), QStringLiteral("0"), this);
    RzButtonEditDebTm = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebTm"), QStringLiteral("999999"), this);
    RzNumericEditOrdVan = maakOrderBereikEdit(QStringLiteral("RzNumericEditOrdVan"), QStringLiteral("0"), this);
    RzNumericEditOrdTm = maakOrderBereikEdit(QStringLiteral("RzNumericEditOrdTm"), QStringLiteral("99999999"), this);
    JvDateEditOrderdatum = maakDatumEdit(QStringLiteral("JvDateEditOrderdatum"), this);
    JvDateEditDatumPakbon = maakDatumEdit(QStringLiteral("JvDateEditDatumPakbon"), this);
    // Rows are added in screen order because each call also extends the tab order, which ends at
    // the start button.
    scherm.rij(0, QStringLiteral("Debiteur:"), RzButtonEditDebVan, RzButtonEditDebTm);
    scherm.rij(1, QStringLiteral("Order:"), RzNumericEditOrdVan, RzNumericEditOrdTm);
    scherm.rij(2, QStringLiteral("T/m orderdatum:"), JvDateEditOrderdatum);
    scherm.rij(3, QStringLiteral("Datum pakbon:"), JvDateEditDatumPakbon);

    connect(SpdButtonStart, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdButtonStartClick(); }));
    FormCreate();
}

void TTbsVerwerkingOrders::FormCreate()
{
    // Clears any status left from construction and gives both dates the same starting day.
    LabelStatus->clear();
    // Today, within the invoicing year.
    const QDate datum = VandaagInFactuurjaar(*m_standJet.DAODatabaseHelvora);
    JvDateEditOrderdatum->setDate(datum);
    JvDateEditDatumPakbon->setDate(datum);
}

void TTbsVerwerkingOrders::SpdButtonStartClick()
{
    const std::optional<QDate> orderdatum = JvDateEditOrderdatum->date();
    const std::optional<QDate> datumPakbon = JvDateEditDatumPakbon->date();
    // An empty optional means the edit does not hold a valid date. The order date is checked
    // first, so when both are invalid only it is named, and the button stays usable.
    if (!orderdatum || !datumPakbon) {
        ToonInformatie(!orderdatum ? QStringLiteral("T/m orderdatum is geen geldige datum")
                                   : QStringLiteral("Datum pakbon is geen geldige datum"));
        return;
    }
    // The button is disabled before the selection, so even a run that finds no orders uses it up;
    // no later path in this method enables it again.
    SpdButtonStart->setEnabled(false);

    GereedmeldSelectie selectie;
    selectie.debiteurVan = TekstNaarGetal(RzButtonEditDebVan->text());
    selectie.debiteurTm = TekstNaarGetal(RzButtonEditDebTm->text());
    selectie.orderVan = TekstNaarGetal(RzNumericEditOrdVan->text());
    selectie.orderTm = TekstNaarGetal(RzNumericEditOrdTm->text());
    selectie.totOrderdatum = *orderdatum;
    selectie.datumPakbon = *datumPakbon;

    const QString nietsTeVerwerken = QStringLiteral("Er zijn geen orders te verwerken !!");
    OrdersGereedmelden run(*m_standJet.DAODatabaseHelvora);
    const std::vector<qint64> orders = run.selecteer(selectie);
    if (orders.empty()) {
        ToonInformatieEnLog(nietsTeVerwerken);
        return;
    }
    // The bar's maximum is the number of selected orders.
    ProgressBarStatus->setMaximum(int(orders.size()));
    ProgressBarStatus->setValue(0);
    LabelStatus->setText(QStringLiteral("Verwerken orders"));
    // Lets the label and the reset bar repaint before voerUit runs in this same thread.
    QCoreApplication::processEvents();

    const GereedmeldUitkomst uitkomst =
        run.voerUit(selectie, orders, [this] { ProgressBarStatus->setValue(ProgressBarStatus->value() + 1); });
    if (uitkomst.soort == GereedmeldUitkomst::Soort::Gereed) {
        LabelStatus->setText(QStringLiteral("Verwerking gereed"));
        return;
    }
    if (uitkomst.soort == GereedmeldUitkomst::Soort::GeenOrders) {
        // The selected orders wait only for their backorders (or were
        // completed elsewhere meanwhile): nothing was written.
        LabelStatus->clear();
        // Resets the bar, which may have advanced during voerUit, before the message.
        ProgressBarStatus->setValue(0);
        ToonInformatieEnLog(nietsTeVerwerken);
        return;
    }
    // Any other outcome is a break-off; melding and fouttekst are each shown only when filled,
    // melding first.
    LabelStatus->setText(QStringLiteral("Verwerking afgebroken"));
    if (!uitkomst.melding.isEmpty())
        ToonInformatieEnLog(uitkomst.melding);
    if (!uitkomst.fouttekst.isEmpty()) {
        // Told before it is logged: a workstation that held the write lock
        // has mostly let go of it once the message is read.
        ToonInformatie(uitkomst.fouttekst);
        SchrijfLogboek(QStringLiteral("Verwerking afgebroken: ") + uitkomst.fouttekst);
    }
}

} // namespace orv
