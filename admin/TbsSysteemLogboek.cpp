/*
 * Shows the log book in a read-only grid through QueryLog, ordered by date and time and opened on
 * the last row, and prints it with a report whose layout is built in code. After a print that was
 * printed, exported or archived, the user may delete the log. The rows of that print are collected
 * first (GeprinteRijen), then deleted one by one inside a transaction, each matched on number,
 * user, stored date-time text and text. A new log line is written in the same transaction. The
 * query is closed for the delete and always reopened on its last row afterwards, even when the
 * delete fails.
 */
#include "admin/TbsSysteemLogboek.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Logboek.h"
#include "common/Meldingen.h"
#include "common/ZetRapportPrinter.h"
#include "data/StandJet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedStatement.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "platform/db/Table.h"
#include "platform/report/DataSourcePipeline.h"
#include "platform/report/Report.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

namespace {

const QString PipelineLogboek = QStringLiteral("ppDBPipelineLogboek");
const QString PipelineControlebestand = QStringLiteral("ppDBPipelineControlebestand");
const QString DatumTijdMasker = QStringLiteral("dd/mm/yyyy hh:nn:ss");
const QString Volgnummer = QStringLiteral("Volgnummer");
// The date and time as stored, to find the row again exactly.
const QString DatumTijdOpslag = QStringLiteral("DatumTijdOpslag");
const QString DatumTijdAlsTekst = QStringLiteral("CAST(DatumTijd AS TEXT)");

// Base of every text component: font size 9 and a height of 5 unless another is given.
report::Component tekst(report::ComponentType soort, double x, double y, double breedte, double hoogte = 5)
{
    report::Component c;
    c.type = soort;
    c.x = x;
    c.y = y;
    c.width = breedte;
    c.height = hoogte;
    c.font.size = 9;
    return c;
}

report::Component label(const QString &inhoud, double x, double y, double breedte)
{
    report::Component c = tekst(report::ComponentType::Label, x, y, breedte);
    c.text = inhoud;
    return c;
}

report::Component veld(const QString &pipeline, const QString &naam, double x, double y, double breedte,
                       const QString &masker = {})
{
    report::Component c = tekst(report::ComponentType::DBText, x, y, breedte);
    c.pipeline = pipeline;
    c.field = naam;
    c.displayFormat = masker;
    return c;
}

report::Component systeem(report::SystemVariable variabele, double x, double y, double breedte,
                          const QString &masker = {})
{
    report::Component c = tekst(report::ComponentType::SystemVariable, x, y, breedte);
    c.variable = variabele;
    c.displayFormat = masker;
    return c;
}

// Grey band without outline over the full 180 width of the columns.
report::Component grijsVlak(double y, double hoogte)
{
    report::Component c;
    c.type = report::ComponentType::Shape;
    c.y = y;
    c.width = 180;
    c.height = hoogte;
    c.fillColor = QColor(0xd8, 0xd8, 0xd8);
    c.penWidth = 0;
    return c;
}

// Rule over the same 180 width.
report::Component lijn(double y)
{
    report::Component c;
    c.type = report::ComponentType::Line;
    c.y = y;
    c.width = 180;
    return c;
}

// The columns of a log row: user, date and time, text.
constexpr double KolomGebruiker = 0;
// The columns are 21, 33 and 124 wide, spanning 0–21, 22–55 and 56–180, so the text column ends at
// the 180 of the bands and rules.
constexpr double KolomDatumTijd = 22;
constexpr double KolomTekst = 56;

} // namespace

report::ReportLayout TTbsSysteemLogboek::logboekLayout()
{
    report::ReportLayout l;
    l.name = QStringLiteral("ppReportLogboek");
    l.pipeline = PipelineLogboek;
    l.page.marginTop = 10;
    l.page.marginBottom = 16;
    l.page.marginLeft = 20;
    l.page.marginRight = 10;

    report::Component titel = label(QStringLiteral("Logboek"), 2, 1.5, 80);
    titel.height = 7;
    titel.font.size = 14;
    titel.font.bold = true;
    // The administration number and licence name come from the control file pipeline, which gives
    // a single record.
    report::Component nummer = veld(PipelineControlebestand, QStringLiteral("Administratienummer"), 25, 13, 14,
                                    QStringLiteral("####0"));
    nummer.alignment = report::Alignment::Right;
    l.pageHeader.height = 30;
    // Header of 30: a grey strip 0–10 with the title, the administration line at 13, and the
    // column titles at 22.5 between rules at 21 and 28.5.
    l.pageHeader.items = {grijsVlak(0, 10),
                          titel,
                          label(QStringLiteral("Administratie:"), 0, 13, 24),
                          nummer,
                          veld(PipelineControlebestand, QStringLiteral("Licentienaam"), 42, 13, 120),
                          lijn(21),
                          label(QStringLiteral("Gebruiker"), KolomGebruiker, 22.5, 21),
                          label(QStringLiteral("Datum en tijd"), KolomDatumTijd, 22.5, 33),
                          label(QStringLiteral("Tekst"), KolomTekst, 22.5, 124),
                          lijn(28.5)};

    // A text too wide for its column goes on over a second line; the
    // columns are memos alike, so that their first lines stand level.
    l.detail.height = 5;
    // The detail fields are given no pipeline of their own, unlike the header fields bound to the
    // control file.
    l.detail.items = {veld({}, QStringLiteral("Gebruiker"), KolomGebruiker, 0, 21),
                      veld({}, QStringLiteral("DatumTijd"), KolomDatumTijd, 0, 33, DatumTijdMasker),
                      veld({}, QStringLiteral("Tekst"), KolomTekst, 0, 124)};
    for (report::Component &c : l.detail.items) {
        c.type = report::ComponentType::Memo;
        c.font.size = 8;
    }
    // Only the text column stretches.
    l.detail.items.back().stretch = true;

    // Right-aligned at 160 with width 18, so the page number ends at 178.
    report::Component blad = systeem(report::SystemVariable::PageNumber, 160, 2.5, 18);
    blad.alignment = report::Alignment::Right;
    l.pageFooter.height = 10;
    l.pageFooter.items = {grijsVlak(1, 7),
                          label(QStringLiteral("Datum:"), 2, 2.5, 14),
                          systeem(report::SystemVariable::PrintDateTime, 16, 2.5, 40, QStringLiteral("dd/mm/yyyy hh:nn")),
                          label(QStringLiteral("Blad:"), 148, 2.5, 12),
                          blad};
    return l;
}

TTbsSysteemLogboek::TTbsSysteemLogboek(TStandJet &standJet, QWidget *parent)
    : TTabSheetForm(parent)
    , m_standJet(standJet)
{
    setObjectName(QStringLiteral("TbsSysteemLogboek"));
    // Each row with its number and its date and time as stored, so that a
    // delete after the print takes exactly the rows printed.
    QueryLog = new db::Query(standJet.DAODatabaseHelvora,
                             {QStringLiteral("Select *, %1 AS %2, %3 AS %4")
                                  .arg(db::sqltext::rowNumber(), Volgnummer, DatumTijdAlsTekst, DatumTijdOpslag),
                              QStringLiteral("from Logboek"), QStringLiteral("order by DatumTijd;")},
                             this);
    QueryLog->setObjectName(QStringLiteral("QueryLog"));
    // Volgnummer and DatumTijdOpslag are the two computed columns of the select. The grid below
    // leaves them out.
    QueryLog->setFieldDefs({
        {.name = "Gebruiker", .kind = db::FieldKind::Text, .size = 10},
        {.name = "DatumTijd", .kind = db::FieldKind::DateTime, .displayFormat = DatumTijdMasker},
        {.name = "Tekst", .kind = db::FieldKind::Text, .size = 80},
        {.name = Volgnummer, .kind = db::FieldKind::Integer},
        {.name = DatumTijdOpslag, .kind = db::FieldKind::Text},
    });
    DataSourceQLog = new db::DataSource(QueryLog, this);
    DataSourceQLog->setObjectName(QStringLiteral("DataSourceQLog"));
    // Together with the read-only grid, the log cannot be changed from this tab.
    DataSourceQLog->setAutoEdit(false);

    PanelBoven = new QWidget(this);
    PanelBoven->setObjectName(QStringLiteral("PanelBoven"));
    auto *boven = new QHBoxLayout(PanelBoven);
    SpdPrtLogboek = new QToolButton(PanelBoven);
    SpdPrtLogboek->setObjectName(QStringLiteral("SpdPrtLogboek"));
    SpdPrtLogboek->setToolTip(QStringLiteral("Printen logboek"));
    SpdPrtLogboek->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    SpdPrtLogboek->setAutoRaise(true);
    boven->addWidget(SpdPrtLogboek);
    boven->addStretch();
    DBGridLogboek = new ui::DBGrid(this);
    DBGridLogboek->setObjectName(QStringLiteral("DBGridLogboek"));
    DBGridLogboek->setReadOnly(true);
    DBGridLogboek->setColumns({{.field = QStringLiteral("Gebruiker")},
                               {.field = QStringLiteral("DatumTijd"), .title = QStringLiteral("Datum en Tijd")},
                               {.field = QStringLiteral("Tekst")}});
    DBGridLogboek->setDataSource(DataSourceQLog);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PanelBoven);
    layout->addWidget(DBGridLogboek, 1);

    // The report reads the log rows through DataSourceQLog and the administration from the control
    // file.
    m_pipelineLogboek = std::make_unique<report::DataSourcePipeline>(PipelineLogboek, DataSourceQLog);
    m_pipelineControlebestand = std::make_unique<report::DataSourcePipeline>(
        PipelineControlebestand, standJet.DataSourceACtr, report::Pipeline::Mode::SingleRecord);
    m_rapport = std::make_unique<report::Report>(logboekLayout());
    // Allowing the archive makes Archived a possible outcome, which also opens the way to the
    // delete.
    m_rapport->setArchiveAllowed(true);
    m_rapport->engine().addPipeline(m_pipelineLogboek.get());
    m_rapport->engine().addPipeline(m_pipelineControlebestand.get());

    connect(SpdPrtLogboek, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdPrtLogboekClick(); }));
    FormCreate();
}

TTbsSysteemLogboek::~TTbsSysteemLogboek()
{
    // The query is closed with the tab.
    FormClose();
}

void TTbsSysteemLogboek::FormCreate()
{
    QueryLog->open();
    // The grid opens on the newest row.
    QueryLog->last();
}

void TTbsSysteemLogboek::FormClose()
{
    QueryLog->close();
}

void TTbsSysteemLogboek::SpdPrtLogboekClick()
{
    DBGridLogboek->hide();
    // The guard shows the grid again on every way out, a throw included.
    const auto toonRaster = qScopeGuard([this] { DBGridLogboek->show(); });
    // The print shows the log book as it is now, rows written since the tab
    // opened (its own selection, other workstations) included.
    QueryLog->close();
    QueryLog->open();
    ZetRapportPrinter(*m_rapport);
    const report::Report::Outcome uitkomst = m_rapport->print(this);
    // The print moved the cursor, so it goes back to the newest row before any question.
    QueryLog->last();
    // A failed print shows the report's error and ends; a preview closed without printing or
    // saving ends silently.
    if (uitkomst == report::Report::Outcome::Failed) {
        ToonInformatie(QStringLiteral("Het logboek kan niet geprint worden (%1)").arg(m_rapport->lastError()));
        return;
    }
    // Only a log book that was printed or saved (as PDF or in an archive)
    // may be deleted.
    if (uitkomst != report::Report::Outcome::Printed && uitkomst != report::Report::Outcome::Exported
        && uitkomst != report::Report::Outcome::Archived)
        return;
    // Collected before the question, from the query as reopened for the print, so a row written
    // while the question is open is not in the list.
    const std::vector<GeprinteRij> geprint = GeprinteRijen();
    if (VraagBevestiging(QStringLiteral("Wilt u het logboek verwijderen ?")))
        VerwijderLogboek(geprint);
}

std::vector<TTbsSysteemLogboek::GeprinteRij> TTbsSysteemLogboek::GeprinteRijen()
{
    std::vector<GeprinteRij> rijen;
    // The loop walks every row without the grid following. The guard puts the cursor back on the
    // last row and re-enables the controls, even on a throw.
    QueryLog->disableControls();
    const auto terug = qScopeGuard([this] {
        QueryLog->last();
        QueryLog->enableControls();
    });
    // The field is looked up once; asInteger reads the current row on each pass.
    const db::Field &nummer = QueryLog->fieldByName(Volgnummer);
    const auto waarde = [this](const QString &naam) { return QueryLog->fieldByName(naam).asString(); };
    for (QueryLog->first(); !QueryLog->eof(); QueryLog->next())
        rijen.push_back({nummer.asInteger(), waarde(QStringLiteral("Gebruiker")), waarde(DatumTijdOpslag),
                         waarde(QStringLiteral("Tekst"))});
    return rijen;
}

void TTbsSysteemLogboek::VerwijderLogboek(const std::vector<GeprinteRij> &geprint)
{
    db::Database &database = *m_standJet.DAODatabaseHelvora;
    // Closed for the delete and reopened below in every case.
    QueryLog->close();
    // Holds the error so that the query is reopened before it is rethrown.
    std::exception_ptr fout;
    try {
        database.startTransaction();
        try {
            // Only the rows printed go: a row another workstation wrote
            // after the print (while the question was open, in the same
            // second too, under a number the engine gave again) was not
            // printed and stays. A row whose number, user, date and time
            // and text all match is the row printed (an empty value read
            // as an empty text).
            db::PreparedStatement verwijder(database, QStringLiteral(
                "DELETE FROM Logboek WHERE %1=:Nummer AND COALESCE(Gebruiker, '')=:Gebruiker "
                "AND COALESCE(%2, '')=:DatumTijd AND COALESCE(Tekst, '')=:Tekst")
                .arg(db::sqltext::rowNumber(), DatumTijdAlsTekst));
            // One statement per printed row; a row that no longer matches deletes nothing.
            for (const GeprinteRij &r : geprint)
                verwijder.execute({{QStringLiteral("Nummer"), r.nummer}, {QStringLiteral("Gebruiker"), r.gebruiker},
                                   {QStringLiteral("DatumTijd"), r.datumTijd}, {QStringLiteral("Tekst"), r.tekst}});
            // Refreshed inside the transaction, when open, so that it no longer shows the deleted
            // rows.
            if (m_standJet.TableALog->isActive())
                m_standJet.TableALog->refresh();
            // Written after the deletes and not in the printed list, so this line stays in the
            // log.
            SchrijfLogboek(QStringLiteral("Logboek geprint en verwijderd !!"));
            database.commit();
        } catch (...) {
            // Rolled back only while the transaction is still open, then passed on to the outer
            // catch.
            if (database.inTransaction())
                database.rollback();
            throw;
        }
    } catch (...) {
        fout = std::current_exception();   // the grid comes back first
    }
    // Reopened on the last row whether the delete succeeded or not.
    QueryLog->open();
    QueryLog->last();
    if (fout)
        std::rethrow_exception(fout);
}

} // namespace orv
