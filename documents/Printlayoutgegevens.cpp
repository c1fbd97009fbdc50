/*
 * Builds, for each of the four document kinds the layout designer knows, a Printlayoutgegevens
 * that holds freshly made print data, the pipelines the print declares for them, an open function
 * and a detail hook. Each open function looks up the lowest document number of its table and opens
 * the print's own selection query for that single number, so the designer shows real data of one
 * document. RegistreerPrintlayoutgegevens hands a maker per kind to RegistreerRapportgegevens, and
 * VerwijderPrintlayoutgegevens registers empty makers under the same names. The makers hold the
 * two stand objects by reference, so those must outlive the registration.
 */
#include "documents/Printlayoutgegevens.h"

#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/DataPrintenOrderbevestigingen.h"
#include "documents/DataPrintenPakbonnen.h"
#include "documents/DataPrintenPakbonregels.h"
#include "documents/FrmPrtPakEtiket.h"
#include "documents/TbsPrintenFacturen.h"
#include "documents/TbsPrintenOrderbevestigingen.h"
#include "documents/TbsPrintenPakbonnen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/DataSourcePipeline.h"

namespace orv {

// m_data is declared and initialised before m_pipelines, because the pipeline sources in bronnen
// point into the print data this vector now owns.
Printlayoutgegevens::Printlayoutgegevens(std::vector<std::unique_ptr<QObject>> data, const Pipelinebronnen &bronnen,
                                         std::function<bool()> open, std::function<void()> voorDetail)
    : m_data(std::move(data))
    , m_pipelines(MaakPipelines(bronnen))
    , m_open(std::move(open))
    , m_voorDetail(std::move(voorDetail))
{
}

Printlayoutgegevens::~Printlayoutgegevens() = default;

std::vector<report::Pipeline *> Printlayoutgegevens::pipelines() const
{
    // The pointers stay owned by this object and are valid only while it lives.
    std::vector<report::Pipeline *> lijst;
    for (const auto &p : m_pipelines)
        lijst.push_back(p.get());
    return lijst;
}

bool Printlayoutgegevens::openEerste()
{
    // Without an open function nothing is opened and the result is false.
    return m_open && m_open();
}

void Printlayoutgegevens::voorDetail()
{
    if (m_voorDetail)
        m_voorDetail();
}

namespace {

// The lowest number of a table's documents; 0 when it has none.
qint64 eerste(TStandJet &jet, const char *sql)
{
    // MIN over an empty table yields NULL, which toLongLong turns into 0, so 0 means the table has
    // no document.
    return jet.DAODatabaseHelvora->scalar(QString::fromLatin1(sql)).toLongLong();
}

// Opens the query of a print's selection on its first row; false when empty.
bool openSelectie(db::Query &query, const QStringList &sql)
{
    // Closing first lets the same query be reopened with new SQL on every call.
    query.close();
    query.setSql(sql);
    query.open();
    query.first();
    return !query.isEmpty();
}

std::unique_ptr<Rapportgegevens> factuur(TStandJet &jet, TStandFac &fac)
{
    // The raw pointer is taken before the unique_ptr moves into data; moving the unique_ptr leaves
    // the object in place, so the lambdas can keep using f.
    auto facturen = std::make_unique<TDataPrintenFacturen>(jet, fac);
    TDataPrintenFacturen *f = facturen.get();
    const Pipelinebronnen bronnen = TTbsPrintenFacturen::Pipelines(*f);
    std::vector<std::unique_ptr<QObject>> data;
    data.push_back(std::move(facturen));
    return std::make_unique<Printlayoutgegevens>(
        std::move(data), bronnen,
        [f, &jet] {
            FactuurPrintParameters p;
            // DebTm 999999 lets any debtor through, and setting FacVan and FacTm to the same
            // number narrows the selection to that one invoice.
            p.DebTm = 999999;
            p.FacVan = p.FacTm = eerste(jet, "SELECT MIN(Factuur) FROM FactuurFacturen");
            p.FactuurUitgesteld = true;
            // The check on FacVan short-circuits: with no invoices, the query is left untouched
            // and the result is false.
            return p.FacVan > 0 && openSelectie(*f->QueryFacturen, TTbsPrintenFacturen::SelectieSql(p));
        },
        [f] { f->OpenDetails(); });
}

// Print data that reach their debtor through invoice print data of their own.
template <class Data>
std::unique_ptr<Rapportgegevens> metFacturen(TStandJet &jet, TStandFac &fac, Pipelinebronnen (*pipelines)(Data &),
                                             std::function<bool(Data &)> open)
{
    auto facturen = std::make_unique<TDataPrintenFacturen>(jet, fac);
    // The own print data are built over the invoice print data and keep referring to them, so both
    // are stored in data and live as long as the pipelines.
    auto eigen = std::make_unique<Data>(jet, fac, *facturen);
    Data *d = eigen.get();
    const Pipelinebronnen bronnen = pipelines(*d);
    std::vector<std::unique_ptr<QObject>> data;
    data.push_back(std::move(eigen));
    data.push_back(std::move(facturen));
    return std::make_unique<Printlayoutgegevens>(
        std::move(data), bronnen, [d, open = std::move(open)] { return open(*d); }, [d] { d->OpenDetails(); });
}

std::unique_ptr<Rapportgegevens> orderbevestiging(TStandJet &jet, TStandFac &fac)
{
    return metFacturen<TDataPrintenOrderbevestigingen>(
        jet, fac, &TTbsPrintenOrderbevestigingen::Pipelines, [&jet](TDataPrintenOrderbevestigingen &o) {
            OrderbevestigingParameters p;
            p.DebTm = 999999;
            // Order is bracketed because it is a reserved word in SQL.
            p.OrdVan = p.OrdTm = eerste(jet, "SELECT MIN([Order]) FROM FactuurOrders");
            return p.OrdVan > 0 && openSelectie(*o.QueryOrders, TTbsPrintenOrderbevestigingen::SelectieSql(p));
        });
}

std::unique_ptr<Rapportgegevens> pakbon(TStandJet &jet, TStandFac &fac)
{
    return metFacturen<TDataPrintenPakbonnen>(
        jet, fac, &TTbsPrintenPakbonnen::Pipelines, [&jet](TDataPrintenPakbonnen &p) {
            PakbonPrintParameters s;
            s.PakVan = s.PakTm = eerste(jet, "SELECT MIN(Pakbon) FROM FactuurPakbonnen");
            s.AlleenNieuw = false;
            return s.PakVan > 0 && openSelectie(*p.QueryPakbonnen, TTbsPrintenPakbonnen::SelectieSql(s));
        });
}

std::unique_ptr<Rapportgegevens> pakbonetiket(TStandJet &jet, TStandFac &fac)
{
    auto etiketten = std::make_unique<TDataPrintenPakbonregels>(jet, fac);
    TDataPrintenPakbonregels *e = etiketten.get();
    // The packing slip lines come from a separate query made for e, which the open function
    // refills for each call.
    db::Query *regels = TDataPrintenPakbonregels::MaakPakbonregelsQuery(jet, fac, e);
    const Pipelinebronnen bronnen = TFrmPrtPakEtiket::Pipelines(*e);
    std::vector<std::unique_ptr<QObject>> data;
    data.push_back(std::move(etiketten));
    return std::make_unique<Printlayoutgegevens>(std::move(data), bronnen, [e, regels, &jet] {
        // The labels of the first packing slip, as its viewer gives them.
        const qint64 pakbon = eerste(jet, "SELECT MIN(Pakbon) FROM FactuurPakbonnen");
        if (pakbon <= 0)
            return false;
        // The query is closed after VulPakbonregels has read it, so the outcome rests on
        // HeeftRegels of e; this kind passes no detail hook.
        regels->close();
        regels->paramByName(QStringLiteral("ParPakbon")).setAsInteger(pakbon);
        regels->open();
        e->VulPakbonregels(*regels);
        regels->close();
        return e->HeeftRegels();
    });
}

// Soorten and the makers array are paired by index, so a new kind needs an entry in both at the
// same position.
const char *const Soorten[] = {"Factuur", "Orderbevestiging", "Pakbon", "Etiket pakbonregel"};

} // namespace

void RegistreerPrintlayoutgegevens(TStandJet &standJet, TStandFac &standFac)
{
    using Maker = std::unique_ptr<Rapportgegevens> (*)(TStandJet &, TStandFac &);
    const Maker makers[] = {factuur, orderbevestiging, pakbon, pakbonetiket};
    for (std::size_t i = 0; i < std::size(Soorten); ++i) {
        const Maker maker = makers[i];
        RegistreerRapportgegevens(QString::fromLatin1(Soorten[i]),
                                  [maker, &standJet, &standFac] { return maker(standJet, standFac); });
    }
}

void VerwijderPrintlayoutgegevens()
{
    // Registering an empty function under each name takes the kinds away; the names come from the
    // same array as in registration, so both stay in step.
    for (const char *soort : Soorten)
        RegistreerRapportgegevens(QString::fromLatin1(soort), {});
}

} // namespace orv
