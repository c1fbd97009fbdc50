/*
 * Builds the data behind the debtor labels: a query over Debiteuren, whose fields are the debtors
 * table's stored columns plus read-only calculated ones, and three report pipelines over it and
 * the two control records. The constructor wires everything together. open() re-runs the query for
 * a number range. The query's calc-fields hook runs berekenVelden(), which fills the calculated
 * fields through the debiteuretiket functions. koppel() hands the pipelines to a report, and the
 * process-wide instance is reached through DataPrintenDebiteuren() once ZetDataPrintenDebiteuren()
 * has stored it.
 */
#include "masterdata/DataPrintenDebiteuren.h"

#include "data/StandFac.h"
#include "data/StandJet.h"
#include "masterdata/DebiteurEtiket.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/DataSourcePipeline.h"
#include "platform/report/Report.h"

namespace orv {

namespace {

// Null until ZetDataPrintenDebiteuren() stores an instance, and reset by that instance's
// destructor, so DataPrintenDebiteuren() can return null.
TDataPrintenDebiteuren *g_instantie = nullptr;

// A column the query computes rather than reads: read-only and calculated, with size 0 unless a
// text width is given.
db::FieldDef berekend(const char *naam, db::FieldKind soort, int grootte = 0)
{
    return {.name = QString::fromLatin1(naam), .kind = soort, .size = grootte, .readOnly = true, .calculated = true};
}

} // namespace

TDataPrintenDebiteuren *DataPrintenDebiteuren()
{
    return g_instantie;
}

void ZetDataPrintenDebiteuren(TDataPrintenDebiteuren *instantie)
{
    g_instantie = instantie;
}

TDataPrintenDebiteuren::TDataPrintenDebiteuren(TStandJet &standJet, TStandFac &standFac, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DataPrintenDebiteuren"));
    QueryDebiteuren = new db::Query(this);
    QueryDebiteuren->setObjectName(QStringLiteral("QueryDebiteuren"));
    QueryDebiteuren->setDatabase(standJet.DAODatabaseHelvora);
    // Both bounds are inclusive; open() binds ParDebVan and ParDebTm.
    QueryDebiteuren->setSql({QStringLiteral("SELECT *"), QStringLiteral("FROM Debiteuren"),
                             QStringLiteral("WHERE Nummer>=:ParDebVan AND"), QStringLiteral("  Nummer<=:ParDebTm"),
                             QStringLiteral("ORDER BY Nummer")});
    // The stored columns as the debtors' cursor declares them, then the
    // composed ones.
    std::vector<db::FieldDef> velden;
    // Every column berekenVelden() reads by name (Voorletters, FactuurAdres, Adres2, Land2,
    // Bankrekening, ...) must be among these stored columns, and every name it writes among the
    // calculated ones added below.
    for (db::FieldDef def : standJet.TableADeb->fieldDefs()) {
        if (!def.isStored())
            continue;
        def.readOnly = true;
        velden.push_back(def);
    }
    velden.push_back(berekend("calcNaam", db::FieldKind::Text, 40));
    velden.push_back(berekend("calcNaamF", db::FieldKind::Text, 100));
    // Adds the same four address fields twice: calcAdresF12, calcPostcodeF12, calcPlaatsF12 and
    // calcLand12, then the set ending in 21. The sizes 40, 11, 40 and 40 belong to the fields, not
    // to the suffixes.
    for (const char *volgorde : {"12", "21"}) {
        const QString v = QString::fromLatin1(volgorde);
        for (const auto &[naam, grootte] : {std::pair{"calcAdresF", 40}, std::pair{"calcPostcodeF", 11},
                                            std::pair{"calcPlaatsF", 40}, std::pair{"calcLand", 40}})
            velden.push_back({.name = QString::fromLatin1(naam) + v, .kind = db::FieldKind::Text, .size = grootte,
                              .readOnly = true, .calculated = true});
    }
    velden.push_back(berekend("calcBankrekening", db::FieldKind::Float));
    QueryDebiteuren->setFieldDefs(std::move(velden));
    QueryDebiteuren->onCalcFields.add(this, [this](db::Dataset &) { berekenVelden(); });
    DataSourceDebiteuren = new db::DataSource(QueryDebiteuren, this);

    // The debtors pipeline walks every row. The two control pipelines read a single record from
    // the data sources of standJet and standFac.
    m_debiteuren = std::make_unique<report::DataSourcePipeline>(QStringLiteral("DBPipelineDebiteuren"), DataSourceDebiteuren);
    m_controlebestand = std::make_unique<report::DataSourcePipeline>(
        QStringLiteral("DBPipelineControlebestand"), standJet.DataSourceACtr, report::Pipeline::Mode::SingleRecord);
    m_factuurControlebestand = std::make_unique<report::DataSourcePipeline>(
        QStringLiteral("DBPipelineFactuurControlebestand"), standFac.DataSourceFCtr, report::Pipeline::Mode::SingleRecord);
}

// Clears the global only if it still points here, so destroying an instance that was already
// replaced leaves the current one reachable.
TDataPrintenDebiteuren::~TDataPrintenDebiteuren()
{
    if (g_instantie == this)
        g_instantie = nullptr;
}

void TDataPrintenDebiteuren::open(int van, int tm)
{
    // Closing first lets the new bounds take effect when the query reopens. With van greater than
    // tm the range is empty, and so is the query.
    QueryDebiteuren->close();
    QueryDebiteuren->paramByName(QStringLiteral("ParDebVan")).setAsInteger(van);
    QueryDebiteuren->paramByName(QStringLiteral("ParDebTm")).setAsInteger(tm);
    QueryDebiteuren->open();
}

void TDataPrintenDebiteuren::koppel(report::Report &rapport)
{
    // The engine gets raw pointers while this object keeps ownership, so it must outlive every
    // report it was coupled to.
    for (report::Pipeline *p : pipelines())
        rapport.engine().addPipeline(p);
}

std::vector<report::Pipeline *> TDataPrintenDebiteuren::pipelines() const
{
    return {m_debiteuren.get(), m_controlebestand.get(), m_factuurControlebestand.get()};
}

void TDataPrintenDebiteuren::berekenVelden()
{
    db::Query &q = *QueryDebiteuren;
    const auto tekst = [&q](const QString &naam) { return q.fieldByName(naam).asString(); };
    const auto zet = [&q](const QString &naam, const QString &waarde) { q.fieldByName(naam).setAsString(waarde); };
    // calcNaam is composed first because calcNaamF falls back to it when FactuurNaam is empty.
    const QString naam = debiteuretiket::naam(tekst(QStringLiteral("Voorletters")), tekst(QStringLiteral("Voorvoegsels")),
                                              tekst(QStringLiteral("Naam")));
    zet(QStringLiteral("calcNaam"), naam);
    zet(QStringLiteral("calcNaamF"), debiteuretiket::naamFactuur(tekst(QStringLiteral("FactuurNaam")), naam));
    // Reads the columns voor + Adres/Postcode/Plaats + na. An empty land name leaves the country
    // empty instead of reading a column.
    const auto adres = [&tekst](const QString &voor, const QString &na, const QString &land) {
        return debiteuretiket::Adres{tekst(voor + QStringLiteral("Adres") + na), tekst(voor + QStringLiteral("Postcode") + na),
                                     tekst(voor + QStringLiteral("Plaats") + na), land.isEmpty() ? QString() : tekst(land)};
    };
    // The invoice address (no country), address 1 (Adres ... Land) and address 2 (Adres2 ...
    // Land2). For example, with FactuurAdres and Adres2 empty and Adres filled, both the 12 and
    // the 21 set get address 1.
    const debiteuretiket::Adressen a =
        debiteuretiket::adressen(adres(QStringLiteral("Factuur"), {}, {}), adres({}, {}, QStringLiteral("Land")),
                                 adres({}, QStringLiteral("2"), QStringLiteral("Land2")));
    for (const auto &[achter, deel] : {std::pair{QStringLiteral("12"), a.f12}, std::pair{QStringLiteral("21"), a.f21}}) {
        zet(QStringLiteral("calcAdresF") + achter, deel.adres);
        zet(QStringLiteral("calcPostcodeF") + achter, deel.postcode);
        zet(QStringLiteral("calcPlaatsF") + achter, deel.plaats);
        zet(QStringLiteral("calcLand") + achter, deel.land);
    }
    // Bankrekening is used unless it is 0; then Postbankrekening is used.
    q.fieldByName(QStringLiteral("calcBankrekening"))
        .setAsFloat(debiteuretiket::bankrekening(q.fieldByName(QStringLiteral("Bankrekening")).asFloat(),
                                                 q.fieldByName(QStringLiteral("Postbankrekening")).asFloat()));
}

} // namespace orv
