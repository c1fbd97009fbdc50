/*
 * Builds the ledger account schema dialog around the shared Overzicht table. The range controls
 * come from bouwPrintBereik, with Subtotalen checked by default, and a parameterless query reads
 * Regelnummer and Kolom01 to Kolom12 from Overzicht in line order. ButtonStartClick holds an
 * OverzichtSlot while it fills Overzicht with VulOverzichtGrootboek, refreshes the open Overzicht
 * and subtotal tables, reopens the query and prints twelve columns through SchemaLijst. The slot
 * is released when that block ends, before the control record is refreshed once more and the
 * dialog is accepted.
 */
#include "masterdata/FrmPrtGrbSchema.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QScopeGuard>

#include "common/BereikEdit.h"
#include "common/Meldingen.h"
#include "data/StandJet.h"
#include "masterdata/GrootboekOverzicht.h"
#include "masterdata/OverzichtSlot.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

namespace {

// The control record's cursor shows the flag as it is now.
void toonVlag(TStandJet &jet)
{
    // A control record that is being edited is not refreshed, so its pending changes are kept.
    if (jet.TableACtr && jet.TableACtr->isActive() && !jet.TableACtr->isEditing())
        jet.TableACtr->refresh();
}

} // namespace

TFrmPrtGrbSchema::TFrmPrtGrbSchema(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmPrtGrbSchema"));
    setWindowTitle(QStringLiteral("Printen grootboekrekeningschema"));
    m_bereik = bouwPrintBereik(this, {.groep = QStringLiteral("Gegevens grootboekrekeningen"),
                                      .label = QStringLiteral("Grootboekrekening:"),
                                      .soort = QStringLiteral("Grb"),
                                      .opNummer = Selectie::GrbNummer,
                                      .opNaam = Selectie::GrbNaam,
                                      .van = QStringLiteral("0"),
                                      .tm = QStringLiteral("999999"),
                                      .vink = QStringLiteral("Subtotalen"),
                                      .vinkNaam = QStringLiteral("CheckBoxSubtotalen")});
    RzButtonEditGrbVan = m_bereik.van;
    RzButtonEditGrbTm = m_bereik.tm;
    CheckBoxSubtotalen = m_bereik.vink;
    CheckBoxSubtotalen->setChecked(true);
    ButtonStart = m_bereik.start;
    ButtonStop = m_bereik.stop;
    connect(ButtonStart, &QPushButton::clicked, this, ui::guarded(this, [this] { ButtonStartClick(); }));

    QStringList kolommen;
    // The column names are zero-padded to two digits: k = 3 gives "Kolom03" and k = 12 gives
    // "Kolom12".
    for (int k = 1; k <= 12; ++k)
        kolommen << QStringLiteral("Kolom%1").arg(k, 2, 10, QLatin1Char('0'));
    m_query = std::make_unique<db::Query>();
    m_query->setObjectName(QStringLiteral("QueryOvz"));
    if (TStandJet *jet = StandJet())
        m_query->setDatabase(jet->DAODatabaseHelvora);
    // The query has no range condition; the range is applied when Overzicht is filled, and this
    // query reads whatever lines are there.
    m_query->setSql({QStringLiteral("SELECT Regelnummer,") + kolommen.join(u','), QStringLiteral("FROM Overzicht"),
                     QStringLiteral("ORDER BY Regelnummer")});
    m_bron = std::make_unique<db::DataSource>(m_query.get());
    const QString btw = QStringLiteral("BTW");
    // Kolom05 to Kolom08 have no header of their own; they share the text "BTW", held in a further
    // Kolom member.
    m_lijst = std::make_unique<SchemaLijst>(
        QStringLiteral("ppReportGrbSchema"), QStringLiteral("Grootboekrekeningschema"), m_bron.get(),
        std::vector<db::Table *>{},
        std::vector<SchemaLijst::Kolom>{{QStringLiteral("Nummer"), {kolommen.at(0)}, 15},
                                        {QStringLiteral("Naam"), {kolommen.at(1)}, 55},
                                        {QStringLiteral("Verd."), {kolommen.at(2)}, 10},
                                        {QStringLiteral("Soort"), {kolommen.at(3)}, 10},
                                        {QString(), {kolommen.at(4)}, 7, {}, btw},
                                        {QString(), {kolommen.at(5)}, 7, {}, btw},
                                        {QString(), {kolommen.at(6)}, 7, {}, btw},
                                        {QString(), {kolommen.at(7)}, 9, {}, btw},
                                        {QStringLiteral("Res.Grp"), {kolommen.at(8)}, 14},
                                        {QStringLiteral("KstSrt"), {kolommen.at(9)}, 14},
                                        {QStringLiteral("Cons."), {kolommen.at(10)}, 14},
                                        {QStringLiteral("Verv."), {kolommen.at(11)}, 10}},
        SchemaLijst::Extra{.bereik = QStringLiteral("Grootboek:")});
}

TFrmPrtGrbSchema::~TFrmPrtGrbSchema() = default;

void TFrmPrtGrbSchema::ButtonStartClick()
{
    ButtonStart->setEnabled(false);
    // A run that is refused or fails leaves the dialog open to start again.
    const auto weerAan = qScopeGuard([this] { ButtonStart->setEnabled(true); });
    const Nummerbereik n = leesBereik(m_bereik);
    // Pending events are handled before Overzicht is taken, so the disabled button is drawn first.
    QCoreApplication::processEvents();

    TStandJet &jet = *StandJet();
    db::Database &database = *jet.DAODatabaseHelvora;
    {
        // The slot lives for this block only and is given back after printing. When it is not
        // taken, the method returns before anything is written, and the guard re-enables the
        // button.
        OverzichtSlot slot(database);
        if (!slot.genomen()) {
            ToonInformatieEnLog(QStringLiteral("Overzicht is in gebruik"));
            return;
        }
        // Called while the slot is held and again after it is released, so the control record's
        // cursor follows both states of the flag.
        toonVlag(jet);
        VulOverzichtGrootboek(database, n.van, n.tm, CheckBoxSubtotalen->isChecked());
        // Refreshes open views on Overzicht and its subtotal table so they show the new lines;
        // null or inactive tables are skipped.
        for (db::Table *t : {jet.TableAOvz, jet.TableASub})
            if (t && t->isActive())
                t->refresh();
        db::Query &q = *m_query;
        // Reopened so the query reads the lines just written rather than an earlier result.
        q.close();
        q.open();
        m_lijst->zetBereik(QString::number(n.van), QString::number(n.tm));
        m_lijst->print(this);
        q.close();
    }
    // Runs after the slot has been released, so the cursor shows Overzicht as free again.
    toonVlag(jet);
    accept();
}

} // namespace orv
