/*
 * Sets up the datasets the invoice print reads: the selected invoices and, per invoice, its lines,
 * its debtor and the order of its first line. Each query's fields are the table's stored columns,
 * made read-only, plus calculated fields that the CalcFields handlers fill from the factuurvelden
 * functions. Details come one of two ways. OpenDetails reopens the three parameter queries for the
 * current invoice. LeesSelectiedetails reads the details of every listed invoice into three
 * Detailvenster objects at once, and ToonSelectiedetails then points them at the current invoice.
 * One instance can be registered process-wide through ZetDataPrintenFacturen.
 */
#include "documents/DataPrintenFacturen.h"

#include <algorithm>

#include "data/Schema.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/Detailvenster.h"
#include "documents/FactuurRapportVelden.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/PreparedStatement.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace orv {

namespace {

using db::FieldKind;
using namespace factuurvelden;

// A single process-wide pointer, null until ZetDataPrintenFacturen sets it. The destructor clears
// it only while it still points at the object being destroyed, so a newer registration outlives an
// older object.
TDataPrintenFacturen *&instantie()
{
    static TDataPrintenFacturen *data = nullptr;
    return data;
}

const QString Bedragformaat = QStringLiteral("##,###,##0.00");

// The stored fields of a table as the print reads them (read-only), with
// the given display formats.
std::vector<db::FieldDef> tabelVelden(const QString &tabel, std::initializer_list<std::pair<const char *, const char *>> formaten = {})
{
    std::vector<db::FieldDef> velden;
    for (db::FieldDef d : schema::veldDeclaraties(*schema::tabel(tabel))) {
        // Fields the schema marks as not stored are skipped, so only real columns of the table
        // reach the query.
        if (!d.isStored())
            continue;
        d.readOnly = true;
        for (const auto &[veld, formaat] : formaten)
            if (d.name == QLatin1String(veld))
                d.displayFormat = QString::fromLatin1(formaat);
        // A Float field whose name starts with Valuta gets the amount format even when the list
        // gave it another; other fields keep what the list gave them.
        if (d.kind == FieldKind::Float && d.name.startsWith(QLatin1String("Valuta")))
            d.displayFormat = Bedragformaat;
        velden.push_back(std::move(d));
    }
    return velden;
}

db::FieldDef berekend(const QString &naam, FieldKind soort, int grootte = 0, const QString &formaat = {})
{
    // Every calculated field is both read-only and marked calculated, which is what the CalcFields
    // handlers fill.
    return {.name = naam, .kind = soort, .size = grootte, .displayFormat = formaat, .readOnly = true,
            .calculated = true};
}

db::FieldDef berekend(const char *naam, FieldKind soort, int grootte = 0, const QString &formaat = {})
{
    return berekend(QString::fromLatin1(naam), soort, grootte, formaat);
}

QString genummerd(const char *naam, int n)
{
    // Appends the number without padding: genummerd("calcVoetTekst", 3) gives calcVoetTekst3.
    return QString::fromLatin1(naam) + QString::number(n);
}

// The rows under the lines the fields offer: net, invoice discount, freight
// and order costs; and a VAT row per VAT code.
constexpr int VoetRegels = 4;
constexpr int VoetBTWRegels = 5;

db::FieldDef opzoek(const char *naam, FieldKind soort, int grootte, const char *sleutel, db::Dataset *bron,
                    const char *bronSleutel, const char *resultaat, const QString &formaat = {})
{
    // A read-only lookup field: sleutel names the field of this row, while bronSleutel and
    // resultaat name the key and result fields of bron.
    return {.name = QString::fromLatin1(naam), .kind = soort, .size = grootte, .displayFormat = formaat,
            .readOnly = true, .keyFields = QString::fromLatin1(sleutel), .lookupDataset = bron,
            .lookupKeyFields = QString::fromLatin1(bronSleutel), .lookupResultField = QString::fromLatin1(resultaat)};
}

db::Query *maakQuery(const char *naam, QObject *ouder, db::Database *database)
{
    auto *q = new db::Query(ouder);
    q->setObjectName(QString::fromLatin1(naam));
    q->setDatabase(database);
    return q;
}

db::DataSource *maakBron(const char *naam, db::Query *query, QObject *ouder)
{
    auto *bron = new db::DataSource(query, ouder);
    bron->setObjectName(QString::fromLatin1(naam));
    bron->setAutoEdit(false);
    return bron;
}

Money geld(const db::Dataset &d, const QString &veld)
{
    return d.fieldByName(veld).asMoney();
}

QString tekst(const db::Dataset &d, const QString &veld)
{
    return d.fieldByName(veld).asString();
}

bool heeftRecord(const db::Dataset *d)
{
    // Accepts null, so a pointer that is not set counts as having no record.
    return d && d->isActive() && !d->isEmpty();
}

Adres adres(const db::Dataset &d, const QString &achtervoegsel, bool metLand = true)
{
    // Reads Adres, Postcode, Plaats and Land with the suffix appended, so "2" gives Adres2. With
    // metLand false, Land is not read and stays empty.
    return {tekst(d, QStringLiteral("Adres") + achtervoegsel), tekst(d, QStringLiteral("Postcode") + achtervoegsel),
            tekst(d, QStringLiteral("Plaats") + achtervoegsel),
            metLand ? tekst(d, QStringLiteral("Land") + achtervoegsel) : QString()};
}

} // namespace

TDataPrintenFacturen *DataPrintenFacturen()
{
    // Null until ZetDataPrintenFacturen has registered an instance, and again after that instance
    // is destroyed.
    return instantie();
}

void ZetDataPrintenFacturen(TDataPrintenFacturen *data)
{
    instantie() = data;
}

QStringList TDataPrintenFacturen::StandaardFacturenSql()
{
    // The four Debiteuren columns of the join are added to the field list by hand in the
    // constructor, matching this select.
    return {QStringLiteral("SELECT FactuurFacturen.*, Debiteuren.Naam, Debiteuren.Postcode, "
                           "Debiteuren.UitgesteldFactureren, Debiteuren.RouteVolgnummer"),
            QStringLiteral("FROM FactuurFacturen LEFT JOIN Debiteuren ON FactuurFacturen.Debiteurennummer=Debiteuren.Nummer"),
            QStringLiteral("ORDER BY FactuurFacturen.Factuur;")};
}

TDataPrintenFacturen::TDataPrintenFacturen(TStandJet &standJet, TStandFac &standFac, QObject *parent)
    : QObject(parent), m_standJet(standJet), m_standFac(standFac)
{
    setObjectName(QStringLiteral("DataPrintenFacturen"));
    // All queries and detail windows run on the ledger module's database.
    db::Database *database = standJet.DAODatabaseHelvora;

    QueryFacturen = maakQuery("QueryFacturen", this, database);
    QueryFacturen->setSql(StandaardFacturenSql());
    // Display formats for the key and date columns; the Valuta amounts get theirs in tabelVelden.
    std::vector<db::FieldDef> facturen = tabelVelden(
        QStringLiteral("FactuurFacturen"),
        {{"Factuur", "#######0"}, {"Debiteurennummer", "#####0"}, {"Datum", "dd/mm/yyyy"}});
    // Field definitions for the joined debtor columns, in the order the select names them.
    facturen.push_back({.name = QStringLiteral("Naam"), .kind = FieldKind::Text, .size = 40, .readOnly = true});
    facturen.push_back({.name = QStringLiteral("Postcode"), .kind = FieldKind::Text, .size = 11, .readOnly = true});
    facturen.push_back({.name = QStringLiteral("UitgesteldFactureren"), .kind = FieldKind::Boolean, .readOnly = true});
    facturen.push_back({.name = QStringLiteral("RouteVolgnummer"), .kind = FieldKind::SmallInt, .readOnly = true});
    // Shows the short description from StandFac's currency table for this invoice's Valutakode.
    facturen.push_back(opzoek("lookupValutaTekst", FieldKind::Text, 5, "Valutakode", standFac.TableFVal, "Valutakode",
                              "OmschrijvingVerkort"));
    // Filled per VAT code by QueryFacturenCalcFields, and cleared where no percentage results.
    for (const char *veld : {"calcPercentageBTW01", "calcPercentageBTW02", "calcPercentageBTW03", "calcPercentageBTW04",
                             "calcPercentageBTW05"})
        facturen.push_back(berekend(veld, FieldKind::Float, 0, QStringLiteral("#0.00")));
    facturen.push_back(berekend("calcBedragHeel", FieldKind::Text, 10));
    facturen.push_back(berekend("calcBedragDecimalen", FieldKind::Text, 4));
    facturen.push_back(berekend("calcBedragEuro", FieldKind::Float, 0, Bedragformaat));
    facturen.push_back(berekend("calcBedragBTW", FieldKind::Float, 0, Bedragformaat));
    facturen.push_back(berekend("calcFactuurDF", FieldKind::Text, 30));
    facturen.push_back(berekend("calcRekeningnummer1", FieldKind::Float));
    facturen.push_back(berekend("calcRekeningnummer2", FieldKind::Float));
    facturen.push_back(berekend("calcRekeningbedrag1", FieldKind::Float, 0, Bedragformaat));
    facturen.push_back(berekend("calcRekeningbedrag2", FieldKind::Float, 0, Bedragformaat));
    facturen.push_back(berekend("calcFactuurkodeTekst", FieldKind::Text, 100));
    facturen.push_back(berekend("calcTekstBTWVerlegd", FieldKind::Text, 20));
    facturen.push_back(berekend("calcTekstGRekening", FieldKind::Text, 50));
    facturen.push_back(berekend("calcTekstFactuur", FieldKind::Text, 25));
    for (const char *veld : {"calcTekstFactuurOmschr1", "calcTekstFactuurOmschr2", "calcTekstFactuurOmschr3"})
        facturen.push_back(berekend(veld, FieldKind::Text, 100));
    facturen.push_back(berekend("calcSubtotaalExclVO", FieldKind::Float, 0, Bedragformaat));
    // The figures under the lines as printed (factuurvoet): the rows of
    // net, invoice discount, freight and order costs without gaps, in the
    // last of the four slots (two rows fill slots 3 and 4); the VAT per code
    // from the first VAT slot on; the total.
    for (int n = 1; n <= VoetRegels; ++n) {
        facturen.push_back(berekend(genummerd("calcVoetTekst", n), FieldKind::Text, 40));
        facturen.push_back(berekend(genummerd("calcVoetBedrag", n), FieldKind::Float, 0, Bedragformaat));
    }
    for (int n = 1; n <= VoetBTWRegels; ++n) {
        facturen.push_back(berekend(genummerd("calcVoetBTWBasis", n), FieldKind::Float, 0, Bedragformaat));
        facturen.push_back(berekend(genummerd("calcVoetBTWPercentage", n), FieldKind::Float, 0, QStringLiteral("#0.00")));
        facturen.push_back(berekend(genummerd("calcVoetBTWBedrag", n), FieldKind::Float, 0, Bedragformaat));
    }
    // The heading above the VAT rows, empty when there is none.
    for (const char *veld : {"calcVoetBTWKopBasis", "calcVoetBTWKopPercentage", "calcVoetBTWKopBedrag"})
        facturen.push_back(berekend(veld, FieldKind::Text, 20));
    facturen.push_back(berekend("calcVoetTotaal", FieldKind::Float, 0, Bedragformaat));
    QueryFacturen->setFieldDefs(facturen);
    // Every row of QueryFacturen gets its calculated fields from QueryFacturenCalcFields.
    QueryFacturen->onCalcFields.add(this, [this](db::Dataset &d) { QueryFacturenCalcFields(d); });

    QueryFactuurregels = maakQuery("QueryFactuurregels", this, database);
    QueryFactuurregels->setSql({QStringLiteral("SELECT * FROM FactuurFactuurregels WHERE Factuur=:ParFactuur"),
                                QStringLiteral("ORDER BY Regelnummer;")});
    std::vector<db::FieldDef> regels = tabelVelden(QStringLiteral("FactuurFactuurregels"),
                                                   {{"Stukprijs", "##,###,##0.00"}, {"Regeltotaal", "##,###,##0.00"}});
    regels.push_back(opzoek("lookupArtikelNaam", FieldKind::Text, 50, "Artikelnummer", standFac.TableFArt,
                            "Artikelnummer", "Naam"));
    regels.push_back(opzoek("lookupArtikelEenheid", FieldKind::Text, 25, "Artikelnummer", standFac.TableFArt,
                            "Artikelnummer", "Eenheid"));
    regels.push_back(opzoek("lookupOrderdatum", FieldKind::DateTime, 0, "Order", standFac.TableFOrd, "Order", "Datum",
                            QStringLiteral("dd/mm/yyyy")));
    regels.push_back(berekend("calcArtikelnummer", FieldKind::Text, 14));
    regels.push_back(berekend("calcAantal", FieldKind::Float));
    regels.push_back(berekend("calcMaatBerekend", FieldKind::Float));
    QueryFactuurregels->setFieldDefs(regels);
    QueryFactuurregels->onCalcFields.add(this, [this](db::Dataset &d) { QueryFactuurregelsCalcFields(d); });
    // A second source of invoice lines, built with the same field definitions, for reading the
    // lines of a whole selection. Its query gets the same calc handler, so both sources print the
    // same figures.
    m_regels = std::make_unique<Detailvenster>(QStringLiteral("DBPipelineFactuurregels"), database, regels,
                                               QStringLiteral("FactuurFactuurregels"), QStringLiteral("Factuur"),
                                               QStringLiteral("Regelnummer"));
    m_regels->query().onCalcFields.add(this, [this](db::Dataset &d) { QueryFactuurregelsCalcFields(d); });

    QueryDebiteur = maakQuery("QueryDebiteur", this, database);
    QueryDebiteur->setSql({QStringLiteral("SELECT * FROM Debiteuren WHERE Nummer=:ParDebiteur;")});
    std::vector<db::FieldDef> debiteur = tabelVelden(QStringLiteral("Debiteuren"));
    debiteur.push_back(berekend("calcNaam", FieldKind::Text, 40));
    debiteur.push_back(berekend("calcNaamF", FieldKind::Text, 100));
    for (const char *veld : {"calcAdresF12", "calcAdresF21"})
        debiteur.push_back(berekend(veld, FieldKind::Text, 40));
    for (const char *veld : {"calcPostcodeF12", "calcPostcodeF21"})
        debiteur.push_back(berekend(veld, FieldKind::Text, 11));
    for (const char *veld : {"calcPlaatsF12", "calcPlaatsF21", "calcLand12", "calcLand21"})
        debiteur.push_back(berekend(veld, FieldKind::Text, 40));
    debiteur.push_back(berekend("calcBankrekening", FieldKind::Float));
    debiteur.push_back(berekend("calcAutomatischeIncasso", FieldKind::Text, 50));
    QueryDebiteur->setFieldDefs(debiteur);
    QueryDebiteur->onCalcFields.add(this, [this](db::Dataset &d) { QueryDebiteurCalcFields(d); });
    // The debtor and order windows are in single-record mode; the lines window is not, since an
    // invoice has many lines.
    m_debiteuren = std::make_unique<Detailvenster>(QStringLiteral("DBPipelineDebiteur"), database, debiteur,
                                                   QStringLiteral("Debiteuren"), QStringLiteral("Nummer"), QString(),
                                                   report::Pipeline::Mode::SingleRecord);
    m_debiteuren->query().onCalcFields.add(this, [this](db::Dataset &d) { QueryDebiteurCalcFields(d); });

    QueryFactuurOrder = maakQuery("QueryFactuurOrder", this, database);
    QueryFactuurOrder->setSql({QStringLiteral("SELECT * FROM FactuurOrders WHERE [Order]=:ParOrder;")});
    std::vector<db::FieldDef> order = tabelVelden(QStringLiteral("FactuurOrders"));
    order.push_back(berekend("calcAfleverAdres", FieldKind::Text, 40));
    order.push_back(berekend("calcAfleverPostcode", FieldKind::Text, 11));
    order.push_back(berekend("calcAfleverPlaats", FieldKind::Text, 40));
    QueryFactuurOrder->setFieldDefs(order);
    // The order's delivery address falls back on the debtor's addresses, so the handler reads the
    // debtor query. Without a debtor record it passes null and the fallbacks stay empty.
    QueryFactuurOrder->onCalcFields.add(this, [this](db::Dataset &d) {
        QueryFactuurOrderCalcFields(d, heeftRecord(QueryDebiteur) ? QueryDebiteur : nullptr);
    });
    m_orders = std::make_unique<Detailvenster>(QStringLiteral("DBPipelineFactuurOrder"), database, order,
                                               QStringLiteral("FactuurOrders"), QStringLiteral("Order"), QString(),
                                               report::Pipeline::Mode::SingleRecord);
    // Here the fallback comes from the debtor window's query rather than from QueryDebiteur.
    m_orders->query().onCalcFields.add(this, [this](db::Dataset &d) {
        QueryFactuurOrderCalcFields(d, m_debiteuren->heeftRecord() ? &m_debiteuren->query() : nullptr);
    });

    QueryFacturenPerEmail = maakQuery("QueryFacturenPerEmail", this, database);

    DataSourceFacturen = maakBron("DataSourceFacturen", QueryFacturen, this);
    DataSourceFactuurregels = maakBron("DataSourceFactuurregels", QueryFactuurregels, this);
    DataSourceDebiteur = maakBron("DataSourceDebiteur", QueryDebiteur, this);
    DataSourceFactuurOrder = maakBron("DataSourceFactuurOrder", QueryFactuurOrder, this);
}

TDataPrintenFacturen::~TDataPrintenFacturen()
{
    if (instantie() == this)
        instantie() = nullptr;
}

FactuurInstellingen TDataPrintenFacturen::btwInstellingen() const
{
    // Fields of a missing control record keep the defaults of FactuurInstellingen.
    FactuurInstellingen s;
    // ArtikelenInclusiefBTW and the VAT codes of freight, order costs and invoice discount come
    // from StandFac's control record; the percentages come from StandJet's.
    const db::Table *fctr = m_standFac.TableFCtr;
    if (heeftRecord(fctr)) {
        s.artikelenInclusiefBTW = fctr->fieldByName(QStringLiteral("ArtikelenInclusiefBTW")).asBoolean();
        s.vrachtkostenBTWKode = int(fctr->fieldByName(QStringLiteral("VrachtkostenBTWKode")).asInteger());
        s.orderkostenBTWKode = int(fctr->fieldByName(QStringLiteral("OrderkostenBTWKode")).asInteger());
        s.factuurkortingBTWKode = int(fctr->fieldByName(QStringLiteral("FactuurkortingBTWKode")).asInteger());
    }
    const db::Table *actr = m_standJet.TableACtr;
    if (heeftRecord(actr))
        for (int n = 1; n <= HoogsteBTWKode; ++n)
            s.percentageBTW[std::size_t(n)] = geld(*actr, genummerd("PercentageBTW0", n));
    return s;
}

FactuurBTWBerekening TDataPrintenFacturen::btwBerekening(qint64 factuur, const Factuurtotalen &opgeslagen) const
{
    std::optional<FactuurBTWBerekening> record;
    db::Database *database = m_standJet.DAODatabaseHelvora;
    // With no connected database, or when the read throws a db::Error, the calculation gets no
    // record. It then works from the settings and the invoice's stored VAT amounts.
    if (database && database->isConnected()) {
        try {
            record = LeesFactuurBTWBerekening(*database, factuur);
        } catch (const db::Error &) {
            // Unreadable: as an invoice without a record.
        }
    }
    return BTWBerekeningVanFactuur(record, btwInstellingen(), opgeslagen.valutaBTWBedrag);
}

Factuurinstellingen TDataPrintenFacturen::instellingen() const
{
    Factuurinstellingen s;
    const db::Table *ctr = m_standFac.TableFCtr;
    // Without a control record every setting keeps its default.
    if (!heeftRecord(ctr))
        return s;
    s.nRekening = ctr->fieldByName(QStringLiteral("NRekening")).asFloat();
    s.gRekening = ctr->fieldByName(QStringLiteral("GRekening")).asFloat();
    s.giban = tekst(*ctr, QStringLiteral("GIBAN"));
    s.factuurkodeTekst0 = tekst(*ctr, QStringLiteral("FactuurkodeTekst0"));
    s.factuurkodeTekst1 = tekst(*ctr, QStringLiteral("FactuurkodeTekst1"));
    s.tekstDebet = tekst(*ctr, QStringLiteral("TekstDebetfactuur"));
    s.tekstCredit = tekst(*ctr, QStringLiteral("TekstCreditfactuur"));
    // Fields TekstDebetfactuurOmschr1 to 3 go to indices 0 to 2, and likewise for credit.
    for (int i = 0; i < 3; ++i) {
        s.debetOmschr[size_t(i)] = tekst(*ctr, QStringLiteral("TekstDebetfactuurOmschr%1").arg(i + 1));
        s.creditOmschr[size_t(i)] = tekst(*ctr, QStringLiteral("TekstCreditfactuurOmschr%1").arg(i + 1));
    }
    return s;
}

// Rebuilds the stored totals of the invoice row and turns them, with the header figures and the
// VAT calculation, into a Factuurtotaal. The VAT percentages and the footer are filled from that.
// The remaining fields come from the invoice amount, the account settings and the title texts.
void TDataPrintenFacturen::QueryFacturenCalcFields(db::Dataset &d)
{
    const Money bedrag = geld(d, QStringLiteral("ValutaFactuurbedrag"));
    Factuurtotalen opgeslagen;
    opgeslagen.valutaSubtotaal = geld(d, QStringLiteral("ValutaSubtotaal"));
    // VAT bases run from code 0 and amounts from code 1; code 0 has a basis but no VAT amount.
    for (int n = 0; n <= HoogsteBTWKode; ++n)
        opgeslagen.valutaBTWBasis[std::size_t(n)] = geld(d, genummerd("ValutaBTWBasis", n));
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        opgeslagen.valutaBTWBedrag[std::size_t(n)] = geld(d, genummerd("ValutaBTWBedrag", n));
    opgeslagen.factuurkortingBedrag = geld(d, QStringLiteral("FactuurkortingBedrag"));
    opgeslagen.valutaFactuurbedrag = bedrag;
    const Factuurkop kop{geld(d, QStringLiteral("FactuurkortingPercentage")), geld(d, QStringLiteral("ValutaVrachtkosten")),
                         geld(d, QStringLiteral("ValutaOrderkosten"))};
    const Factuurtotaal totaal =
        factuurtotaal(opgeslagen, kop,
                      btwBerekening(d.fieldByName(QStringLiteral("Factuur")).asInteger(), opgeslagen));
    for (int n = 1; n <= HoogsteBTWKode; ++n) {
        const auto i = std::size_t(n);
        db::Field &veld = d.fieldByName(genummerd("calcPercentageBTW0", n));
        // When btwPercentage yields no value the field is cleared, so nothing prints for that
        // code.
        if (auto p = btwPercentage(totaal.btwBasis[i], totaal.btwPercentage[i]))
            veld.setAsMoney(*p);
        else
            veld.clear();
    }
    zetVoet(d, factuurvoet(totaal));

    // The invoice amount is split into its whole and decimal parts as text, each printed in its
    // own field.
    const BedragDelen delen = bedragDelen(bedrag);
    d.fieldByName(QStringLiteral("calcBedragHeel")).setAsString(delen.heel);
    d.fieldByName(QStringLiteral("calcBedragDecimalen")).setAsString(delen.decimalen);
    d.fieldByName(QStringLiteral("calcBedragEuro")).setAsMoney(bedragEuro(bedrag));
    Money btw;
    // The sum of the stored VAT amounts ValutaBTWBedrag1 to ValutaBTWBedrag5.
    for (int n = 1; n <= 5; ++n)
        btw += geld(d, QStringLiteral("ValutaBTWBedrag%1").arg(n));
    d.fieldByName(QStringLiteral("calcBedragBTW")).setAsMoney(btw);
    // Built from the debtor number and the invoice number.
    d.fieldByName(QStringLiteral("calcFactuurDF"))
        .setAsString(factuurDF(d.fieldByName(QStringLiteral("Debiteurennummer")).asInteger(),
                               d.fieldByName(QStringLiteral("Factuur")).asInteger()));

    const Factuurinstellingen s = instellingen();
    const Rekeningen r = rekeningen(bedrag, d.fieldByName(QStringLiteral("Factuurkode")).asInteger(),
                                    geld(d, QStringLiteral("GBasisbedrag")), geld(d, QStringLiteral("GPercentage")), s);
    d.fieldByName(QStringLiteral("calcRekeningnummer1")).setAsFloat(r.rekeningnummer1);
    d.fieldByName(QStringLiteral("calcRekeningnummer2")).setAsFloat(r.rekeningnummer2);
    d.fieldByName(QStringLiteral("calcRekeningbedrag1")).setAsMoney(r.bedrag1);
    d.fieldByName(QStringLiteral("calcRekeningbedrag2")).setAsMoney(r.bedrag2);
    d.fieldByName(QStringLiteral("calcFactuurkodeTekst")).setAsString(r.factuurkodeTekst);
    d.fieldByName(QStringLiteral("calcTekstBTWVerlegd")).setAsString(r.btwVerlegd);
    d.fieldByName(QStringLiteral("calcTekstGRekening")).setAsString(r.tekstGRekening);

    // The title and three description lines follow from the invoice amount and the control
    // record's debit and credit texts.
    const Titel t = titel(bedrag, s);
    d.fieldByName(QStringLiteral("calcTekstFactuur")).setAsString(t.titel);
    for (int i = 0; i < 3; ++i)
        d.fieldByName(QStringLiteral("calcTekstFactuurOmschr%1").arg(i + 1)).setAsString(t.omschrijving[size_t(i)]);
    // Example: subtotal 120,00 with freight 15,00 and order costs 5,00 gives 100,00.
    d.fieldByName(QStringLiteral("calcSubtotaalExclVO"))
        .setAsMoney(geld(d, QStringLiteral("ValutaSubtotaal")) - geld(d, QStringLiteral("ValutaVrachtkosten")) -
                    geld(d, QStringLiteral("ValutaOrderkosten")));
}

void TDataPrintenFacturen::zetVoet(db::Dataset &d, const Factuurvoet &voet)
{
    // The rows take the last slots, so that they end right above the VAT
    // rows whatever their number; the slots before them are left empty.
    const std::size_t eerste = std::size_t(VoetRegels) - std::min(voet.regels.size(), std::size_t(VoetRegels));
    // Example: two rows give eerste 2, so slots 1 and 2 are cleared and slots 3 and 4 hold the
    // rows. More than four rows give eerste 0, and only the first four are shown.
    for (std::size_t i = 0; i < std::size_t(VoetRegels); ++i) {
        db::Field &tekst = d.fieldByName(genummerd("calcVoetTekst", int(i) + 1));
        db::Field &bedrag = d.fieldByName(genummerd("calcVoetBedrag", int(i) + 1));
        if (i >= eerste) {
            tekst.setAsString(voet.regels[i - eerste].tekst);
            bedrag.setAsMoney(voet.regels[i - eerste].bedrag);
        } else {
            tekst.clear();
            bedrag.clear();
        }
    }
    for (std::size_t i = 0; i < std::size_t(VoetBTWRegels); ++i) {
        db::Field &basis = d.fieldByName(genummerd("calcVoetBTWBasis", int(i) + 1));
        db::Field &percentage = d.fieldByName(genummerd("calcVoetBTWPercentage", int(i) + 1));
        db::Field &btw = d.fieldByName(genummerd("calcVoetBTWBedrag", int(i) + 1));
        // VAT rows fill from the first slot. Slots past the number of rows are cleared, and rows
        // past the fifth are not shown.
        if (i < voet.btw.size()) {
            basis.setAsMoney(voet.btw[i].basis);
            percentage.setAsMoney(voet.btw[i].percentage);
            btw.setAsMoney(voet.btw[i].bedrag);
        } else {
            basis.clear();
            percentage.clear();
            btw.clear();
        }
    }
    // The three headings are set only when there is at least one VAT row, and emptied otherwise.
    const bool kop = !voet.btw.empty();
    for (const auto &[veld, tekst] : {std::pair{"calcVoetBTWKopBasis", "Basis BTW"}, std::pair{"calcVoetBTWKopPercentage", "BTW %"},
                                      std::pair{"calcVoetBTWKopBedrag", "BTW Bedrag"}})
        d.fieldByName(QString::fromLatin1(veld)).setAsString(kop ? QString::fromLatin1(tekst) : QString());
    d.fieldByName(QStringLiteral("calcVoetTotaal")).setAsMoney(voet.totaal);
}

void TDataPrintenFacturen::QueryFactuurregelsCalcFields(db::Dataset &d)
{
    // Each line field is derived from the row's own columns only; the unit price goes to
    // regelAantal along with the quantity.
    d.fieldByName(QStringLiteral("calcArtikelnummer"))
        .setAsString(regelArtikelnummer(tekst(d, QStringLiteral("Artikelnummer"))));
    d.fieldByName(QStringLiteral("calcAantal"))
        .setAsMoney(regelAantal(geld(d, QStringLiteral("Aantal")), geld(d, QStringLiteral("Stukprijs"))));
    d.fieldByName(QStringLiteral("calcMaatBerekend"))
        .setAsMoney(regelMaatBerekend(geld(d, QStringLiteral("MaatBerekend"))));
}

void TDataPrintenFacturen::QueryDebiteurCalcFields(db::Dataset &d)
{
    Debiteur deb;
    deb.voorletters = tekst(d, QStringLiteral("Voorletters"));
    deb.voorvoegsels = tekst(d, QStringLiteral("Voorvoegsels"));
    deb.naam = tekst(d, QStringLiteral("Naam"));
    deb.factuurNaam = tekst(d, QStringLiteral("FactuurNaam"));
    deb.factuurAdres = tekst(d, QStringLiteral("FactuurAdres"));
    deb.factuurPostcode = tekst(d, QStringLiteral("FactuurPostcode"));
    deb.factuurPlaats = tekst(d, QStringLiteral("FactuurPlaats"));
    // The main address block has no suffix and the second uses suffix 2; both include the country.
    deb.adres1 = adres(d, {});
    deb.adres2 = adres(d, QStringLiteral("2"));
    // Account numbers and the payment code pass as read; debiteurVelden decides the printed
    // account and the direct debit text.
    deb.bankrekening = d.fieldByName(QStringLiteral("Bankrekening")).asFloat();
    deb.postbankrekening = d.fieldByName(QStringLiteral("Postbankrekening")).asFloat();
    deb.betaalkode = d.fieldByName(QStringLiteral("Betaalkode")).asInteger();
    const DebiteurVelden v = debiteurVelden(deb);
    d.fieldByName(QStringLiteral("calcNaam")).setAsString(v.naam);
    d.fieldByName(QStringLiteral("calcNaamF")).setAsString(v.naamF);
    // The blocks f12 and f21 go to the fields ending in 12 and 21 respectively.
    for (const auto &[blok, nummer] : {std::pair{&v.f12, QStringLiteral("12")}, std::pair{&v.f21, QStringLiteral("21")}}) {
        d.fieldByName(QStringLiteral("calcAdresF") + nummer).setAsString(blok->adres);
        d.fieldByName(QStringLiteral("calcPostcodeF") + nummer).setAsString(blok->postcode);
        d.fieldByName(QStringLiteral("calcPlaatsF") + nummer).setAsString(blok->plaats);
        d.fieldByName(QStringLiteral("calcLand") + nummer).setAsString(blok->land);
    }
    d.fieldByName(QStringLiteral("calcBankrekening")).setAsFloat(v.bankrekening);
    d.fieldByName(QStringLiteral("calcAutomatischeIncasso")).setAsString(v.automatischeIncasso);
}

void TDataPrintenFacturen::QueryFactuurOrderCalcFields(db::Dataset &d, const db::Dataset *debiteur)
{
    Adres adres1, adres2;
    if (debiteur) {
        // The country is read for none of the three addresses, since the delivery fields have no
        // country.
        adres1 = adres(*debiteur, {}, false);
        adres2 = adres(*debiteur, QStringLiteral("2"), false);
    }
    // afleverAdres gets the order's own address first, then the debtor's two.
    const Adres aflever = afleverAdres(adres(d, {}, false), adres1, adres2);
    d.fieldByName(QStringLiteral("calcAfleverAdres")).setAsString(aflever.adres);
    d.fieldByName(QStringLiteral("calcAfleverPostcode")).setAsString(aflever.postcode);
    d.fieldByName(QStringLiteral("calcAfleverPlaats")).setAsString(aflever.plaats);
}

void TDataPrintenFacturen::OpenDetails()
{
    if (!heeftRecord(QueryFacturen))
        return;
    const qint64 factuur = QueryFacturen->fieldByName(QStringLiteral("Factuur")).asInteger();
    const qint64 debiteur = QueryFacturen->fieldByName(QStringLiteral("Debiteurennummer")).asInteger();
    // Nothing is reopened when the lines already belong to this invoice and the debtor query holds
    // this debtor. The order needs no check, as it follows from those same lines.
    if (QueryFactuurregels->isActive() &&
        QueryFactuurregels->paramByName(QStringLiteral("ParFactuur")).value().toLongLong() == factuur &&
        heeftRecord(QueryDebiteur) && QueryDebiteur->fieldByName(QStringLiteral("Nummer")).asInteger() == debiteur)
        return;

    QueryFactuurregels->close();
    QueryFactuurregels->paramByName(QStringLiteral("ParFactuur")).setAsInteger(factuur);
    QueryFactuurregels->open();
    qint64 order = 0;
    // The order is that of the first line, in line-number order, whose Order is not 0. With none,
    // the order query opens with 0.
    for (QueryFactuurregels->first(); !QueryFactuurregels->eof(); QueryFactuurregels->next()) {
        order = QueryFactuurregels->fieldByName(QStringLiteral("Order")).asInteger();
        if (order != 0)
            break;
    }
    // Rewinds the lines so the print starts at the first one.
    QueryFactuurregels->first();

    // The debtor opens before the order, whose calculated fields read QueryDebiteur's address.
    QueryDebiteur->close();
    QueryDebiteur->paramByName(QStringLiteral("ParDebiteur")).setAsInteger(debiteur);
    QueryDebiteur->open();

    QueryFactuurOrder->close();
    QueryFactuurOrder->paramByName(QStringLiteral("ParOrder")).setAsInteger(order);
    QueryFactuurOrder->open();
}

void TDataPrintenFacturen::LeesSelectiedetails()
{
    m_eersteOrder.clear();
    // Keys of all invoices in QueryFacturen, read once for the whole selection.
    const std::vector<qint64> facturen = Detailvenster::Sleutels(*QueryFacturen, QStringLiteral("Factuur"));
    // The lines window reads the lines of every selected invoice, and the debtor window every
    // debtor number in the list.
    m_regels->lees(facturen);
    m_debiteuren->lees(Detailvenster::Sleutels(*QueryFacturen, QStringLiteral("Debiteurennummer")));
    // Per invoice the order of its first line that names one; 0 without.
    std::vector<qint64> orders;
    // orders is built in the same sequence as facturen, one entry per invoice, with 0 where no
    // line names an order.
    for (qint64 factuur : facturen) {
        qint64 order = 0;
        // waarden gives the Order values of that invoice's lines as read by the lines window.
        for (const QVariant &o : m_regels->waarden(factuur, QStringLiteral("Order"))) {
            order = o.toLongLong();
            if (order != 0)
                break;
        }
        // Kept so ToonSelectiedetails can find each invoice's order without reading the lines
        // again.
        m_eersteOrder.insert(factuur, order);
        orders.push_back(order);
    }
    m_orders->lees(orders);
}

void TDataPrintenFacturen::ToonSelectiedetails()
{
    if (!heeftRecord(QueryFacturen))
        return;
    const qint64 factuur = QueryFacturen->fieldByName(QStringLiteral("Factuur")).asInteger();
    m_regels->toon(factuur);
    // The order's delivery address falls back on the debtor's: shown after it.
    m_debiteuren->toon(QueryFacturen->fieldByName(QStringLiteral("Debiteurennummer")).asInteger());
    // An invoice missing from the map gives 0.
    m_orders->toon(m_eersteOrder.value(factuur));
}

std::vector<report::Pipeline *> TDataPrintenFacturen::Selectiepipelines() const
{
    return {m_regels.get(), m_debiteuren.get(), m_orders.get()};
}

void TDataPrintenFacturen::SluitSelectiedetails()
{
    // Closes all three windows and forgets the first orders, so a later ToonSelectiedetails shows
    // order 0 until LeesSelectiedetails runs again.
    for (Detailvenster *v : {m_regels.get(), m_debiteuren.get(), m_orders.get()})
        v->sluit();
    m_eersteOrder.clear();
}

// The window is created in the constructor and lives as long as this object, so the reference
// holds for that time.
Detailvenster &TDataPrintenFacturen::Debiteurvenster() const
{
    return *m_debiteuren;
}

void TDataPrintenFacturen::SluitQueries()
{
    // Only QueryFacturen, QueryFactuurregels and QueryDebiteur are closed here, each only when
    // open; the selection windows are closed after them.
    for (db::Query *q : {QueryFacturen, QueryFactuurregels, QueryDebiteur})
        if (q->isActive())
            q->close();
    SluitSelectiedetails();
}

} // namespace orv
