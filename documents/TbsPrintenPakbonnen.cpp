/*
 * Builds the packing slip tab over a data object owned elsewhere. The constructor lays out the
 * debtor and slip ranges, status, copy-count and layout controls and binds the report's pipelines
 * to that data. FormCreate then fills the copy count and the layout from the invoicing control
 * record. The start button copies the controls into the inherited PakbonPrintParameters, and
 * PrintPakbonnen selects into QueryPakbonnen, loads the layout and prints. ZetGeprint then moves
 * the selected open slips to status 1, but only when the printcode box is ticked and the outcome
 * was printed, exported or written. m_uitkomst holds that last outcome for the check and for
 * LaatsteUitkomst.
 */
#include "documents/BereikEdits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>

#include "common/BereikEdit.h"
#include "common/LaadPrintLayout.h"
#include "common/Meldingen.h"
#include "common/PrintVelden.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/DataPrintenPakbonnen.h"
#include "documents/Printscherm.h"
#include "documents/TbsPrintenPakbonnen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/DataSourcePipeline.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/NumEdit.h"
#include "routines/GetalRoutines.h"

namespace orv {

namespace {

// Proposed in the program folder by the layout browser and given to LaadPrintLayout as the default
// layout.
const QString StandaardLayout = QStringLiteral("Pakbon.rtm");

} // namespace

const QStringList &TTbsPrintenPakbonnen::Volgorden()
{
    // Volgorde indexes this list and the six ORDER BY clauses in SelectieSql alike; the last two
    // items are the route sorts.
    static const QStringList items{QStringLiteral("Pakbonnummer"),          QStringLiteral("Debiteurennummer"),
                                   QStringLiteral("Debiteurennaam"),        QStringLiteral("Postcode"),
                                   QStringLiteral("Route en pakbonnummer"), QStringLiteral("Route en debiteurennummer")};
    return items;
}

QStringList TTbsPrintenPakbonnen::SelectieSql(const PakbonPrintParameters &p)
{
    // The first join is wrapped in parentheses, the form Jet SQL needs to chain a second join.
    // [Order] is bracketed because Order is a reserved word. Both joins are LEFT, so a slip is
    // selected even when its debtor or order is missing.
    QStringList sql{QStringLiteral("SELECT FactuurPakbonnen.*,"),
                    QStringLiteral("  Debiteuren.Naam,"),
                    QStringLiteral("  Debiteuren.Postcode,"),
                    QStringLiteral("  Debiteuren.UitgesteldFactureren,"),
                    QStringLiteral("  Debiteuren.RouteVolgnummer,"),
                    QStringLiteral("  FactuurOrders.Route"),
                    QStringLiteral("FROM (FactuurPakbonnen"),
                    QStringLiteral("LEFT JOIN Debiteuren"),
                    QStringLiteral("ON FactuurPakbonnen.Debiteurennummer=Debiteuren.Nummer)"),
                    QStringLiteral("LEFT JOIN FactuurOrders"),
                    QStringLiteral("ON FactuurPakbonnen.[Order]=FactuurOrders.[Order]"),
                    QStringLiteral("WHERE FactuurPakbonnen.Debiteurennummer>=%1").arg(p.DebVan),
                    QStringLiteral("  AND FactuurPakbonnen.Debiteurennummer<=%1").arg(p.DebTm),
                    QStringLiteral("  AND FactuurPakbonnen.Pakbon>=%1").arg(p.PakVan),
                    QStringLiteral("  AND FactuurPakbonnen.Pakbon<=%1").arg(p.PakTm)};
    // Only slips still at status 0 qualify. ZetGeprint moves printed ones to 1, so they drop out
    // of the next run.
    if (p.AlleenNieuw)
        sql << QStringLiteral("  AND FactuurPakbonnen.KodeVerwerking=0");
    // The route sorts go by the order's route, then the debtor's RouteVolgnummer, then slip or
    // debtor number. For example, route 3 with sequence 10 and slip 500 comes before route 3 with
    // sequence 12 and slip 400.
    static const char *const sorteringen[] = {
        "ORDER BY FactuurPakbonnen.Pakbon;",
        "ORDER BY FactuurPakbonnen.Debiteurennummer;",
        "ORDER BY Debiteuren.Naam;",
        "ORDER BY Debiteuren.Postcode;",
        "ORDER BY FactuurOrders.Route,Debiteuren.RouteVolgnummer,FactuurPakbonnen.Pakbon;",
        "ORDER BY FactuurOrders.Route,Debiteuren.RouteVolgnummer,FactuurPakbonnen.Debiteurennummer;"};
    // A Volgorde outside 0..5, such as the -1 of no checked button, adds no ORDER BY.
    if (p.Volgorde >= 0 && p.Volgorde < int(std::size(sorteringen)))
        sql << QString::fromLatin1(sorteringen[p.Volgorde]);
    sql << QString();
    return sql;
}

// The tab only refers to its data object, so whoever passes it must keep it alive longer than the
// tab.
TTbsPrintenPakbonnen::TTbsPrintenPakbonnen(TStandJet &standJet, TStandFac &standFac, TDataPrintenPakbonnen &data,
                                           QString programmamap, QWidget *parent)
    : TTabSheetForm(parent)
    , m_standJet(standJet)
    , m_standFac(standFac)
    , m_data(data)
    , m_programmamap(std::move(programmamap))
    , m_rapport(std::make_unique<report::Report>())
{
    setObjectName(QStringLiteral("TbsPrintenPakbonnen"));

    Printscherm scherm(this);
    GroupBoxParameters = scherm.parameters;
    QWidget *p = GroupBoxParameters;
    // The start texts equal the PakbonPrintParameters defaults, 0..999999 and 0..99999999.
    RzButtonEditDebVan = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebVan"), QStringLiteral("0"), p);
    RzButtonEditDebTm = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebTm"), QStringLiteral("999999"), p);
    RzNumericEditPakVan = maakOrderBereikEdit(QStringLiteral("RzNumericEditPakVan"), QStringLiteral("0"), p);
    RzNumericEditPakTm = maakOrderBereikEdit(QStringLiteral("RzNumericEditPakTm"), QStringLiteral("99999999"), p);
    CheckBoxAlleenNieuw = MaakVinkje(QStringLiteral("CheckBoxAlleenNieuw"), true, p);
    CheckBoxPrintcodeBijwerken = MaakVinkje(QStringLiteral("CheckBoxPrintcodeBijwerken"), false, p);
    RzSpinEditAantalPakbonnen = MaakAantalEdit(QStringLiteral("RzSpinEditAantalPakbonnen"), p);
    RzButtonEditPakbonlayout = MaakLayoutEdit(QStringLiteral("RzButtonEditPakbonlayout"), p);

    scherm.regel(QStringLiteral("Debiteur:"), RzButtonEditDebVan, RzButtonEditDebTm);
    scherm.regel(QStringLiteral("Pakbon:"), RzNumericEditPakVan, RzNumericEditPakTm);
    scherm.regel(QStringLiteral("Alleen nieuwe pakbonnen:"), CheckBoxAlleenNieuw);
    scherm.regel(QStringLiteral("Printcode bijwerken:"), CheckBoxPrintcodeBijwerken);
    scherm.regel(QStringLiteral("Aantal pakbonnen:"), RzSpinEditAantalPakbonnen);
    scherm.regel(QStringLiteral("Pakbonlayout:"), RzButtonEditPakbonlayout);

    // KnoppenVolgorde is set through this call; its checked id later becomes Volgorde.
    RadioGroupVolgorde = maakVolgordeGroep(Volgorden(), KnoppenVolgorde, this);
    SpdButtonStart = scherm.plaats({RadioGroupVolgorde});

    // The pipelines layout files reach the data through.
    KoppelPipelines(*m_rapport, m_pipelines, Pipelines(data), data.Selectiepipelines());

    connect(SpdButtonStart, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdButtonStartClick(); }));
    connect(RzButtonEditPakbonlayout, &ui::ButtonEdit::buttonClicked, this,
            ui::guarded(this, [this] { RzButtonEditPakbonlayoutButtonClick(); }));
    // Called last, because it writes into the controls created above.
    FormCreate();
}

Pipelinebronnen TTbsPrintenPakbonnen::Pipelines(TDataPrintenPakbonnen &data)
{
    using M = report::Pipeline::Mode;
    TDataPrintenFacturen &facturen = data.facturen();
    // The two Traversing pipelines walk the slips and their lines; the order, the debtor and both
    // control records are single-record.
    return {{"DBPipelinePakbonnen", data.DataSourcePakbonnen, M::Traversing},
            {"DBPipelinePakbonregels", data.DataSourcePakbonregels, M::Traversing},
            {"DBPipelineOrder", data.DataSourceOrder, M::SingleRecord},
            {"DBPipelineDebiteur", facturen.DataSourceDebiteur, M::SingleRecord},
            {"DBPipelineFactuurControlebestand", facturen.standFac().DataSourceFCtr, M::SingleRecord},
            {"DBPipelineControlebestand", facturen.standJet().DataSourceACtr, M::SingleRecord}};
}

// The data object is not owned here, so closing its queries is the tab's last act on it.
TTbsPrintenPakbonnen::~TTbsPrintenPakbonnen()
{
    // FormClose: the queries of the print close with the tab.
    m_data.SluitQueries();
}

void TTbsPrintenPakbonnen::FormCreate()
{
    const db::Table *ctr = m_standFac.TableFCtr;
    // Without an open, non-empty control table the defaults stay. A stored copy count below 1
    // shows as 1, so 0 becomes 1.
    if (ctr && ctr->isActive() && !ctr->isEmpty()) {
        RzSpinEditAantalPakbonnen->setValue(
            std::max<int>(int(ctr->fieldByName(QStringLiteral("AantalPakbonnen")).asInteger()), 1));
        RzButtonEditPakbonlayout->setText(ctr->fieldByName(QStringLiteral("Pakbonlayout")).asString());
    }
}

void TTbsPrintenPakbonnen::RzButtonEditPakbonlayoutButtonClick()
{
    const QString tekst = RzButtonEditPakbonlayout->text().trimmed();
    // Starts from the typed name, or the default layout in the program folder when the edit is
    // blank. Only an existing file replaces the text, and it is written as an absolute path.
    const QString voorstel = tekst.isEmpty() ? m_programmamap + StandaardLayout : tekst;
    const QString gekozen = ui::dialogs().openFileName(this, QStringLiteral("Selecteer een pakbonlayout"), voorstel,
                                                       QStringLiteral("Pakbonlayout (*.rtm)"));
    if (!gekozen.isEmpty() && QFileInfo(gekozen).isFile())
        RzButtonEditPakbonlayout->setText(QFileInfo(gekozen).absoluteFilePath());
}

void TTbsPrintenPakbonnen::SpdButtonStartClick()
{
    // The guard turns the button back on at every exit, including the early return and an
    // exception.
    SpdButtonStart->setEnabled(false);
    const auto weerAan = qScopeGuard([this] { SpdButtonStart->setEnabled(true); });
    // Fills the inherited parameters; PrintPakbonnen reads only these, never the controls.
    DebVan = TekstNaarGetal(RzButtonEditDebVan->text());
    DebTm = TekstNaarGetal(RzButtonEditDebTm->text());
    PakVan = TekstNaarGetal(RzNumericEditPakVan->text());
    PakTm = TekstNaarGetal(RzNumericEditPakTm->text());
    AlleenNieuw = CheckBoxAlleenNieuw->isChecked();
    Volgorde = KnoppenVolgorde->checkedId();
    Layoutbestand = RzButtonEditPakbonlayout->text().trimmed();
    AantalExemplaren = RzSpinEditAantalPakbonnen->value();

    if (!PrintPakbonnen()) {
        ToonInformatie(QStringLiteral("Er zijn geen gegevens aanwezig"));
        return;
    }
    using O = report::Report::Outcome;
    // A closed preview or a failed print leaves every status untouched.
    const bool afgedrukt = m_uitkomst == O::Printed || m_uitkomst == O::Exported || m_uitkomst == O::Written;
    if (CheckBoxPrintcodeBijwerken->isChecked() && afgedrukt)
        ZetGeprint();
}

void TTbsPrintenPakbonnen::ZetGeprint()
{
    db::Query &q = *m_data.QueryPakbonnen;
    // OpenDocumenten moves through the query to gather Pakbon numbers, hence the return to the
    // first row.
    const std::vector<qint64> open = OpenDocumenten(q, QStringLiteral("Pakbon"));
    q.first();
    if (open.empty())
        return;
    db::Database &database = *m_standJet.DAODatabaseHelvora;
    // Every update commits together, and any exception rolls all of them back and is rethrown. The
    // KodeVerwerking=0 test leaves a slip already past 0 untouched.
    database.startTransaction();
    try {
        for (qint64 pakbon : open)
            database.execute(QStringLiteral("UPDATE FactuurPakbonnen SET KodeVerwerking=1 "
                                            "WHERE Pakbon=:ParPakbon AND KodeVerwerking=0"),
                             {{QStringLiteral("ParPakbon"), pakbon}});
        database.commit();
    } catch (...) {
        database.rollback();
        throw;
    }
    // The refreshed selection shows the new statuses, and the cursor ends on the first row.
    q.refresh();
    q.first();
}

void TTbsPrintenPakbonnen::ppDetailBand1BeforeGenerate()
{
    // Handed to PrintMetLayout as the callback of PrintPakbonnen; it shows the selection details
    // of the data.
    m_data.ToonSelectiedetails();
}

bool TTbsPrintenPakbonnen::PrintPakbonnen()
{
    // Reset so that an empty selection or a failed layout leaves LaatsteUitkomst at Closed rather
    // than the last run's outcome.
    m_uitkomst = report::Report::Outcome::Closed;
    db::Query &q = *m_data.QueryPakbonnen;
    q.close();
    q.setSql(SelectieSql(*this));
    q.open();
    // Nothing matched: returns false before the layout is read.
    if (q.isEmpty())
        return false;
    q.first();

    // The Pakbonlayout field of the control record, the chosen file and the default all go to
    // LaadPrintLayout; if no layout comes back, the result is false.
    std::optional<report::ReportLayout> layout = LaadPrintLayout(
        m_standFac.TableFCtr, QStringLiteral("Pakbonlayout"), Layoutbestand, m_programmamap, StandaardLayout);
    if (!layout) {
        return false;
    }
    // Selection details are open only around the print; the guard closes them on return or on an
    // exception.
    m_data.LeesSelectiedetails();
    const auto klaar = qScopeGuard([this] { m_data.SluitSelectiedetails(); });
    // An empty device string is passed here. The owner widget is the parent when there is one,
    // else the tab.
    m_uitkomst = PrintMetLayout(*m_rapport, std::move(*layout),
                                {[this] { ppDetailBand1BeforeGenerate(); }, QString(), AantalExemplaren,
                                 parentWidget() ? parentWidget() : this, QStringLiteral("pakbonnen")});
    return true;
}

} // namespace orv
