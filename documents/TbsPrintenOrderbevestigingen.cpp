/*
 * Builds the order confirmation tab. The constructor lays out the range, status, copy-count and
 * layout controls and binds the report's pipelines to the print data. FormCreate then fills the
 * copy count and the layout from the invoicing control record. The start button copies the
 * controls into the inherited parameters, and PrintOrderbevestigingen runs the selection SQL on
 * QueryOrders, loads the layout and prints. Orders move on to status 1 only when the printcode box
 * is ticked and the outcome was printed, exported or written. m_uitkomst and m_layoutMislukt carry
 * the result of the last print back to the start button.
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
#include "documents/DataPrintenOrderbevestigingen.h"
#include "documents/Printscherm.h"
#include "documents/TbsPrintenOrderbevestigingen.h"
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

// A file name only: the layout browser proposes it in the program folder, and LaadPrintLayout gets
// it as the default layout.
const QString StandaardLayout = QStringLiteral("Orderbevestiging.rtm");

} // namespace

const QStringList &TTbsPrintenOrderbevestigingen::Volgorden()
{
    // Volgorde indexes both this list and the sorteringen table in SelectieSql, so an item added
    // here needs a clause at the same position there.
    static const QStringList items{QStringLiteral("Ordernummer"), QStringLiteral("Debiteurennummer"),
                                   QStringLiteral("Debiteurennaam")};
    return items;
}

QStringList TTbsPrintenOrderbevestigingen::SelectieSql(const OrderbevestigingParameters &p)
{
    // The bounds are written into the text with arg, not bound as parameters, and both ends are
    // inclusive: DebVan 100 and DebTm 200 give Debiteurennummer>=100 and <=200. The LEFT JOIN
    // keeps orders whose debtor is missing, with an empty Naam.
    QStringList sql{QStringLiteral("SELECT FactuurOrders.*,"),
                    QStringLiteral("  Debiteuren.Naam"),
                    QStringLiteral("FROM FactuurOrders"),
                    QStringLiteral("LEFT JOIN Debiteuren"),
                    QStringLiteral("ON FactuurOrders.Debiteurennummer=Debiteuren.Nummer"),
                    QStringLiteral("WHERE FactuurOrders.Debiteurennummer>=%1").arg(p.DebVan),
                    QStringLiteral("  AND FactuurOrders.Debiteurennummer<=%1").arg(p.DebTm),
                    QStringLiteral("  AND FactuurOrders.[Order]>=%1").arg(p.OrdVan),
                    QStringLiteral("  AND FactuurOrders.[Order]<=%1").arg(p.OrdTm)};
    // Status 0 marks new orders; WerkPrintcodeBij is what moves printed ones to 1, so they drop
    // out of the next run.
    if (p.AlleenNieuw)
        sql << QStringLiteral("  AND FactuurOrders.KodeVerwerking=0");
    static const char *const sorteringen[] = {"ORDER BY FactuurOrders.[Order];",
                                              "ORDER BY FactuurOrders.Debiteurennummer;", "ORDER BY Debiteuren.Naam;"};
    // A Volgorde outside 0..2 adds no ORDER BY and leaves the row order to the database. The -1
    // that checkedId gives when no button is checked is one such value.
    if (p.Volgorde >= 0 && p.Volgorde < int(std::size(sorteringen)))
        sql << QString::fromLatin1(sorteringen[p.Volgorde]);
    sql << QString();
    return sql;
}

// Owns its data object, which is built over the shared invoice data, and its report. The pipelines
// stay in m_pipelines for the tab's lifetime.
TTbsPrintenOrderbevestigingen::TTbsPrintenOrderbevestigingen(TStandJet &standJet, TStandFac &standFac,
                                                             TDataPrintenFacturen &facturen, QString programmamap,
                                                             QWidget *parent)
    : TTabSheetForm(parent)
    , m_standJet(standJet)
    , m_standFac(standFac)
    , m_data(std::make_unique<TDataPrintenOrderbevestigingen>(standJet, standFac, facturen))
    , m_programmamap(std::move(programmamap))
    , m_rapport(std::make_unique<report::Report>())
{
    setObjectName(QStringLiteral("TbsPrintenOrderbevestigingen"));

    Printscherm scherm(this);
    GroupBoxParameters = scherm.parameters;
    QWidget *p = GroupBoxParameters;
    // These start texts are the default ranges; the start button reads them back as numbers.
    RzButtonEditDebVan = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebVan"), QStringLiteral("0"), p);
    RzButtonEditDebTm = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebTm"), QStringLiteral("999999"), p);
    RzNumericEditOrdVan = maakOrderBereikEdit(QStringLiteral("RzNumericEditOrdVan"), QStringLiteral("0"), p);
    RzNumericEditOrdTm = maakOrderBereikEdit(QStringLiteral("RzNumericEditOrdTm"), QStringLiteral("99999999"), p);
    CheckBoxAlleenNieuw = MaakVinkje(QStringLiteral("CheckBoxAlleenNieuw"), true, p);
    CheckBoxPrintcodeBijwerken = MaakVinkje(QStringLiteral("CheckBoxPrintcodeBijwerken"), false, p);
    RzSpinEditAantalOrderbevestigingen = MaakAantalEdit(QStringLiteral("RzSpinEditAantalOrderbevestigingen"), p);
    RzButtonEditOrderbevestiginglayout = MaakLayoutEdit(QStringLiteral("RzButtonEditOrderbevestiginglayout"), p);

    scherm.regel(QStringLiteral("Debiteur:"), RzButtonEditDebVan, RzButtonEditDebTm);
    scherm.regel(QStringLiteral("Order:"), RzNumericEditOrdVan, RzNumericEditOrdTm);
    scherm.regel(QStringLiteral("Alleen nieuwe orderbev.:"), CheckBoxAlleenNieuw);
    scherm.regel(QStringLiteral("Printcode bijwerken:"), CheckBoxPrintcodeBijwerken);
    scherm.regel(QStringLiteral("Aantal orderbevestigingen:"), RzSpinEditAantalOrderbevestigingen);
    scherm.regel(QStringLiteral("Orderbevestiginglayout:"), RzButtonEditOrderbevestiginglayout);

    // KnoppenVolgorde is set through this call; the start button later reads its checked id as
    // Volgorde.
    RadioGroupVolgorde = maakVolgordeGroep(Volgorden(), KnoppenVolgorde, this);
    SpdButtonStart = scherm.plaats({RadioGroupVolgorde});

    // The pipelines layout files reach the data through.
    KoppelPipelines(*m_rapport, m_pipelines, Pipelines(*m_data), m_data->Selectiepipelines());

    connect(SpdButtonStart, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdButtonStartClick(); }));
    connect(RzButtonEditOrderbevestiginglayout, &ui::ButtonEdit::buttonClicked, this,
            ui::guarded(this, [this] { RzButtonEditOrderbevestiginglayoutButtonClick(); }));
    // Called last, because it writes into the spin box and layout edit created above.
    FormCreate();
}

Pipelinebronnen TTbsPrintenOrderbevestigingen::Pipelines(TDataPrintenOrderbevestigingen &data)
{
    using M = report::Pipeline::Mode;
    TDataPrintenFacturen &facturen = data.facturen();
    // The names are those a layout file refers to. The order and order-line pipelines walk their
    // rows, while debtor, invoicing control and administration control expose one record each.
    return {{"DBPipelineOrders", data.DataSourceOrders, M::Traversing},
            {"DBPipelineOrderregels", data.DataSourceOrderregels, M::Traversing},
            {"DBPipelineDebiteur", facturen.DataSourceDebiteur, M::SingleRecord},
            {"DBPipelineFactuurControlebestand", facturen.standFac().DataSourceFCtr, M::SingleRecord},
            {"DBPipelineControlebestand", facturen.standJet().DataSourceACtr, M::SingleRecord}};
}

// Runs before the members are destroyed, so the queries close while m_data still exists.
TTbsPrintenOrderbevestigingen::~TTbsPrintenOrderbevestigingen()
{
    // FormClose: the queries of the print close with the tab.
    m_data->SluitQueries();
}

void TTbsPrintenOrderbevestigingen::FormCreate()
{
    const db::Table *ctr = m_standFac.TableFCtr;
    // Without an open, non-empty control record the controls keep their defaults. A stored copy
    // count below 1 is raised to 1, so 0 shows as 1.
    if (ctr && ctr->isActive() && !ctr->isEmpty()) {
        RzSpinEditAantalOrderbevestigingen->setValue(
            std::max<int>(int(ctr->fieldByName(QStringLiteral("AantalOrderbevestigingen")).asInteger()), 1));
        RzButtonEditOrderbevestiginglayout->setText(ctr->fieldByName(QStringLiteral("Opdrachtbonlayout")).asString());
    }
    // PrintMetLayout receives this device with every print of the tab.
    Apparaat = QStringLiteral("Screen");
}

void TTbsPrintenOrderbevestigingen::RzButtonEditOrderbevestiginglayoutButtonClick()
{
    const QString tekst = RzButtonEditOrderbevestiginglayout->text().trimmed();
    // Proposes the typed name, or the default layout in the program folder when the edit is blank.
    // A cancelled dialog or a name that is not an existing file leaves the edit unchanged; an
    // accepted file is stored as an absolute path.
    const QString voorstel = tekst.isEmpty() ? m_programmamap + StandaardLayout : tekst;
    const QString gekozen =
        ui::dialogs().openFileName(this, QStringLiteral("Selecteer een orderbevestiginglayout"), voorstel,
                                   QStringLiteral("Orderbevestiginglayout (*.rtm)"));
    if (!gekozen.isEmpty() && QFileInfo(gekozen).isFile())
        RzButtonEditOrderbevestiginglayout->setText(QFileInfo(gekozen).absoluteFilePath());
}

void TTbsPrintenOrderbevestigingen::SpdButtonStartClick()
{
    // Kept off until the scope guard turns it back on, so no second print can be started from this
    // button meanwhile.
    SpdButtonStart->setEnabled(false);
    // Enabled again whatever happens below.
    const auto weerAan = qScopeGuard([this] { SpdButtonStart->setEnabled(true); });
    // Fills the inherited parameters that PrintOrderbevestigingen and SelectieSql read; a caller
    // that sets them directly can skip this handler.
    DebVan = TekstNaarGetal(RzButtonEditDebVan->text());
    DebTm = TekstNaarGetal(RzButtonEditDebTm->text());
    OrdVan = TekstNaarGetal(RzNumericEditOrdVan->text());
    OrdTm = TekstNaarGetal(RzNumericEditOrdTm->text());
    AlleenNieuw = CheckBoxAlleenNieuw->isChecked();
    Volgorde = KnoppenVolgorde->checkedId();
    Layoutbestand = RzButtonEditOrderbevestiginglayout->text().trimmed();
    AantalExemplaren = RzSpinEditAantalOrderbevestigingen->value();

    if (!PrintOrderbevestigingen()) {
        // A layout that could not be loaded has been told already.
        if (!m_layoutMislukt)
            ToonInformatie(QStringLiteral("Er zijn geen gegevens aanwezig"));
        return;
    }
    using O = report::Report::Outcome;
    // Closed (a preview shut without output) and Failed leave every status alone; only real output
    // counts as printed.
    const bool afgedrukt = m_uitkomst == O::Printed || m_uitkomst == O::Exported || m_uitkomst == O::Written;
    if (CheckBoxPrintcodeBijwerken->isChecked() && afgedrukt)
        WerkPrintcodeBij();
}

void TTbsPrintenOrderbevestigingen::WerkPrintcodeBij()
{
    db::Query &q = *m_data->QueryOrders;
    // OpenDocumenten moves through the query to gather Order numbers, hence the return to the
    // first row.
    const std::vector<qint64> concepten = OpenDocumenten(q, QStringLiteral("Order"));
    q.first();
    if (concepten.empty())
        return;
    // Only orders still at 0: another workstation may have moved one on.
    db::Database &database = *m_standJet.DAODatabaseHelvora;
    // All updates commit together or not at all; any exception rolls them back and is rethrown.
    database.startTransaction();
    try {
        for (qint64 order : concepten)
            database.execute(QStringLiteral("UPDATE FactuurOrders SET KodeVerwerking=1 WHERE [Order]=:ParOrder "
                                            "AND KodeVerwerking=0"),
                             {{QStringLiteral("ParOrder"), order}});
        database.commit();
    } catch (...) {
        database.rollback();
        throw;
    }
    // The refresh shows the new statuses in the open selection, and the cursor goes back to the
    // first row.
    q.refresh();
    q.first();
}

void TTbsPrintenOrderbevestigingen::ppDetailBand1BeforeGenerate()
{
    // Runs as the callback handed to PrintMetLayout in PrintOrderbevestigingen.
    m_data->ToonSelectiedetails();
}

bool TTbsPrintenOrderbevestigingen::PrintOrderbevestigingen()
{
    // Both results are reset first, so an empty selection reports Closed and no layout failure
    // instead of the previous run's values.
    m_uitkomst = report::Report::Outcome::Closed;
    m_layoutMislukt = false;
    db::Query &q = *m_data->QueryOrders;
    q.close();
    // *this is read as its OrderbevestigingParameters base, so the SQL uses exactly what the start
    // button or a caller set.
    q.setSql(SelectieSql(*this));
    q.open();
    // An empty selection returns before any layout is read; m_layoutMislukt stays false, so the
    // start button shows the no-data message.
    if (q.isEmpty())
        return false;
    q.first();

    std::optional<report::ReportLayout> layout = LaadPrintLayout(
        m_standFac.TableFCtr, QStringLiteral("Opdrachtbonlayout"), Layoutbestand, m_programmamap, StandaardLayout);
    if (!layout) {
        // Marks the failure so the start button adds no no-data message to the one already given.
        m_layoutMislukt = true;
        return false;
    }
    // The selection details are open only around the print; the guard closes them whether
    // PrintMetLayout returns or throws.
    m_data->LeesSelectiedetails();
    const auto klaar = qScopeGuard([this] { m_data->SluitSelectiedetails(); });
    // The dialog owner is the parent widget when there is one, else the tab itself.
    m_uitkomst = PrintMetLayout(*m_rapport, std::move(*layout),
                                {[this] { ppDetailBand1BeforeGenerate(); }, Apparaat, AantalExemplaren,
                                 parentWidget() ? parentWidget() : this, QStringLiteral("orderbevestigingen")});
    return true;
}

} // namespace orv
