/*
 * Prints a route list through a layout built in code: one page group per route, and within it the
 * summed AantalLevering per article for each revenue group. The constructor creates
 * QueryRoutelijst with fixed SQL over the Helvora database and wraps it in the data source behind
 * the lines pipeline. It adds that pipeline and the administration pipeline to the report, builds
 * the range and date controls, and sets the dates from the start of the invoicing year to today.
 * The start button checks the dates and fills parameters, OpenRoutelijst binds them and opens the
 * query, and PrintRoutelijst prints and keeps the outcome in m_uitkomst.
 */
#include "documents/TbsPrintenRoutelijsten.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/BereikEdit.h"
#include "common/Meldingen.h"
#include "common/PrintVelden.h"
#include "common/ZetRapportPrinter.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/BereikEdits.h"
#include "documents/LijstRapport.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/DataSourcePipeline.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/NumEdit.h"
#include "routines/GetalRoutines.h"

namespace orv {

namespace {

using namespace lijstrapport;

// The pipeline name every layout field reads through and the name the lines pipeline is registered
// under; the two must match.
const QString Pijp = QStringLiteral("ppDBPipelineRoutelijst");

report::ReportLayout routelijstLayout()
{
    // basisLayout supplies the common frame; the page header adds the route number and name in
    // bold.
    report::ReportLayout l = basisLayout(QStringLiteral("ppReportRoutelijst"), QStringLiteral("Routelijst"), Pijp);
    auto &kop = l.pageHeader;
    kop.items.push_back(tekst(QStringLiteral("Route"), 2, 17, 22, true));
    kop.items.push_back(veld(Pijp, QStringLiteral("Route"), 24, 17, 14));
    kop.items.back().font.bold = true;
    kop.items.push_back(veld(Pijp, QStringLiteral("Routenaam"), 40, 17, 120));
    kop.items.back().font.bold = true;
    kop.height = 22;

    // Route is the outer group: each new route value starts a new page and repeats the column
    // headings. The heading x positions 2, 34, 124 and 152 match the detail fields below.
    report::Group route;
    route.name = QStringLiteral("Route");
    route.field = QStringLiteral("Route");
    route.newPage = true;
    route.header.height = 7;
    route.header.items = {tekst(QStringLiteral("Artikelcode"), 2, 1, 30), tekst(QStringLiteral("Omschrijving"), 34, 1, 90),
                          tekst(QStringLiteral("Aantal"), 124, 1, 24), tekst(QStringLiteral("Eenheid"), 152, 1, 28),
                          lijn(6)};
    // Item 2 is the Aantal heading, aligned right like the quantity column.
    route.header.items[2].alignment = report::Alignment::Right;
    l.groups.push_back(std::move(route));

    // The inner group breaks on Omzetgroep, prints its name in bold and has keepTogether set; the
    // footer, 2 high, adds space after each group.
    report::Group omzetgroep;
    omzetgroep.name = QStringLiteral("Omzetgroep");
    omzetgroep.field = QStringLiteral("Omzetgroep");
    omzetgroep.keepTogether = true;
    omzetgroep.header.height = 6;
    omzetgroep.header.items.push_back(veld(Pijp, QStringLiteral("Omzetnaam"), 2, 1.5, 120));
    omzetgroep.header.items.back().font.bold = true;
    omzetgroep.footer.height = 2;
    l.groups.push_back(std::move(omzetgroep));

    // One row per article, with the summed quantity in the format ##,###,##0.00, so 1234.5 shows
    // as 1,234.50.
    l.detail.height = 4.5;
    l.detail.items = {veld(Pijp, QStringLiteral("Artikelnummer"), 2, 0.25, 30),
                      veld(Pijp, QStringLiteral("Artikelnaam"), 34, 0.25, 90),
                      veld(Pijp, QStringLiteral("ArtAantal"), 124, 0.25, 24, QStringLiteral("##,###,##0.00"),
                           report::Alignment::Right),
                      veld(Pijp, QStringLiteral("Eenheid"), 152, 0.25, 28)};
    return l;
}

// lengte caps how many characters can be typed into the route edit.
BereikEdit *routeEdit(const QString &naam, const QString &tekst, int lengte, QWidget *ouder)
{
    auto *edit = new BereikEdit(Selectie::RouNummer, std::nullopt, ouder);
    edit->setObjectName(naam);
    edit->setMaxLength(lengte);
    edit->setText(tekst);
    return edit;
}

} // namespace

QStringList TTbsPrintenRoutelijsten::RoutelijstSql()
{
    // Sums AantalLevering per article, revenue group and route. The WHERE tests on the joined
    // tables fail on the empty values of an unmatched LEFT JOIN, so lines without a slip, order or
    // article drop out. A NULL ParPkDVan removes the lower date bound. The ORDER BY runs route,
    // then revenue group, the order in which the two layout groups break.
    return {QStringLiteral("SELECT SUM(FactuurPakbonregels.AantalLevering) AS ArtAantal, FactuurPakbonregels.Artikelnummer,"),
            QStringLiteral("  FactuurArtikelen.Naam AS Artikelnaam, FactuurArtikelen.Eenheid, FactuurOmzetgroepen.Omzetgroep,"),
            QStringLiteral("  FactuurOmzetgroepen.Naam AS Omzetnaam, FactuurOrders.Route, FactuurRoutes.Naam AS Routenaam"),
            QStringLiteral("FROM ((((FactuurPakbonregels"),
            QStringLiteral("  LEFT JOIN FactuurPakbonnen ON FactuurPakbonregels.Pakbon=FactuurPakbonnen.Pakbon)"),
            QStringLiteral("  LEFT JOIN FactuurOrders ON FactuurPakbonnen.[Order]=FactuurOrders.[Order])"),
            QStringLiteral("  LEFT JOIN FactuurArtikelen ON FactuurPakbonregels.Artikelnummer=FactuurArtikelen.Artikelnummer)"),
            QStringLiteral("  LEFT JOIN FactuurOmzetgroepen ON FactuurArtikelen.Omzetgroep=FactuurOmzetgroepen.Omzetgroep)"),
            QStringLiteral("  LEFT JOIN FactuurRoutes ON FactuurOrders.Route=FactuurRoutes.Route"),
            QStringLiteral("WHERE FactuurOrders.Debiteurennummer>=:ParDebVan AND FactuurOrders.Debiteurennummer<=:ParDebTm"),
            QStringLiteral("  AND FactuurPakbonnen.Pakbon>=:ParPakVan AND FactuurPakbonnen.Pakbon<=:ParPakTm"),
            QStringLiteral("  AND (:ParPkDVan IS NULL OR FactuurPakbonnen.Datum>=:ParPkDVan)"),
            QStringLiteral("  AND FactuurPakbonnen.Datum<=:ParPkDTm"),
            QStringLiteral("  AND FactuurOrders.Route>=:ParRouVan AND FactuurOrders.Route<=:ParRouTm"),
            QStringLiteral("  AND FactuurArtikelen.Routelijst<>0"),
            QStringLiteral("GROUP BY FactuurPakbonregels.Artikelnummer, FactuurArtikelen.Naam, FactuurArtikelen.Eenheid,"),
            QStringLiteral("  FactuurOmzetgroepen.Omzetgroep, FactuurOmzetgroepen.Naam, FactuurOrders.Route, FactuurRoutes.Naam"),
            QStringLiteral("ORDER BY FactuurOrders.Route, FactuurOmzetgroepen.Omzetgroep, FactuurPakbonregels.Artikelnummer;")};
}

// The report is built with the coded layout. The query and data source get this tab as Qt parent,
// while the pipelines are held in unique_ptr members and given to the engine as raw pointers.
TTbsPrintenRoutelijsten::TTbsPrintenRoutelijsten(TStandJet &standJet, TStandFac &standFac, QWidget *parent)
    : TTabSheetForm(parent)
    , m_standJet(standJet)
    , m_rapport(std::make_unique<report::Report>(routelijstLayout()))
{
    setObjectName(QStringLiteral("TbsPrintenRoutelijsten"));

    QueryRoutelijst = new db::Query(this);
    QueryRoutelijst->setObjectName(QStringLiteral("QueryRoutelijst"));
    QueryRoutelijst->setDatabase(standJet.DAODatabaseHelvora);
    // The SQL is set once; each print only rebinds the parameters.
    QueryRoutelijst->setSql(RoutelijstSql());
    DataSourceRoutelijst = new db::DataSource(QueryRoutelijst, this);
    DataSourceRoutelijst->setObjectName(QStringLiteral("DataSourceRoutelijst"));
    m_regels = std::make_unique<report::DataSourcePipeline>(Pijp, DataSourceRoutelijst);
    // A single-record pipeline over the administration control record, under the name
    // PijpAdministratie returns.
    m_administratie = std::make_unique<report::DataSourcePipeline>(PijpAdministratie(), standJet.DataSourceACtr,
                                                                   report::Pipeline::Mode::SingleRecord);
    m_rapport->engine().addPipeline(m_regels.get());
    m_rapport->engine().addPipeline(m_administratie.get());

    GroupBoxParameters = new QGroupBox(QStringLiteral("Parameters"), this);
    GroupBoxParameters->setObjectName(QStringLiteral("GroupBoxParameters"));
    QWidget *p = GroupBoxParameters;
    RzButtonEditDebVan = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebVan"), QStringLiteral("0"), p);
    RzButtonEditDebTm = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebTm"), QStringLiteral("999999"), p);
    RzNumericEditPakVan = maakOrderBereikEdit(QStringLiteral("RzNumericEditPakVan"), QStringLiteral("0"), p);
    RzNumericEditPakTm = maakOrderBereikEdit(QStringLiteral("RzNumericEditPakTm"), QStringLiteral("99999999"), p);
    JvDateEditPakbondatumVan = maakDatumEdit(QStringLiteral("JvDateEditPakbondatumVan"), p);
    JvDateEditPakbondatumTm = maakDatumEdit(QStringLiteral("JvDateEditPakbondatumTm"), p);
    RzButtonEditRouteVan = routeEdit(QStringLiteral("RzButtonEditRouteVan"), QStringLiteral("0"), 4, p);
    RzButtonEditRouteTm = routeEdit(QStringLiteral("RzButtonEditRouteTm"), QStringLiteral("255"), 3, p);

    // Four rows, one per range; column 4 takes the spare width to the right of the range fields.
    auto *rooster = new QGridLayout(GroupBoxParameters);
    bereikRij(rooster, 0, QStringLiteral("Debiteur:"), RzButtonEditDebVan, RzButtonEditDebTm);
    bereikRij(rooster, 1, QStringLiteral("Pakbon:"), RzNumericEditPakVan, RzNumericEditPakTm);
    bereikRij(rooster, 2, QStringLiteral("Pakbondatum:"), JvDateEditPakbondatumVan, JvDateEditPakbondatumTm);
    bereikRij(rooster, 3, QStringLiteral("Route:"), RzButtonEditRouteVan, RzButtonEditRouteTm);
    rooster->setColumnStretch(4, 1);

    SpdButtonStart = maakKnop(QStringLiteral("SpdButtonStart"), QStringLiteral("&Overzicht starten"), this);
    auto *geheel = new QVBoxLayout(this);
    geheel->addWidget(GroupBoxParameters);
    geheel->addLayout(midden(SpdButtonStart));
    geheel->addStretch();
    connect(SpdButtonStart, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdButtonStartClick(); }));

    // FormCreate: from the start of the invoicing year to today.
    JvDateEditPakbondatumVan->setDate(BegindatumFactuurjaar(standFac));
    JvDateEditPakbondatumTm->setDate(QDate::currentDate());
}

// Runs before Qt deletes the query with the tab's children, so the query is closed first.
TTbsPrintenRoutelijsten::~TTbsPrintenRoutelijsten()
{
    // FormClose
    QueryRoutelijst->close();
}

void TTbsPrintenRoutelijsten::SpdButtonStartClick()
{
    // Kept off until the guard turns it back on at every exit, including the early return on a bad
    // date.
    SpdButtonStart->setEnabled(false);
    const auto weerAan = qScopeGuard([this] { SpdButtonStart->setEnabled(true); });
    // The numbers go into the parameters member that OpenRoutelijst binds.
    parameters.DebVan = TekstNaarGetal(RzButtonEditDebVan->text());
    parameters.DebTm = TekstNaarGetal(RzButtonEditDebTm->text());
    parameters.PakVan = TekstNaarGetal(RzNumericEditPakVan->text());
    parameters.PakTm = TekstNaarGetal(RzNumericEditPakTm->text());
    parameters.RouVan = TekstNaarGetal(RzButtonEditRouteVan->text());
    parameters.RouTm = TekstNaarGetal(RzButtonEditRouteTm->text());
    // An empty date leaves that end open; a text that is no date is told.
    for (const auto &[edit, naam] : {std::pair{JvDateEditPakbondatumVan, "Pakbondatum van"},
                                     std::pair{JvDateEditPakbondatumTm, "Pakbondatum t/m"}}) {
        // A blank field passes. Text that date() cannot turn into a date stops the print, with
        // focus on that field.
        if (!edit->text().trimmed().isEmpty() && !edit->date()) {
            ToonInformatie(QString::fromLatin1(naam) + QStringLiteral(" is geen geldige datum"));
            edit->setFocus();
            return;
        }
    }
    // value_or(QDate()) turns a blank edit into an invalid date, which OpenRoutelijst treats as an
    // open end.
    parameters.PkDVan = JvDateEditPakbondatumVan->date().value_or(QDate());
    parameters.PkDTm = JvDateEditPakbondatumTm->date().value_or(QDate());
    // Runs pending events except user input, so the disabled button repaints before the query
    // while clicks and keys wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!PrintRoutelijst())
        ToonInformatie(QStringLiteral("Er zijn geen gegevens aanwezig"));
}

bool TTbsPrintenRoutelijsten::OpenRoutelijst()
{
    db::Query &q = *QueryRoutelijst;
    q.close();
    // Each pair binds one integer parameter by name; the names must match the :Par placeholders in
    // RoutelijstSql.
    const std::pair<const char *, int> getallen[] = {
        {"ParDebVan", parameters.DebVan}, {"ParDebTm", parameters.DebTm}, {"ParPakVan", parameters.PakVan},
        {"ParPakTm", parameters.PakTm},   {"ParRouVan", parameters.RouVan}, {"ParRouTm", parameters.RouTm}};
    for (const auto &[naam, waarde] : getallen)
        q.paramByName(QString::fromLatin1(naam)).setAsInteger(waarde);
    // An empty from-date starts at the first slip (the parameter stays
    // empty), an empty to-date ends at the last day there is.
    db::Param &van = q.paramByName(QStringLiteral("ParPkDVan"));
    if (parameters.PkDVan.isValid())
        van.setValue(parameters.PkDVan);
    else
        van.clear();
    // A blank to-date becomes 31 December 9999, so every slip date up to then passes.
    q.paramByName(QStringLiteral("ParPkDTm")).setValue(parameters.PkDTm.isValid() ? parameters.PkDTm : QDate(9999, 12, 31));
    q.open();
    q.first();
    // The cursor is put on the first row; true means there is at least one row to print.
    return !q.isEmpty();
}

bool TTbsPrintenRoutelijsten::PrintRoutelijst()
{
    // Reset so a run that finds no rows leaves Closed.
    m_uitkomst = report::Report::Outcome::Closed;
    if (!OpenRoutelijst())
        return false;
    ZetRapportPrinter(*m_rapport);
    m_uitkomst = m_rapport->print(parentWidget() ? parentWidget() : this);
    // A failed print is told and logged with the report's error. True is still returned, so the
    // caller adds no no-data message on top.
    if (m_uitkomst == report::Report::Outcome::Failed)
        ToonInformatieEnLog(QStringLiteral("De routelijst kon niet geprint worden: ") + m_rapport->lastError());
    return true;
}

} // namespace orv
