/*
 * Builds the debtor label dialog from two range edits and a layout edit, which is prefilled from
 * the control record's Overiglayout1. The start button copies the edits into DebVan, DebTm and
 * Layoutbestand and calls PrintEtiketten. PrintEtiketten opens the TDataPrintenDebiteuren debtor
 * query for that range, loads the layout through LaadPrintLayout (using the same field and default
 * name), binds the data to a report and prints it. Once the query is open it is closed again
 * however PrintEtiketten returns. The dialog is accepted only when the range yields debtors.
 */
#include "masterdata/FrmPrtDebEtiket.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include "common/BereikEdit.h"
#include "common/LaadPrintLayout.h"
#include "common/Meldingen.h"
#include "common/ZetRapportPrinter.h"
#include "data/StandFac.h"
#include "masterdata/DataPrintenDebiteuren.h"
#include "masterdata/PrintBereik.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/Report.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"
#include "routines/GetalRoutines.h"

namespace orv {

namespace {

// Control-record field that holds the chosen layout path: the constructor reads it into the edit
// and PrintEtiketten hands it to LaadPrintLayout.
const QString Veld = QStringLiteral("Overiglayout1");

// Null when StandFac() returns no module. The constructor tests the result before reading it;
// PrintEtiketten passes it on as it is.
db::Table *factuurControle()
{
    TStandFac *fac = StandFac();
    return fac ? fac->TableFCtr : nullptr;
}

} // namespace

QString TFrmPrtDebEtiket::standaardLayout()
{
    return QStringLiteral("Etiket debiteur.rtm");
}

TFrmPrtDebEtiket::TFrmPrtDebEtiket(const QString &programmamap, QWidget *parent)
    : QDialog(parent)
    , m_programmamap(programmamap)
{
    setObjectName(QStringLiteral("TFrmPrtDebEtiket"));
    setWindowTitle(QStringLiteral("Printen etiketten debiteur"));
    auto *groep = new QGroupBox(QStringLiteral("Gegevens debiteuren"), this);
    groep->setObjectName(QStringLiteral("GroupBoxGegevens"));
    RzButtonEditDebVan = maakNummerEdit(Selectie::DebNummer, Selectie::DebNaam, QStringLiteral("RzButtonEditDebVan"),
                                        QString::number(DebVan), groep);
    RzButtonEditDebTm = maakNummerEdit(Selectie::DebNummer, Selectie::DebNaam, QStringLiteral("RzButtonEditDebTm"),
                                       QString::number(DebTm), groep);
    RzButtonEditLayout = new ui::ButtonEdit(groep);
    RzButtonEditLayout->setObjectName(QStringLiteral("RzButtonEditLayout"));
    // Only an open, non-empty control table prefills the edit. Otherwise the edit stays empty, and
    // the browse button treats that as the default layout in the program folder.
    if (db::Table *ctr = factuurControle(); ctr && ctr->isActive() && !ctr->isEmpty())
        RzButtonEditLayout->setText(ctr->fieldByName(Veld).asString());
    auto *bereik = new QHBoxLayout;
    bereik->addWidget(RzButtonEditDebVan);
    bereik->addWidget(new QLabel(QStringLiteral("t/m"), groep));
    bereik->addWidget(RzButtonEditDebTm);
    auto *velden = new QFormLayout(groep);
    velden->addRow(QStringLiteral("Debiteur:"), bereik);
    velden->addRow(QStringLiteral("Layout:"), RzButtonEditLayout);

    const StartKnoppen knoppen = bouwStartKnoppen(this, groep);
    ButtonStart = knoppen.start;
    ButtonStop = knoppen.stop;
    connect(ButtonStart, &QPushButton::clicked, this, ui::guarded(this, [this] { ButtonStartClick(); }));
    connect(RzButtonEditLayout, &ui::ButtonEdit::buttonClicked, this,
            ui::guarded(this, [this] { RzButtonEditLayoutButtonClick(); }));
}

void TFrmPrtDebEtiket::showEvent(QShowEvent *event)
{
    // Runs at every show, so a DebVan or DebTm set by the caller after construction reaches the
    // edits; the constructor only saw the initial 0 and 999999.
    RzButtonEditDebVan->setText(QString::number(DebVan));
    RzButtonEditDebTm->setText(QString::number(DebTm));
    QDialog::showEvent(event);
}

void TFrmPrtDebEtiket::RzButtonEditLayoutButtonClick()
{
    // The program folder is joined without a separator, so it must end in one. For example, "X/"
    // gives "X/Etiket debiteur.rtm" as the starting file.
    const QString huidig = RzButtonEditLayout->text().isEmpty() ? m_programmamap + standaardLayout()
                                                                 : RzButtonEditLayout->text();
    const QString gekozen = ui::dialogs().openFileName(this, QStringLiteral("Selecteer een etiketlayout"), huidig,
                                                       QStringLiteral("Etiketlayout (*.rtm)"));
    // A cancelled dialog returns an empty name, and a name that is not an existing file is
    // ignored; both leave the edit unchanged.
    if (!gekozen.isEmpty() && QFileInfo(gekozen).isFile())
        RzButtonEditLayout->setText(gekozen);
}

void TFrmPrtDebEtiket::ButtonStartClick()
{
    ButtonStart->setEnabled(false);
    // The guard re-enables the button on every exit: after the "no data" return, after accept, and
    // when an exception leaves the method.
    const auto weerAan = qScopeGuard([this] { ButtonStart->setEnabled(true); });
    // The public fields are overwritten with what was typed, so the next show of this dialog
    // starts from the same range.
    DebVan = TekstNaarGetal(RzButtonEditDebVan->text());
    DebTm = TekstNaarGetal(RzButtonEditDebTm->text());
    Layoutbestand = RzButtonEditLayout->text();
    if (!PrintEtiketten()) {
        // The dialog stays open, so the range can be corrected.
        ToonInformatie(QStringLiteral("Er zijn geen gegevens aanwezig"));
        return;
    }
    accept();
}

bool TFrmPrtDebEtiket::PrintEtiketten()
{
    TDataPrintenDebiteuren *data = DataPrintenDebiteuren();
    if (!data)
        return false;
    data->open(DebVan, DebTm);
    // Closes the debtor query on every return from here on, including a missing layout and a
    // failed print.
    struct Sluit {
        db::Query *q;
        ~Sluit() { q->close(); }
    } sluit{data->QueryDebiteuren};
    // An empty range returns false, which keeps the dialog open. The earlier return for a missing
    // data module gives false as well.
    if (data->QueryDebiteuren->isEmpty())
        return false;
    std::optional<report::ReportLayout> layout =
        LaadPrintLayout(factuurControle(), Veld, Layoutbestand, m_programmamap, standaardLayout());
    // Without a usable layout the run still counts as done, so the caller closes the dialog
    // without the "no data" message.
    if (!layout)
        return true;
    report::Report rapport(std::move(*layout));
    data->koppel(rapport);
    ZetRapportPrinter(rapport);
    // Only the Failed outcome is reported, with the report's own error text; any other outcome
    // returns true silently.
    if (rapport.print(this) == report::Report::Outcome::Failed)
        ToonInformatie(QStringLiteral("De etiketten kunnen niet geprint worden (%1)").arg(rapport.lastError()));
    return true;
}

} // namespace orv
