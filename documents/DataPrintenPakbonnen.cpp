/*
 * Builds the packing slip report's queries and keeps their calculated fields filled: the slip
 * totals, printable line quantities and the order's delivery address. For one slip, OpenDetails()
 * reopens the lines, then the invoice data's debtor query, then the order, whose address falls
 * back on that debtor. For a whole selection, LeesSelectiedetails() reads lines, debtors, orders
 * and per-slip totals at once into Detailvensters and a hash. ToonSelectiedetails() moves them to
 * the current slip, and SluitSelectiedetails() drops them, so the totals go back to one query per
 * slip. The instance is reached through one function-local pointer that start-up sets.
 */
#include "documents/DataPrintenPakbonnen.h"

#include "data/Schema.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/Detailvenster.h"
#include "documents/FactuurRapportVelden.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace orv {

namespace {

using db::FieldKind;
using namespace factuurvelden;

// Returned by reference so ZetDataPrintenPakbonnen can set it and the destructor can clear it; it
// stays nullptr until set.
TDataPrintenPakbonnen *&instantie()
{
    static TDataPrintenPakbonnen *data = nullptr;
    return data;
}

// Display format shared by every quantity calculated field declared below.
const QString Aantalformaat = QStringLiteral("##,###,##0.00");

// The stored fields of a table, read-only.
std::vector<db::FieldDef> leesVelden(const QString &tabel)
{
    std::vector<db::FieldDef> velden;
    // Each declaration is taken by value, so marking the copy read-only leaves the schema's own
    // declarations unchanged; non-stored ones are skipped.
    for (db::FieldDef d : schema::veldDeclaraties(*schema::tabel(tabel))) {
        if (!d.isStored())
            continue;
        d.readOnly = true;
        velden.push_back(std::move(d));
    }
    return velden;
}

// A read-only calculated field whose value is set only by the onCalcFields handlers installed in
// the constructor; size 0 and an empty format suit the numeric fields.
db::FieldDef calc(const char *naam, FieldKind soort, int grootte = 0, const QString &formaat = {})
{
    return {.name = QString::fromLatin1(naam), .kind = soort, .size = grootte, .displayFormat = formaat,
            .readOnly = true, .calculated = true};
}

// A read-only text lookup: the row's Artikelnummer is matched against Artikelnummer of
// `artikelen`, and the field shows that row's `resultaat` column, e.g. Naam or Eenheid.
db::FieldDef artikelLookup(const char *naam, int grootte, db::Dataset *artikelen, const char *resultaat)
{
    return {.name = QString::fromLatin1(naam), .kind = FieldKind::Text, .size = grootte, .readOnly = true,
            .keyFields = QStringLiteral("Artikelnummer"), .lookupDataset = artikelen,
            .lookupKeyFields = QStringLiteral("Artikelnummer"), .lookupResultField = QString::fromLatin1(resultaat)};
}

// Creates a named query on `database` with `ouder` as its parent; the SQL is set only when a
// non-empty list is given.
db::Query *query(const char *naam, QObject *ouder, db::Database *database, const QStringList &sql = {})
{
    auto *q = new db::Query(ouder);
    q->setObjectName(QString::fromLatin1(naam));
    q->setDatabase(database);
    if (!sql.isEmpty())
        q->setSql(sql);
    return q;
}

db::DataSource *bron(const char *naam, db::Query *q, QObject *ouder)
{
    auto *b = new db::DataSource(q, ouder);
    b->setObjectName(QString::fromLatin1(naam));
    b->setAutoEdit(false);
    return b;
}

// False for a null, closed or empty dataset, so the invoice data's debtor query can be tested
// before its fields are read.
bool heeftRecord(const db::Dataset *d)
{
    return d && d->isActive() && !d->isEmpty();
}

// Reads the address, postcode and place columns with the given suffix, e.g. "2" reads Adres2,
// Postcode2 and Plaats2; the fourth member stays default.
Adres adresVan(const db::Dataset &d, const QString &achtervoegsel)
{
    return {d.fieldByName(QStringLiteral("Adres") + achtervoegsel).asString(),
            d.fieldByName(QStringLiteral("Postcode") + achtervoegsel).asString(),
            d.fieldByName(QStringLiteral("Plaats") + achtervoegsel).asString(), {}};
}

// The four sum columns, in the index order of the std::array kept per slip in m_totalen; each has
// a calculated field named "calc" plus the name.
const char *const Totalen[] = {"TotaalBesteld", "TotaalReedsGeleverd", "TotaalLevering", "TotaalBackorder"};

} // namespace

TDataPrintenPakbonnen *DataPrintenPakbonnen()
{
    return instantie();
}

void ZetDataPrintenPakbonnen(TDataPrintenPakbonnen *data)
{
    instantie() = data;
}

TDataPrintenPakbonnen::TDataPrintenPakbonnen(TStandJet &standJet, TStandFac &standFac, TDataPrintenFacturen &facturen,
                                             QObject *parent)
    : QObject(parent), m_facturen(facturen)
{
    setObjectName(QStringLiteral("DataPrintenPakbonnen"));
    db::Database *database = standJet.DAODatabaseHelvora;

    QueryPakbonnen = query("QueryPakbonnen", this, database,
                           {QStringLiteral("SELECT * FROM FactuurPakbonnen ORDER BY Pakbon;")});
    // Beyond the stored columns of FactuurPakbonnen, five more read-only columns are declared, and
    // the four totals become calculated fields filled by QueryPakbonnenCalcFields.
    std::vector<db::FieldDef> pakbonnen = leesVelden(QStringLiteral("FactuurPakbonnen"));
    pakbonnen.push_back({.name = QStringLiteral("Naam"), .kind = FieldKind::Text, .size = 40, .readOnly = true});
    pakbonnen.push_back({.name = QStringLiteral("Postcode"), .kind = FieldKind::Text, .size = 11, .readOnly = true});
    pakbonnen.push_back({.name = QStringLiteral("UitgesteldFactureren"), .kind = FieldKind::Boolean, .readOnly = true});
    pakbonnen.push_back({.name = QStringLiteral("RouteVolgnummer"), .kind = FieldKind::SmallInt, .readOnly = true});
    pakbonnen.push_back({.name = QStringLiteral("Route"), .kind = FieldKind::SmallInt, .readOnly = true});
    for (const char *veld : {"calcTotaalBesteld", "calcTotaalReedsGeleverd", "calcTotaalLevering", "calcTotaalBackorder"})
        pakbonnen.push_back(calc(veld, FieldKind::Float, 0, Aantalformaat));
    QueryPakbonnen->setFieldDefs(pakbonnen);
    QueryPakbonnen->onCalcFields.add(this, [this](db::Dataset &d) { QueryPakbonnenCalcFields(d); });

    // Sums the quantities of one slip's lines; QueryPakbonnenCalcFields runs it per record while
    // no selection totals have been read.
    QueryPakbonRegelsTotalen =
        query("QueryPakbonRegelsTotalen", this, database,
              {QStringLiteral("SELECT SUM(AantalBesteld) AS TotaalBesteld, SUM(AantalReedsGeleverd) AS "
                              "TotaalReedsGeleverd, SUM(AantalLevering) AS TotaalLevering, SUM(AantalBackorder) AS "
                              "TotaalBackorder FROM FactuurPakbonregels WHERE Pakbon=:ParPakbon;")});

    QueryPakbonregels = query("QueryPakbonregels", this, database,
                              {QStringLiteral("SELECT * FROM FactuurPakbonregels WHERE Pakbon=:ParPakbon ORDER BY "
                                              "Regelnummer;")});
    std::vector<db::FieldDef> regels = leesVelden(QStringLiteral("FactuurPakbonregels"));
    regels.push_back(artikelLookup("lookupArtikelnaam", 50, standFac.TableFArt, "Naam"));
    regels.push_back(artikelLookup("lookupArtikelEenheid", 25, standFac.TableFArt, "Eenheid"));
    regels.push_back(calc("calcArtikelnummer", FieldKind::Text, 14));
    for (const char *veld : {"calcAantalBesteld", "calcAantalLevering", "calcMaatBerekend"})
        regels.push_back(calc(veld, FieldKind::Float, 0, Aantalformaat));
    QueryPakbonregels->setFieldDefs(regels);
    QueryPakbonregels->onCalcFields.add(this, [this](db::Dataset &d) { QueryPakbonregelsCalcFields(d); });
    // The selection's line window gets the same field declarations and calc handler as
    // QueryPakbonregels, so a selection print shows the same calculated fields.
    m_regels = std::make_unique<Detailvenster>(QStringLiteral("DBPipelinePakbonregels"), database, regels,
                                               QStringLiteral("FactuurPakbonregels"), QStringLiteral("Pakbon"),
                                               QStringLiteral("Regelnummer"));
    m_regels->query().onCalcFields.add(this, [this](db::Dataset &d) { QueryPakbonregelsCalcFields(d); });

    QueryOrder = query("QueryOrder", this, database, {QStringLiteral("SELECT * FROM FactuurOrders WHERE [Order]=:ParOrder;")});
    std::vector<db::FieldDef> order = leesVelden(QStringLiteral("FactuurOrders"));
    order.push_back(calc("calcAdres", FieldKind::Text, 40));
    order.push_back(calc("calcPostcode", FieldKind::Text, 11));
    order.push_back(calc("calcPlaats", FieldKind::Text, 40));
    QueryOrder->setFieldDefs(order);
    // The debtor is passed only when QueryDebiteur holds a record; otherwise the delivery address
    // is chosen without the debtor's addresses.
    QueryOrder->onCalcFields.add(this, [this](db::Dataset &d) {
        const db::Query *debiteur = m_facturen.QueryDebiteur;
        QueryOrderCalcFields(d, heeftRecord(debiteur) ? debiteur : nullptr);
    });
    // The order window serves one record at a time; its calc handler reads the debtor from the
    // invoice data's debtor window rather than QueryDebiteur, as the selection print shows the
    // debtor there.
    m_orders = std::make_unique<Detailvenster>(QStringLiteral("DBPipelineOrder"), database, order,
                                               QStringLiteral("FactuurOrders"), QStringLiteral("Order"), QString(),
                                               report::Pipeline::Mode::SingleRecord);
    m_orders->query().onCalcFields.add(this, [this](db::Dataset &d) {
        const Detailvenster &debiteur = m_facturen.Debiteurvenster();
        QueryOrderCalcFields(d, debiteur.heeftRecord() ? &debiteur.query() : nullptr);
    });

    DataSourcePakbonnen = bron("DataSourcePakbonnen", QueryPakbonnen, this);
    DataSourcePakbonregels = bron("DataSourcePakbonregels", QueryPakbonregels, this);
    DataSourceOrder = bron("DataSourceOrder", QueryOrder, this);
}

// Clears the program instance only when it is this object, so another instance installed meanwhile
// stays reachable.
TDataPrintenPakbonnen::~TDataPrintenPakbonnen()
{
    if (instantie() == this)
        instantie() = nullptr;
}

void TDataPrintenPakbonnen::QueryPakbonnenCalcFields(db::Dataset &d)
{
    if (m_totalenGelezen) {
        // The totals of the print's selection, read at once; a slip without
        // lines has totals of 0.
        const std::array<double, 4> totalen =
            m_totalen.value(d.fieldByName(QStringLiteral("Pakbon")).asInteger(), std::array<double, 4>{});
        for (std::size_t i = 0; i < totalen.size(); ++i)
            d.fieldByName(QStringLiteral("calc") + QString::fromLatin1(Totalen[i])).setAsFloat(totalen[i]);
        return;
    }
    // Otherwise one totals query runs per slip record. It is closed before the new parameter is
    // set and closed again afterwards. The calculated fields are only set when it returns a row.
    db::Query &t = *QueryPakbonRegelsTotalen;
    t.close();
    t.paramByName(QStringLiteral("ParPakbon")).setAsInteger(d.fieldByName(QStringLiteral("Pakbon")).asInteger());
    t.open();
    if (!t.isEmpty())
        for (const char *veld : Totalen)
            d.fieldByName(QStringLiteral("calc") + QString::fromLatin1(veld))
                .setAsFloat(t.fieldByName(QString::fromLatin1(veld)).asFloat());
    t.close();
}

void TDataPrintenPakbonnen::QueryPakbonregelsCalcFields(db::Dataset &d)
{
    // A text line, whose Artikelnummer equals ArtikelTekst, gets zero ordered and delivery
    // quantities whatever its stored amounts.
    const QString artikel = d.fieldByName(QStringLiteral("Artikelnummer")).asString();
    const bool tekst = artikel == ArtikelTekst;
    d.fieldByName(QStringLiteral("calcArtikelnummer")).setAsString(regelArtikelnummer(artikel));
    d.fieldByName(QStringLiteral("calcAantalBesteld"))
        .setAsMoney(tekst ? Money() : d.fieldByName(QStringLiteral("AantalBesteld")).asMoney());
    d.fieldByName(QStringLiteral("calcAantalLevering"))
        .setAsMoney(tekst ? Money() : d.fieldByName(QStringLiteral("AantalLevering")).asMoney());
    d.fieldByName(QStringLiteral("calcMaatBerekend"))
        .setAsMoney(regelMaatBerekend(d.fieldByName(QStringLiteral("MaatBerekend")).asMoney()));
}

void TDataPrintenPakbonnen::QueryOrderCalcFields(db::Dataset &d, const db::Dataset *debiteur)
{
    // Without a debtor both fallback addresses stay default-constructed; afleverAdres then chooses
    // from the order's own Adres, Postcode and Plaats and these two.
    Adres adres1, adres2;
    if (debiteur) {
        adres1 = adresVan(*debiteur, {});
        adres2 = adresVan(*debiteur, QStringLiteral("2"));
    }
    const Adres aflever = afleverAdres(adresVan(d, {}), adres1, adres2);
    d.fieldByName(QStringLiteral("calcAdres")).setAsString(aflever.adres);
    d.fieldByName(QStringLiteral("calcPostcode")).setAsString(aflever.postcode);
    d.fieldByName(QStringLiteral("calcPlaats")).setAsString(aflever.plaats);
}

void TDataPrintenPakbonnen::OpenDetails()
{
    // Without a current slip, e.g. for an empty selection, nothing is opened.
    if (!heeftRecord(QueryPakbonnen))
        return;
    const qint64 pakbon = QueryPakbonnen->fieldByName(QStringLiteral("Pakbon")).asInteger();
    const qint64 debiteur = QueryPakbonnen->fieldByName(QStringLiteral("Debiteurennummer")).asInteger();
    db::Query *deb = m_facturen.QueryDebiteur;
    // Nothing is reopened when the lines are open for this slip and the debtor query holds this
    // slip's debtor; the order query is neither checked nor reopened in that case.
    if (QueryPakbonregels->isActive() &&
        QueryPakbonregels->paramByName(QStringLiteral("ParPakbon")).value().toLongLong() == pakbon &&
        heeftRecord(deb) && deb->fieldByName(QStringLiteral("Nummer")).asInteger() == debiteur)
        return;

    // Each query is closed before its parameter changes, so the new value takes effect on open.
    QueryPakbonregels->close();
    QueryPakbonregels->paramByName(QStringLiteral("ParPakbon")).setAsInteger(pakbon);
    QueryPakbonregels->open();
    deb->close();
    deb->paramByName(QStringLiteral("ParDebiteur")).setAsInteger(debiteur);
    deb->open();
    // The order's delivery address falls back on the debtor's: opened after it.
    QueryOrder->close();
    QueryOrder->paramByName(QStringLiteral("ParOrder"))
        .setAsInteger(QueryPakbonnen->fieldByName(QStringLiteral("Order")).asInteger());
    QueryOrder->open();
}

void TDataPrintenPakbonnen::LeesSelectiedetails()
{
    // Any earlier selection's windows and totals are dropped first, so reading twice starts over.
    SluitSelectiedetails();
    // The same slip numbers drive both the line window and the IN list of the totals query below.
    const std::vector<qint64> pakbonnen = Detailvenster::Sleutels(*QueryPakbonnen, QStringLiteral("Pakbon"));
    m_regels->lees(pakbonnen);
    m_facturen.Debiteurvenster().lees(Detailvenster::Sleutels(*QueryPakbonnen, QStringLiteral("Debiteurennummer")));
    m_orders->lees(Detailvenster::Sleutels(*QueryPakbonnen, QStringLiteral("Order")));

    // Builds the IN list from the slip numbers, e.g. slips 12 and 15 give WHERE Pakbon IN (12,15).
    QStringList nummers;
    for (qint64 pakbon : pakbonnen)
        nummers << QString::number(pakbon);
    // An empty selection skips the totals query, which would otherwise get an empty IN list;
    // m_totalenGelezen is still set below.
    if (!nummers.isEmpty()) {
        db::Query t(QueryPakbonnen->database(),
                    {QStringLiteral("SELECT Pakbon, SUM(AantalBesteld) AS TotaalBesteld, SUM(AantalReedsGeleverd) AS "
                                    "TotaalReedsGeleverd, SUM(AantalLevering) AS TotaalLevering, SUM(AantalBackorder) "
                                    "AS TotaalBackorder FROM FactuurPakbonregels"),
                     QStringLiteral("WHERE Pakbon IN (") + nummers.join(u',') + u')',
                     QStringLiteral("GROUP BY Pakbon;")});
        // Typed as the totals of one slip read them, whatever the first sum holds.
        std::vector<db::FieldDef> velden{{.name = QStringLiteral("Pakbon"), .kind = FieldKind::Integer}};
        for (const char *veld : Totalen)
            velden.push_back({.name = QString::fromLatin1(veld), .kind = FieldKind::Float});
        t.setFieldDefs(std::move(velden));
        t.open();
        // The field is looked up once; its value is read for the current row on each pass of the
        // loop.
        db::Field &pakbon = t.fieldByName(QStringLiteral("Pakbon"));
        for (t.first(); !t.eof(); t.next()) {
            std::array<double, 4> totalen{};
            for (std::size_t i = 0; i < totalen.size(); ++i)
                totalen[i] = t.fieldByName(QString::fromLatin1(Totalen[i])).asFloat();
            // A slip without lines gets no row from GROUP BY and so no entry; the calc handler
            // then falls back on its all-zero default.
            m_totalen.insert(pakbon.asInteger(), totalen);
        }
    }
    // Set only after the hash is filled, so the calc handler switches to it once the totals are
    // complete.
    m_totalenGelezen = true;
}

void TDataPrintenPakbonnen::ToonSelectiedetails()
{
    // Without a current slip the windows stay where they were.
    if (!heeftRecord(QueryPakbonnen))
        return;
    m_regels->toon(QueryPakbonnen->fieldByName(QStringLiteral("Pakbon")).asInteger());
    // The order's delivery address falls back on the debtor's: shown after it.
    m_facturen.Debiteurvenster().toon(QueryPakbonnen->fieldByName(QStringLiteral("Debiteurennummer")).asInteger());
    m_orders->toon(QueryPakbonnen->fieldByName(QStringLiteral("Order")).asInteger());
}

std::vector<report::Pipeline *> TDataPrintenPakbonnen::Selectiepipelines() const
{
    // The first two windows are owned by this object through unique_ptr, the debtor window by the
    // invoice data.
    return {m_regels.get(), m_orders.get(), &m_facturen.Debiteurvenster()};
}

void TDataPrintenPakbonnen::SluitSelectiedetails()
{
    // The invoice data's debtor window is closed too, as the selection print fills it.
    m_regels->sluit();
    m_orders->sluit();
    m_facturen.Debiteurvenster().sluit();
    m_totalen.clear();
    // With the flag cleared, slip totals come again from the one-slip totals query.
    m_totalenGelezen = false;
}

void TDataPrintenPakbonnen::SluitQueries()
{
    // QueryPakbonRegelsTotalen is not in the list; QueryPakbonnenCalcFields closes it after each
    // use.
    for (db::Query *q : {QueryPakbonnen, QueryPakbonregels, QueryOrder, m_facturen.QueryDebiteur})
        if (q->isActive())
            q->close();
    SluitSelectiedetails();
}

} // namespace orv
