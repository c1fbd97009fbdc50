/*
 * Builds the "Journaal facturen" tab: the range and date controls, an invoice query with a
 * calculated name and a currency lookup, an in-memory dataset of totals per currency, and a report
 * laid out in code that reads both through named pipelines. The start button turns the screen into
 * a JournaalSelectie through LeesJournaalSelectie and stores it in parameters.
 * PrintJournaalFacturen then sets the query by those parameters, opens it, refills the totals
 * dataset, writes the ranges into the page header labels and prints. The pipeline names the
 * layouts use have to be the names registered in the constructor, or the fields find no data.
 */
#include "documents/TbsPrintenJournaalFacturen.h"

#include <QButtonGroup>
#include <QCheckBox>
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
#include "data/DataQueryOpzoeken.h"
#include "data/Schema.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/BereikEdits.h"
#include "documents/LijstRapport.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/report/DataSourcePipeline.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/NumEdit.h"

namespace orv {

namespace {

using namespace lijstrapport;
using db::FieldKind;

// Pipeline names shared by the layouts and the constructor, which registers pipelines under them.
const QString Pijp = QStringLiteral("ppDBPipelineFacturen");
const QString PijpTotalen = QStringLiteral("ppDBPipelineTotalen");
const QString Bedragformaat = QStringLiteral("##,###,##0.00");
// Name of the status field in the detail band; the constructor hooks onGetText to this name so the
// raw KodeVerwerking value prints as the text JournaalStatusTekst gives.
const QString StatusTekst = QStringLiteral("ppDBTextKodeVerwerking");

// The columns of the list: left edge and width.
struct Kolom {
    // Left edge and width in the same units as every other position in the layout.
    double x, w;
};
// Columns run left to right without overlap, e.g. KolDebiteur covers 2 to 14 and KolNaam starts at
// 15.
constexpr Kolom KolDebiteur{2, 12}, KolNaam{15, 40}, KolFactuur{56, 16}, KolDatum{75, 17}, KolBedrag{93, 24},
    KolValuta{120, 10}, KolStatus{131, 49};

// Takes the component by value so it can wrap a freshly built tekst(...) and hand back the
// right-aligned copy.
report::Component rechts(report::Component c)
{
    c.alignment = report::Alignment::Right;
    return c;
}

// One line "Totaal" with amount and currency for every currency.
report::ReportLayout totalenLayout()
{
    // Detail band of the totals subreport, one line per row of PijpTotalen, so one line per
    // currency.
    report::ReportLayout l;
    l.name = QStringLiteral("ppSubReportTotalen");
    l.pipeline = PijpTotalen;
    l.detail.height = 4.5;
    l.detail.items = {tekst(QStringLiteral("Totaal"), KolDebiteur.x, 0.25, 30, true),
                      veld(PijpTotalen, QStringLiteral("Totaal"), KolBedrag.x, 0.25, KolBedrag.w, Bedragformaat,
                           report::Alignment::Right),
                      veld(PijpTotalen, QStringLiteral("Valuta"), KolValuta.x, 0.25, KolValuta.w)};
    // Item 0 is already bold through tekst's last argument; item 1 is the amount field, made bold
    // to match.
    l.detail.items[1].font.bold = true;
    return l;
}

report::ReportLayout journaalLayout()
{
    // basisLayout supplies the common page frame; the rest of this function adds the ranges, the
    // column headers, the detail band and the totals.
    report::ReportLayout l =
        basisLayout(QStringLiteral("ppReportJournaalFacturen"), QStringLiteral("Journaal facturen"), Pijp);
    auto &kop = l.pageHeader;
    // Adds one range line of four texts. The two named labels start empty and
    // PrintJournaalFacturen fills them by name before each print.
    const auto bereik = [&kop](const QString &titel, const QString &van, const QString &tm, double y) {
        kop.items.push_back(tekst(titel, 2, y, 20));
        kop.items.push_back(genoemd(tekst({}, 22, y, 16), van));
        kop.items.push_back(tekst(QStringLiteral("t/m"), 40, y, 8));
        kop.items.push_back(genoemd(tekst({}, 48, y, 16), tm));
    };
    bereik(QStringLiteral("Debiteur:"), QStringLiteral("ppLabelDebVan"), QStringLiteral("ppLabelDebTm"), 17);
    bereik(QStringLiteral("Factuur:"), QStringLiteral("ppLabelFacVan"), QStringLiteral("ppLabelFacTm"), 21.5);
    const double y = 27;
    // The "Debiteur" header spans the number and name columns: from 2 to 15 + 40 = 55, a width of
    // 53.
    kop.items.push_back(tekst(QStringLiteral("Debiteur"), KolDebiteur.x, y, KolNaam.x + KolNaam.w - KolDebiteur.x, true));
    kop.items.push_back(rechts(tekst(QStringLiteral("Factuur"), KolFactuur.x, y, KolFactuur.w, true)));
    kop.items.push_back(tekst(QStringLiteral("Datum"), KolDatum.x, y, KolDatum.w, true));
    kop.items.push_back(rechts(tekst(QStringLiteral("Bedrag"), KolBedrag.x, y, KolBedrag.w, true)));
    kop.items.push_back(tekst(QStringLiteral("Valuta"), KolValuta.x, y, KolValuta.w, true));
    kop.items.push_back(tekst(QStringLiteral("Status"), KolStatus.x, y, KolStatus.w, true));
    kop.items.push_back(lijn(31.5));
    // The header band is 32 high, so the rule drawn at 31.5 still falls inside it.
    kop.height = 32;

    l.detail.height = 4.5;
    // Items are matched to query columns by field name, so calcNaam and lookupValutaTekst must
    // exist in factuurVelden.
    l.detail.items = {
        veld(Pijp, QStringLiteral("Debiteurennummer"), KolDebiteur.x, 0.25, KolDebiteur.w, {}, report::Alignment::Right),
        veld(Pijp, QStringLiteral("calcNaam"), KolNaam.x, 0.25, KolNaam.w),
        veld(Pijp, QStringLiteral("Factuur"), KolFactuur.x, 0.25, KolFactuur.w, {}, report::Alignment::Right),
        veld(Pijp, QStringLiteral("Datum"), KolDatum.x, 0.25, KolDatum.w, QStringLiteral("dd/mm/yyyy")),
        veld(Pijp, QStringLiteral("ValutaFactuurbedrag"), KolBedrag.x, 0.25, KolBedrag.w, Bedragformaat,
             report::Alignment::Right),
        veld(Pijp, QStringLiteral("lookupValutaTekst"), KolValuta.x, 0.25, KolValuta.w),
        genoemd(veld(Pijp, QStringLiteral("KodeVerwerking"), KolStatus.x, 0.25, KolStatus.w), StatusTekst)};

    // The totals are a child subreport in the summary band, printed once after all invoices and
    // below the rule at 0.5.
    report::Component totalen;
    totalen.type = report::ComponentType::SubReport;
    totalen.name = QStringLiteral("ppSubReportTotalen");
    totalen.mode = report::SubReportMode::Child;
    totalen.y = 1.5;
    totalen.width = Breedte;
    totalen.height = 4.5;
    totalen.report.push_back(totalenLayout());
    l.summary.height = 6;
    l.summary.items = {lijn(0.5), totalen};
    return l;
}

// The stored columns of the invoice, the debtor's four and the two not stored.
std::vector<db::FieldDef> factuurVelden(db::Dataset *valutas)
{
    // Field definitions of the journal query, all read-only because the journal never writes back.
    std::vector<db::FieldDef> velden;
    for (db::FieldDef d : schema::veldDeclaraties(*schema::tabel(QStringLiteral("FactuurFacturen")))) {
        // Columns that are not stored in FactuurFacturen are left out; the only non-stored fields
        // added are the two below.
        if (!d.isStored())
            continue;
        d.readOnly = true;
        velden.push_back(std::move(d));
    }
    for (const auto &[naam, grootte] : {std::pair{"Naam", 40}, {"Postcode", 11}, {"Voorletters", 20}, {"Voorvoegsels", 10}})
        velden.push_back({.name = QString::fromLatin1(naam), .kind = FieldKind::Text, .size = grootte, .readOnly = true});
    // Shows OmschrijvingVerkort of the row in `valutas` whose Valutakode equals the invoice's
    // Valutakode.
    velden.push_back({.name = QStringLiteral("lookupValutaTekst"), .kind = FieldKind::Text, .size = 5, .readOnly = true,
                      .keyFields = QStringLiteral("Valutakode"), .lookupDataset = valutas,
                      .lookupKeyFields = QStringLiteral("Valutakode"),
                      .lookupResultField = QStringLiteral("OmschrijvingVerkort")});
    // Filled per record by QueryFacturenCalcFields from Naam, Voorletters and Voorvoegsels.
    velden.push_back({.name = QStringLiteral("calcNaam"), .kind = FieldKind::Text, .size = 50, .readOnly = true,
                      .calculated = true});
    return velden;
}

} // namespace

// m_rapport is built in the initializer list from journaalLayout, so the pipelines below can be
// added to its engine right away.
TTbsPrintenJournaalFacturen::TTbsPrintenJournaalFacturen(TStandJet &standJet, TStandFac &standFac, QWidget *parent)
    : TTabSheetForm(parent)
    , m_totalenData(std::make_unique<db::MemDataset>())
    , m_rapport(std::make_unique<report::Report>(journaalLayout()))
{
    setObjectName(QStringLiteral("TbsPrintenJournaalFacturen"));

    QueryFacturen = new db::Query(this);
    QueryFacturen->setObjectName(QStringLiteral("QueryFacturen"));
    QueryFacturen->setDatabase(standJet.DAODatabaseHelvora);
    // Starting SQL from the default parameters; PrintJournaalFacturen sets it again through
    // ZetJournaalQuery before every run.
    QueryFacturen->setSql(JournaalFacturenSql(parameters));
    QueryFacturen->setFieldDefs(factuurVelden(standFac.TableFVal));
    QueryFacturen->onCalcFields.add(this, [this](db::Dataset &d) { QueryFacturenCalcFields(d); });
    DataSourceFacturen = new db::DataSource(QueryFacturen, this);
    DataSourceFacturen->setObjectName(QStringLiteral("DataSourceFacturen"));

    m_totalenData->setObjectName(QStringLiteral("MemDataTotalen"));
    m_totalenData->setFieldDefs({{.name = QStringLiteral("Valuta"), .kind = FieldKind::Text, .size = 11},
                                 {.name = QStringLiteral("Totaal"), .kind = FieldKind::Float}});
    // m_totalenBron points into m_totalenData; both are owned here, not by the Qt parent.
    m_totalenBron = std::make_unique<db::DataSource>(m_totalenData.get());

    using M = report::Pipeline::Mode;
    // The invoices and the totals are walked row by row; the administration pipeline reads only
    // the current record of DataSourceACtr.
    const std::tuple<QString, db::DataSource *, M> bronnen[] = {
        {Pijp, DataSourceFacturen, M::Traversing},
        {PijpTotalen, m_totalenBron.get(), M::Traversing},
        {PijpAdministratie(), standJet.DataSourceACtr, M::SingleRecord}};
    for (const auto &[naam, bron, soort] : bronnen) {
        // Each pipeline is owned by m_pipelines; the engine receives only a raw pointer to it.
        m_pipelines.push_back(std::make_unique<report::DataSourcePipeline>(naam, bron, soort));
        m_rapport->engine().addPipeline(m_pipelines.back().get());
    }
    m_rapport->engine().onGetText(StatusTekst, [](QString &tekst) { tekst = JournaalStatusTekst(tekst); });

    GroupBoxParameters = new QGroupBox(QStringLiteral("Parameters"), this);
    GroupBoxParameters->setObjectName(QStringLiteral("GroupBoxParameters"));
    QWidget *p = GroupBoxParameters;
    // The defaults cover every debtor (0 to 999999) and every invoice (0 to 99999999).
    RzButtonEditDebVan = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebVan"), QStringLiteral("0"), p);
    RzButtonEditDebTm = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebTm"), QStringLiteral("999999"), p);
    RzNumericEditFacVan = maakOrderBereikEdit(QStringLiteral("RzNumericEditFacVan"), QStringLiteral("0"), p);
    RzNumericEditFacTm = maakOrderBereikEdit(QStringLiteral("RzNumericEditFacTm"), QStringLiteral("99999999"), p);
    JvDateEditFactuurdatumVan = maakDatumEdit(QStringLiteral("JvDateEditFactuurdatumVan"), p);
    JvDateEditFactuurdatumTm = maakDatumEdit(QStringLiteral("JvDateEditFactuurdatumTm"), p);
    CheckBoxAlleenNieuw = new QCheckBox(QStringLiteral("Alleen nieuwe facturen"), p);
    CheckBoxAlleenNieuw->setObjectName(QStringLiteral("CheckBoxAlleenNieuw"));
    CheckBoxAlleenNieuw->setChecked(true);

    auto *rooster = new QGridLayout(GroupBoxParameters);
    bereikRij(rooster, 0, QStringLiteral("Debiteur:"), RzButtonEditDebVan, RzButtonEditDebTm);
    bereikRij(rooster, 1, QStringLiteral("Factuur:"), RzNumericEditFacVan, RzNumericEditFacTm);
    bereikRij(rooster, 2, QStringLiteral("Factuurdatum:"), JvDateEditFactuurdatumVan, JvDateEditFactuurdatumTm);
    rooster->addWidget(CheckBoxAlleenNieuw, 3, 1, 1, 3);
    rooster->setColumnStretch(4, 1);

    // maakVolgordeGroep also sets KnoppenVolgorde, whose checked id becomes Volgorde in invoer().
    RadioGroupVolgorde = maakVolgordeGroep(JournaalVolgorden(), KnoppenVolgorde, this);
    SpdButtonStart = maakKnop(QStringLiteral("SpdButtonStart"), QStringLiteral("&Overzicht starten"), this);
    auto *boven = new QHBoxLayout;
    boven->addWidget(GroupBoxParameters, 1);
    boven->addWidget(RadioGroupVolgorde);
    auto *geheel = new QVBoxLayout(this);
    geheel->addLayout(boven);
    geheel->addLayout(midden(SpdButtonStart));
    geheel->addStretch();
    // The click runs through ui::guarded, which wraps the handler.
    connect(SpdButtonStart, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdButtonStartClick(); }));

    // FormCreate: from the start of the invoicing year to today.
    JvDateEditFactuurdatumVan->setDate(BegindatumFactuurjaar(standFac));
    JvDateEditFactuurdatumTm->setDate(QDate::currentDate());
}

TTbsPrintenJournaalFacturen::~TTbsPrintenJournaalFacturen()
{
    // FormClose
    QueryFacturen->close();
    m_totalenData->close();
}

JournaalInvoer TTbsPrintenJournaalFacturen::invoer() const
{
    // Raw texts and dates only; LeesJournaalSelectie checks and converts them and returns the
    // error text when they do not parse.
    return {.DebVan = RzButtonEditDebVan->text(),
            .DebTm = RzButtonEditDebTm->text(),
            .FacVan = RzNumericEditFacVan->text(),
            .FacTm = RzNumericEditFacTm->text(),
            .DatumVan = JvDateEditFactuurdatumVan->date(),
            .DatumTm = JvDateEditFactuurdatumTm->date(),
            .AlleenNieuw = CheckBoxAlleenNieuw->isChecked(),
            .Volgorde = KnoppenVolgorde->checkedId()};
}

void TTbsPrintenJournaalFacturen::SpdButtonStartClick()
{
    // Disabled for the whole run; the scope guard enables it again on every exit, the early return
    // included.
    SpdButtonStart->setEnabled(false);
    const auto weerAan = qScopeGuard([this] { SpdButtonStart->setEnabled(true); });
    const GelezenJournaalSelectie gelezen = LeesJournaalSelectie(invoer());
    // On bad input only the message is shown, and parameters keeps the last valid selection.
    if (!gelezen.selectie) {
        ToonInformatie(gelezen.fout);
        return;
    }
    parameters = *gelezen.selectie;
    // Lets the disabled button repaint before the query runs, while still ignoring clicks and
    // keystrokes.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!PrintJournaalFacturen())
        ToonInformatie(QStringLiteral("Er zijn geen gegevens aanwezig"));
}

void TTbsPrintenJournaalFacturen::QueryFacturenCalcFields(db::Dataset &d)
{
    d.fieldByName(QStringLiteral("calcNaam"))
        .setAsString(calcNaam(d.fieldByName(QStringLiteral("Naam")).asString(),
                              d.fieldByName(QStringLiteral("Voorletters")).asString(),
                              d.fieldByName(QStringLiteral("Voorvoegsels")).asString()));
}

bool TTbsPrintenJournaalFacturen::PrintJournaalFacturen()
{
    // Reset first, so a run that finds nothing leaves Closed and no totals instead of those of the
    // previous run.
    m_uitkomst = report::Report::Outcome::Closed;
    m_totalen.clear();
    ZetJournaalQuery(*QueryFacturen, parameters);
    QueryFacturen->open();
    // Nothing is printed; SpdButtonStartClick then reports that there is no data.
    if (QueryFacturen->isEmpty())
        return false;

    // The totals are computed over the open query, then the totals dataset is reopened empty and
    // gets one row per currency.
    m_totalen = JournaalTotalenPerValuta(*QueryFacturen);
    db::MemDataset &t = *m_totalenData;
    t.close();
    t.open();
    for (const Valutatotaal &v : m_totalen) {
        t.append();
        t.fieldByName(QStringLiteral("Valuta")).setAsString(v.Valuta);
        t.fieldByName(QStringLiteral("Totaal")).setAsMoney(v.Totaal);
        t.post();
    }
    // Moves the totals dataset back to its first row, which the traversing totals pipeline starts
    // from.
    t.first();

    ZetRapportPrinter(*m_rapport);
    // The ranges are integers in JournaalSelectie and print as plain numbers; a label the layout
    // lacks is skipped.
    const std::pair<const char *, int> bereik[] = {{"ppLabelDebVan", parameters.DebVan},
                                                   {"ppLabelDebTm", parameters.DebTm},
                                                   {"ppLabelFacVan", parameters.FacVan},
                                                   {"ppLabelFacTm", parameters.FacTm}};
    for (const auto &[naam, waarde] : bereik)
        if (report::Component *c = m_rapport->layout().findComponent(QString::fromLatin1(naam)))
            c->text = QString::number(waarde);
    m_uitkomst = m_rapport->print(parentWidget() ? parentWidget() : this);
    // A failed print is told and logged, yet the result stays true because invoices were selected.
    if (m_uitkomst == report::Report::Outcome::Failed)
        ToonInformatieEnLog(QStringLiteral("Het journaal facturen kon niet geprint worden: ") + m_rapport->lastError());
    return true;
}

} // namespace orv
