/*
 * Builds the lookup queries: a pair sorted by key and by name on Grootboekrekeningen,
 * Kostenplaatsen, Debiteuren, Crediteuren and FactuurArtikelen; for invoices and orders, a full
 * list with the debtor's name and a list for one debtor; and single lists of groups, routes and
 * turnover groups. Each query gets a data source without automatic edit, the administration's
 * database and a place in its cursor list, so it opens, closes and refreshes with the
 * administration. Debtor names reach the screen through a calculated field that calcNaam fills.
 */
#include "data/DataQueryOpzoeken.h"

#include <tuple>
#include <utility>

namespace orv {

// Set by the first instance constructed and cleared only when that one is destroyed; null while
// none exists.
TDataQueryOpzoeken *DataQueryOpzoeken = nullptr;

using db::FieldDef;
using db::FieldKind;

namespace {

FieldDef veld(const char *naam, FieldKind soort, const char *formaat = "", int breedte = 0)
{
    FieldDef d;
    d.name = QString::fromLatin1(naam);
    d.kind = soort;
    d.size = breedte;
    d.displayFormat = QString::fromLatin1(formaat);
    return d;
}

FieldDef geheel(const char *naam, const char *formaat = "")
{
    return veld(naam, FieldKind::Integer, formaat);
}

FieldDef klein(const char *naam, const char *formaat)
{
    return veld(naam, FieldKind::SmallInt, formaat);
}

FieldDef tekst(const char *naam, int breedte)
{
    return veld(naam, FieldKind::Text, "", breedte);
}

FieldDef datum(const char *naam)
{
    return veld(naam, FieldKind::DateTime, "dd/mm/yyyy");
}

// calcNaam is calculated, filled by berekenNaam rather than read from the table, and is 50 wide.
FieldDef berekendeNaam()
{
    FieldDef d = tekst("calcNaam", 50);
    d.calculated = true;
    return d;
}

// The three name fields of a debtor and the name made of them.
std::vector<FieldDef> metNaamVelden(std::vector<FieldDef> velden)
{
    // The name fields go after the ones given, matching the column order of the SELECTs below.
    velden.push_back(tekst("Naam", 40));
    velden.push_back(tekst("Voorletters", 10));
    velden.push_back(tekst("Voorvoegsels", 10));
    return velden;
}

// Fills calcNaam from the three name columns of the current row; it is attached only to queries
// that declare all four fields.
void berekenNaam(db::Dataset &ds)
{
    ds.fieldByName(QStringLiteral("calcNaam"))
        .setAsString(calcNaam(ds.fieldByName(QStringLiteral("Naam")).asString(),
                              ds.fieldByName(QStringLiteral("Voorletters")).asString(),
                              ds.fieldByName(QStringLiteral("Voorvoegsels")).asString()));
}

QStringList sqlRegels(std::initializer_list<const char *> lijst)
{
    QStringList uit;
    for (const char *r : lijst)
        uit << QString::fromLatin1(r);
    return uit;
}

} // namespace

// The trimmed surname, followed by the trimmed initials and prefixes, joined by single spaces with
// empty parts skipped: ("Jansen ", "J.", "van") gives "Jansen J. van", and ("", "J.", "") gives
// "J.".
QString calcNaam(const QString &naam, const QString &voorletters, const QString &voorvoegsels)
{
    QString uit = naam.trimmed();
    for (const QString &deel : {voorletters.trimmed(), voorvoegsels.trimmed()}) {
        if (deel.isEmpty())
            continue;
        if (!uit.isEmpty())
            uit += QLatin1Char(' ');
        uit += deel;
    }
    return uit;
}

TDataQueryOpzoeken::TDataQueryOpzoeken(TStandJet &standJet, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DataQueryOpzoeken"));
    // Pairs of queries on one table: by its key and by name; the name column
    // sorts without regard to case or accents by itself.
    const auto paar = [this](const QString &kort, const QStringList &kolommen, const QString &tabel,
                             const std::vector<FieldDef> &velden, db::DataSource *&bronNummer,
                             db::DataSource *&bronNaam) {
        // SELECT is put before the first line of the column list, then FROM and ORDER BY follow;
        // for Grootboekrekeningen the key query reads SELECT Nummer,Naam / FROM
        // Grootboekrekeningen / ORDER BY Nummer;.
        const auto sql = [&](const QString &volgorde) {
            QStringList r = kolommen;
            r.front().prepend(QStringLiteral("SELECT "));
            return r << QStringLiteral("FROM ") + tabel << QStringLiteral("ORDER BY ") + volgorde;
        };
        // The key query sorts on the first declared field, so each velden list must start with the
        // table's key.
        const QString sleutel = velden.front().name;
        return std::pair{maak(kort + QStringLiteral("Nummer"), sql(sleutel + QLatin1Char(';')), velden, bronNummer),
                         maak(kort + QStringLiteral("Naam"), sql(QStringLiteral("Naam;")), velden, bronNaam)};
    };
    const std::vector<FieldDef> nummerNaam40{geheel("Nummer", "#####0"), tekst("Naam", 40)};
    std::tie(QueryGrbNummer, QueryGrbNaam) = paar(QStringLiteral("Grb"), {QStringLiteral("Nummer,Naam")},
                                                  QStringLiteral("Grootboekrekeningen"), nummerNaam40,
                                                  DataSourceGrbNummer, DataSourceGrbNaam);
    std::tie(QueryKstPNummer, QueryKstPNaam) = paar(QStringLiteral("KstP"), {QStringLiteral("Nummer,Naam")},
                                                    QStringLiteral("Kostenplaatsen"), nummerNaam40,
                                                    DataSourceKstPNummer, DataSourceKstPNaam);

    // Debtor fields in the SELECT's column order, with calcNaam last because it is not selected.
    std::vector<FieldDef> deb = metNaamVelden({geheel("Nummer", "#####0")});
    deb.push_back(tekst("Adres", 40));
    deb.push_back(tekst("Postcode", 11));
    deb.push_back(tekst("Plaats", 40));
    deb.push_back(berekendeNaam());
    std::tie(QueryDebNummer, QueryDebNaam) =
        paar(QStringLiteral("Deb"),
             sqlRegels({"Nummer,", "Naam,", "Voorletters,", "Voorvoegsels,", "Adres,", "Postcode,", "Plaats"}),
             QStringLiteral("Debiteuren"), deb, DataSourceDebNummer, DataSourceDebNaam);

    const std::vector<FieldDef> cre{geheel("Nummer"), tekst("Naam", 40), tekst("Adres", 40),
                                    tekst("Postcode", 11), tekst("Plaats", 40)};
    std::tie(QueryCreNummer, QueryCreNaam) =
        paar(QStringLiteral("Cre"), sqlRegels({"Nummer,", "Naam,", "Adres,", "Postcode,", "Plaats"}),
             QStringLiteral("Crediteuren"), cre, DataSourceCreNummer, DataSourceCreNaam);

    std::tie(QueryArtNummer, QueryArtNaam) =
        paar(QStringLiteral("Art"), {QStringLiteral("Artikelnummer,Naam")}, QStringLiteral("FactuurArtikelen"),
             {tekst("Artikelnummer", 14), tekst("Naam", 50)}, DataSourceArtNummer, DataSourceArtNaam);

    // Invoices and orders: all of them with the debtor's name (a document
    // whose debtor is gone still shows, with an empty name), or those of one
    // debtor, newest first. Order is quoted everywhere.
    const auto documentQueries = [this](const QString &tabel, const QString &sleutel, const QString &kort,
                                        db::DataSource *&bronNummer, db::DataSource *&bronDebiteur) {
        const QString d = tabel + QLatin1Char('.');
        const QString k = QLatin1Char('"') + sleutel + QLatin1Char('"');
        // geheel takes a fixed name, so the key field is made nameless and then named after
        // sleutel.
        std::vector<FieldDef> velden{geheel(""), datum("Datum"), geheel("Debiteurennummer")};
        velden[0].name = sleutel;
        velden = metNaamVelden(velden);
        velden.push_back(berekendeNaam());
        // Each column is aliased to its bare name, matching the names declared in velden.
        db::Query *nummer = maak(kort + QStringLiteral("Nummer"),
                                 {QStringLiteral("SELECT %1%2 AS %2,").arg(d, k),
                                  QStringLiteral("%1Datum AS Datum,").arg(d),
                                  QStringLiteral("%1Debiteurennummer AS Debiteurennummer,").arg(d),
                                  QStringLiteral("Debiteuren.Naam AS Naam,"),
                                  QStringLiteral("Debiteuren.Voorletters AS Voorletters,"),
                                  QStringLiteral("Debiteuren.Voorvoegsels AS Voorvoegsels"),
                                  QStringLiteral("FROM ") + tabel,
                                  QStringLiteral("LEFT JOIN Debiteuren"),
                                  QStringLiteral("ON %1Debiteurennummer=Debiteuren.Nummer").arg(d),
                                  QStringLiteral("ORDER BY %1%2;").arg(d, k)},
                                 velden, bronNummer);
        FieldDef sleutelVeld = geheel("", "#######0");
        sleutelVeld.name = sleutel;
        // ParDebiteur is set by OpenVoorDebiteur; within one date the higher document number comes
        // first.
        db::Query *perDebiteur = maak(kort + QStringLiteral("Debiteur"),
                                      {QStringLiteral("SELECT %1,Datum").arg(k), QStringLiteral("FROM ") + tabel,
                                       QStringLiteral("WHERE Debiteurennummer=:ParDebiteur"),
                                       QStringLiteral("ORDER BY Datum DESC,"), QStringLiteral("%1 DESC;").arg(k)},
                                      {sleutelVeld, datum("Datum")}, bronDebiteur);
        return std::pair{nummer, perDebiteur};
    };
    std::tie(QueryFacNummer, QueryFacDebiteur) =
        documentQueries(QStringLiteral("FactuurFacturen"), QStringLiteral("Factuur"), QStringLiteral("Fac"),
                        DataSourceFacNummer, DataSourceFacDebiteur);
    std::tie(QueryOrdNummer, QueryOrdDebiteur) =
        documentQueries(QStringLiteral("FactuurOrders"), QStringLiteral("Order"), QStringLiteral("Ord"),
                        DataSourceOrdNummer, DataSourceOrdDebiteur);

    QueryGrpNummer = maak(QStringLiteral("GrpNummer"),
                          sqlRegels({"SELECT Groep,Naam", "FROM Groepen", "ORDER BY Groep;"}),
                          {klein("Groep", "###0"), tekst("Naam", 25)}, DataSourceGrpNummer);
    QueryRouNummer = maak(QStringLiteral("RouNummer"),
                          sqlRegels({"SELECT Route,Naam", "FROM FactuurRoutes", "ORDER BY Route;"}),
                          {klein("Route", "###0"), tekst("Naam", 50)}, DataSourceRouNummer);
    QueryOmzGrpNummer = maak(QStringLiteral("OmzGrpNummer"),
                             sqlRegels({"SELECT Omzetgroep,Naam", "FROM FactuurOmzetgroepen", "ORDER BY Omzetgroep;"}),
                             {klein("Omzetgroep", "###0"), tekst("Naam", 50)}, DataSourceOmzGrpNummer);

    // Only these four queries declare calcNaam and the three name fields that berekenNaam reads.
    for (db::Query *q : {QueryDebNummer, QueryDebNaam, QueryFacNummer, QueryOrdNummer})
        q->onCalcFields.add(berekenNaam);
    // This runs after every maak call, so each query is registered once with the database and the
    // cursor list, in the order built.
    for (db::Query *q : m_queries) {
        q->setDatabase(standJet.DAODatabaseHelvora);
        standJet.Cursors().voegToe(q);
    }
    if (!DataQueryOpzoeken)
        DataQueryOpzoeken = this;
}

TDataQueryOpzoeken::~TDataQueryOpzoeken()
{
    if (DataQueryOpzoeken == this)
        DataQueryOpzoeken = nullptr;
}

db::Query *TDataQueryOpzoeken::maak(const QString &naam, const QStringList &sql, std::vector<FieldDef> velden,
                                    db::DataSource *&bron)
{
    // The query and its data source are children of this object and are destroyed with it.
    auto *q = new db::Query(this);
    q->setObjectName(QStringLiteral("Query") + naam);
    q->setSql(sql);
    q->setFieldDefs(std::move(velden));
    bron = new db::DataSource(q, this);
    bron->setObjectName(QStringLiteral("DataSource") + naam);
    bron->setAutoEdit(false);
    // Recorded for the registration loop at the end of the constructor.
    m_queries.push_back(q);
    return q;
}

void TDataQueryOpzoeken::HeropenQuery(db::Query &query)
{
    // Only an open query is run again; a closed one stays closed.
    if (query.isActive()) {
        query.close();
        query.open();
    }
}

void TDataQueryOpzoeken::OpenVoorDebiteur(db::Query &query, int debiteur)
{
    // Closing first lets the new parameter take effect on open; the query is opened even if it was
    // closed before.
    query.close();
    query.paramByName(QStringLiteral("ParDebiteur")).setAsInteger(debiteur);
    query.open();
}

db::Query *TDataQueryOpzoeken::query(const QString &naam) const
{
    // Looks the query up by its name without the Query prefix, for example "DebNaam"; null when no
    // direct child has that name.
    return findChild<db::Query *>(QStringLiteral("Query") + naam, Qt::FindDirectChildrenOnly);
}

db::DataSource *TDataQueryOpzoeken::dataSource(const QString &naam) const
{
    // Same lookup for data sources, by the name without the DataSource prefix.
    return findChild<db::DataSource *>(QStringLiteral("DataSource") + naam, Qt::FindDirectChildrenOnly);
}

} // namespace orv
