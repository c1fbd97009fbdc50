#include "documents/TbsVerwerkingOrders.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/BereikEdit.h"
#include "common/Meldingen.h"
#include "data/StandJet.h"
#include "documents/BereikEdits.h"
#include "documents/OrdersGereedmelden.h"
#include "platform/db/Database.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/NumEdit.h"
#include "routines/GetalRoutines.h"

namespace orv {

namespace {

ui::DateEdit *datumEdit(const QString &naam, QWidget *parent)
{
    auto *edit = new ui::DateEdit(parent);
    edit->setObjectName(naam);
    return edit;
}

} // namespace

TTbsVerwerkingOrders::TTbsVerwerkingOrders(TStandJet &standJet, QWidget *parent)
    : TTabSheetForm(parent), m_standJet(standJet)
{
    setObjectName(QStringLiteral("TbsVerwerkingOrders"));

    GroupBoxParameters = new QGroupBox(QStringLiteral("Parameters"), this);
    GroupBoxParameters->setObjectName(QStringLiteral("GroupBoxParameters"));
    RzButtonEditDebVan = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebVan"), QStringLiteral("0"), this);
    RzButtonEditDebTm = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebTm"), QStringLiteral("999999"), this);
    RzNumericEditOrdVan = maakOrderBereikEdit(QStringLiteral("RzNumericEditOrdVan"), QStringLiteral("0"), this);
    RzNumericEditOrdTm = maakOrderBereikEdit(QStringLiteral("RzNumericEditOrdTm"), QStringLiteral("99999999"), this);
    JvDateEditOrderdatum = datumEdit(QStringLiteral("JvDateEditOrderdatum"), this);
    JvDateEditDatumPakbon = datumEdit(QStringLiteral("JvDateEditDatumPakbon"), this);

    auto *parameters = new QGridLayout(GroupBoxParameters);
    auto rij = [&](int r, const QString &tekst, QWidget *van, QWidget *tm) {
        auto *label = new QLabel(tekst, GroupBoxParameters);
        label->setBuddy(van);
        parameters->addWidget(label, r, 0);
        parameters->addWidget(van, r, 1);
        if (tm) {
            parameters->addWidget(new QLabel(QStringLiteral("t/m"), GroupBoxParameters), r, 2);
            parameters->addWidget(tm, r, 3);
        }
    };
    rij(0, QStringLiteral("Debiteur:"), RzButtonEditDebVan, RzButtonEditDebTm);
    rij(1, QStringLiteral("Order:"), RzNumericEditOrdVan, RzNumericEditOrdTm);
    rij(2, QStringLiteral("T/m orderdatum:"), JvDateEditOrderdatum, nullptr);
    rij(3, QStringLiteral("Datum pakbon:"), JvDateEditDatumPakbon, nullptr);
    parameters->setColumnStretch(4, 1);

    GroupBoxStatus = new QGroupBox(QStringLiteral("Status"), this);
    GroupBoxStatus->setObjectName(QStringLiteral("GroupBoxStatus"));
    LabelStatus = new QLabel(GroupBoxStatus);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    ProgressBarStatus = new QProgressBar(GroupBoxStatus);
    ProgressBarStatus->setObjectName(QStringLiteral("ProgressBarStatus"));
    ProgressBarStatus->setValue(0);
    auto *status = new QVBoxLayout(GroupBoxStatus);
    status->addWidget(LabelStatus);
    status->addWidget(ProgressBarStatus);

    SpdButtonStart = new QToolButton(this);
    SpdButtonStart->setObjectName(QStringLiteral("SpdButtonStart"));
    SpdButtonStart->setText(QStringLiteral("Verwerking &starten"));
    SpdButtonStart->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *onder = new QHBoxLayout;
    onder->addStretch();
    onder->addWidget(SpdButtonStart);
    onder->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBoxParameters);
    layout->addWidget(GroupBoxStatus);
    layout->addLayout(onder);
    layout->addStretch();

    connect(SpdButtonStart, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdButtonStartClick(); }));
    FormCreate();
}

void TTbsVerwerkingOrders::FormCreate()
{
    LabelStatus->clear();
    // Today, within the invoicing year.
    QDate datum = QDate::currentDate();
    db::Database &database = *m_standJet.DAODatabaseHelvora;
    const QDate eind = QDate::fromString(
        database.scalar(QStringLiteral("SELECT Einddatum FROM FactuurControlebestand")).toString().left(10), Qt::ISODate);
    const QDate begin = QDate::fromString(
        database.scalar(QStringLiteral("SELECT Begindatum FROM FactuurControlebestand")).toString().left(10), Qt::ISODate);
    if (eind.isValid() && eind < datum)
        datum = eind;
    if (begin.isValid() && begin > datum)
        datum = begin;
    JvDateEditOrderdatum->setDate(datum);
    JvDateEditDatumPakbon->setDate(datum);
}

void TTbsVerwerkingOrders::SpdButtonStartClick()
{
    const std::optional<QDate> orderdatum = JvDateEditOrderdatum->date();
    const std::optional<QDate> datumPakbon = JvDateEditDatumPakbon->date();
    if (!orderdatum || !datumPakbon) {
        ToonInformatie(!orderdatum ? QStringLiteral("T/m orderdatum is geen geldige datum")
                                   : QStringLiteral("Datum pakbon is geen geldige datum"));
        return;
    }
    SpdButtonStart->setEnabled(false);

    GereedmeldSelectie selectie;
    selectie.debiteurVan = TekstNaarGetal(RzButtonEditDebVan->text());
    selectie.debiteurTm = TekstNaarGetal(RzButtonEditDebTm->text());
    selectie.orderVan = TekstNaarGetal(RzNumericEditOrdVan->text());
    selectie.orderTm = TekstNaarGetal(RzNumericEditOrdTm->text());
    selectie.totOrderdatum = *orderdatum;
    selectie.datumPakbon = *datumPakbon;

    OrdersGereedmelden run(*m_standJet.DAODatabaseHelvora);
    const std::vector<qint64> orders = run.selecteer(selectie);
    if (orders.empty()) {
        ToonInformatieEnLog(QStringLiteral("Er zijn geen orders te verwerken !!"));
        return;
    }
    ProgressBarStatus->setMaximum(int(orders.size()));
    ProgressBarStatus->setValue(0);
    LabelStatus->setText(QStringLiteral("Verwerken orders"));
    QCoreApplication::processEvents();

    const GereedmeldUitkomst uitkomst =
        run.voerUit(selectie, orders, [this] { ProgressBarStatus->setValue(ProgressBarStatus->value() + 1); });
    if (uitkomst.soort == GereedmeldUitkomst::Soort::Gereed) {
        LabelStatus->setText(QStringLiteral("Verwerking gereed"));
        return;
    }
    LabelStatus->setText(QStringLiteral("Verwerking afgebroken"));
    if (!uitkomst.melding.isEmpty())
        ToonInformatieEnLog(uitkomst.melding);
}

} // namespace orv
