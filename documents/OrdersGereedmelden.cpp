#include "documents/OrdersGereedmelden.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include <QHash>

#include "data/FactuurBTWBerekening.h"
#include "data/FactuurBTWBerekeningOpslag.h"
#include "data/FactuurBerekening.h"
#include "platform/core/Money.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/PreparedStatement.h"

namespace orv {

namespace {

using db::PreparedStatement;

// Quantities that differ by at most 0.009 count as equal.
const Money Marge = Money::fromRaw(90);

// A line or order whose KodeVerwerking is this or more is closed.
constexpr int Gesloten = 10;
constexpr int AantalFactuurnummers = 5;

// The run ends with this message (shown and logged by the caller).
struct Afbreken {
    QString melding;
};

Money geld(const QVariant &v)
{
    return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
}

bool janee(const QVariant &v)
{
    return !v.isNull() && v.toLongLong() != 0;
}

QDate datum(const QVariant &v)
{
    return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

bool teLeveren(Money aantal, Money geleverd)
{
    const Money verschil = aantal - geleverd;
    return verschil > Marge || verschil < -Marge;
}

struct Orderregel {
    QVariant regelnummer, artikelnummer, omschrijving, prijs, korting, maat1, maat2, maatBerekend,
        betreft, gewichtBruto, gewichtNetto;
    Money aantal, geleverd, backorder;
    qint64 kode = 0;

    // Closed: delivered in full. A line whose Aantal changed after it was
    // closed (by another workstation, or a file of an earlier version) has
    // something to deliver again, whatever its code says: what goes on the
    // packing slip then also goes on the invoice and into AantalGeleverd.
    bool gesloten() const { return kode >= Gesloten && !teLeveren(aantal, geleverd); }
};

struct Debiteur {
    bool uitgesteld = false;
    bool btwBerekenen = false;
    QVariant factuurdebiteur, betalingsregeling, betalingsregelingPercentage, betalingsregelingDagen,
        factuurkortingPercentage;
};

// An invoice the run has extended: its header as the run read it (with the
// costs the run added), its totals after its last line, and the amounts of
// all its lines. The next order of the run adds its lines to these totals
// instead of reading all lines again; nobody else writes the invoice while
// the run holds the write lock.
struct Factuurstand {
    Factuurkop kop;
    Factuurtotalen totalen;
    std::vector<Factuurbedrag> regels;
    int laatsteRegel = 0;
    // A correction typed by hand that the invoice records: its VAT amounts
    // are the calculation's plus this.
    BTWCorrectie correctie{};
};

// The freight and order costs an order brings to its invoice.
struct Orderkosten {
    Money vracht;
    Money order;
    bool isLeeg() const { return vracht.isZero() && order.isZero(); }
};

struct Order {
    qint64 nummer = 0;
    qint64 debiteur = 0;
    qint64 kode = 0;
    qint64 valutakode = 0;
    QVariant groep, route, valutakodeRuw, orderkorting, externNummer, externOmschrijving, externDatum;
    std::array<qint64, AantalFactuurnummers> factuurnummers{};
    Orderkosten kosten;
};

} // namespace

class OrdersGereedmelden::Run {
public:
    Run(db::Database &database, const GereedmeldSelectie &selectie, int foutBij, int &schrijfacties)
        : m_db(database), m_selectie(selectie), m_foutBij(foutBij), m_schrijfacties(schrijfacties)
    {
        leesInstellingen();
    }

    // Completes one order; false when it was passed by or nothing of it
    // was left to deliver or close (nothing was written for it).
    bool verwerk(qint64 ordernummer);
    // Writes the counters back; after the last order.
    void sluitAf();

private:
    void leesInstellingen();
    // One more write of the run (the injected failure strikes here).
    void telSchrijfactie();
    void schrijf(PreparedStatement &opdracht, const QVariantHash &waarden);
    // A counter of the control record, the table whose numbers it counts,
    // and the last number this run issued from it.
    struct Teller {
        QString veld, tabel, sleutel;
        std::optional<qint64> laatste = {};
    };
    qint64 nieuwNummer(Teller &teller);
    std::optional<Order> leesOrder(qint64 nummer);
    Debiteur leesDebiteur(const Order &order);
    std::vector<Orderregel> leesRegels(qint64 order);
    // The costs of the order when this is its first delivery: nothing of it
    // delivered, no packing slip, no invoice recorded. Asked before anything
    // of this delivery is written.
    Orderkosten kostenBijEersteLevering(const Order &order, const std::vector<Orderregel> &regels);
    qint64 pakbon(const Order &order, bool &nieuw);
    qint64 factuur(const Order &order, const Debiteur &debiteur, bool &nieuw);
    // The last line number of the invoice the order extends.
    int laatsteFactuurregel(qint64 factuur, bool nieuw);
    bool isOpenFactuur(const Order &order, qint64 factuur);
    // The header of a new invoice, without its totals.
    QVariantHash nieuweFactuurkop(const Order &order, const Debiteur &debiteur, qint64 factuur);
    // Writes an invoice line; returns what it adds to the invoice's totals.
    Factuurbedrag factuurregel(const Order &order, const Orderregel &regel, qint64 factuur, int regelnummer,
                               qint64 pakbon);
    // Writes the totals of the invoice with the order's new lines and costs:
    // what the lines add to the totals the run holds for it, or, the first
    // time the run extends it or when costs are added, its totals rebuilt
    // from its costs and all its lines (read from the file unless the run
    // holds them). A new invoice is written here, once, with its totals.
    // `laatsteRegel`: its last line now.
    void herberekenFactuur(const Order &order, const Debiteur &debiteur, qint64 factuur, bool nieuweFactuur,
                           const std::vector<Factuurbedrag> &nieuw, const Orderkosten &kosten, int laatsteRegel);

    db::Database &m_db;
    const GereedmeldSelectie &m_selectie;
    int m_foutBij;
    int &m_schrijfacties;

    bool m_orderNaarFactuur = false;
    QDate m_begindatum, m_einddatum;
    QVariant m_gPercentage;
    FactuurInstellingen m_instellingen;
    bool m_handmatigToegestaan = false;   // BTWHandmatigToegestaan

    Teller m_pakbonteller{QStringLiteral("Pakbonnummer"), QStringLiteral("FactuurPakbonnen"), QStringLiteral("Pakbon")};
    Teller m_factuurteller{QStringLiteral("Factuurnummer"), QStringLiteral("FactuurFacturen"),
                           QStringLiteral("Factuur")};
    QHash<qint64, QVariant> m_koersen;   // by currency code
    // What the run reads of debtors and articles does not change while it runs.
    QHash<qint64, Debiteur> m_debiteuren;
    QHash<QString, std::pair<FactuurArtikel, bool>> m_artikelen;   // with its Factuurkorting
    QHash<qint64, Factuurstand> m_facturen;   // the invoices the run extended, by number
    FactuurBTWBerekeningOpslag m_btwBerekeningen{m_db};
    // The lowest open invoice of a debtor invoiced later, by debtor and
    // currency code: the run only adds invoices, so once found (or made) it
    // stays his lowest open one until the run ends.
    QHash<std::pair<qint64, qint64>, qint64> m_uitgesteldeFacturen;

    PreparedStatement m_leesOrder{m_db, QStringLiteral(
        "SELECT Debiteurennummer, KodeVerwerking, Groep, Route, Valutakode, Orderkorting, ExternNummer, "
        "ExternOmschrijving, ExternDatum, Factuurnummer1, Factuurnummer2, Factuurnummer3, Factuurnummer4, "
        "Factuurnummer5, Vrachtkosten, Orderkosten FROM FactuurOrders WHERE [Order]=:Order")};
    PreparedStatement m_leesDebiteur{m_db, QStringLiteral(
        "SELECT UitgesteldFactureren, BTWBerekenen, Factuurdebiteur, Betalingsregeling, "
        "BetalingsregelingPercentage, BetalingsregelingDagen, FactuurkortingPercentage "
        "FROM Debiteuren WHERE Nummer=:Nummer")};
    PreparedStatement m_leesRegels{m_db, QStringLiteral(
        "SELECT Regelnummer, Artikelnummer, Omschrijving, Aantal, AantalGeleverd, AantalBackorder, Prijs, Korting, "
        "KodeVerwerking, Maat1, Maat2, MaatBerekend, Betreft, GewichtBruto, GewichtNetto "
        "FROM FactuurOrderregels WHERE [Order]=:Order ORDER BY Regelnummer")};
    PreparedStatement m_regelGesloten{m_db, QStringLiteral(
        "UPDATE FactuurOrderregels SET KodeVerwerking=10 WHERE [Order]=:Order AND Regelnummer=:Regelnummer")};
    // Every open line of the order has all of Aantal delivered now; a line
    // without a backorder (zero to four decimals) is closed. A line is open
    // below 10, and also at 10 while Aantal and AantalGeleverd differ by more
    // than 0.009 (in ten-thousandths, as the quantities are read).
    PreparedStatement m_regelsGeleverd{m_db, QStringLiteral(
        "UPDATE FactuurOrderregels SET AantalGeleverd=Aantal, KodeVerwerking=CASE "
        "WHEN ABS(COALESCE(AantalBackorder, 0)) < 0.00005 THEN 10 ELSE KodeVerwerking END "
        "WHERE [Order]=:Order AND (COALESCE(KodeVerwerking, 0) < 10 OR "
        "ABS(ROUND(COALESCE(Aantal, 0) * 10000) - ROUND(COALESCE(AantalGeleverd, 0) * 10000)) > 90)")};
    // Found through the order alone, whose few slips its index holds; the
    // other conditions are weighed per slip. (Every unprinted slip matches
    // KodeVerwerking=0, and more of them with every order the run completes.)
    PreparedStatement m_openPakbon{m_db, QStringLiteral(
        "SELECT MIN(CASE WHEN Debiteurennummer=:Debiteur AND KodeVerwerking=0 THEN Pakbon END) "
        "FROM FactuurPakbonnen WHERE [Order]=:Order")};
    PreparedStatement m_pakbonnenVanOrder{m_db, QStringLiteral(
        "SELECT COUNT(*) FROM FactuurPakbonnen WHERE [Order]=:Order")};
    PreparedStatement m_nieuwePakbon{m_db, QStringLiteral(
        "INSERT INTO FactuurPakbonnen (Pakbon, [Order], Debiteurennummer, Datum, KodeVerwerking) "
        "VALUES (:Pakbon, :Order, :Debiteur, :Datum, 0)")};
    PreparedStatement m_laatstePakbonregel{m_db, QStringLiteral(
        "SELECT MAX(Regelnummer) FROM FactuurPakbonregels WHERE Pakbon=:Pakbon")};
    PreparedStatement m_pakbonregel{m_db, QStringLiteral(
        "INSERT INTO FactuurPakbonregels (Pakbon, Regelnummer, Artikelnummer, Omschrijving, AantalBesteld, "
        "AantalReedsGeleverd, AantalLevering, AantalBackorder, Prijs, Maat1, Maat2, MaatBerekend, Betreft, "
        "GewichtBruto, GewichtNetto) VALUES (:Pakbon, :Regelnummer, :Artikelnummer, :Omschrijving, :Besteld, "
        ":ReedsGeleverd, :Levering, :Backorder, :Prijs, :Maat1, :Maat2, :MaatBerekend, :Betreft, "
        ":GewichtBruto, :GewichtNetto)")};
    // Likewise through the debtor alone.
    PreparedStatement m_eersteOpenFactuur{m_db, QStringLiteral(
        "SELECT MIN(CASE WHEN KodeVerwerking=0 AND COALESCE(Valutakode, 0)=:Valutakode THEN Factuur END) "
        "FROM FactuurFacturen WHERE Debiteurennummer=:Debiteur")};
    PreparedStatement m_openFactuur{m_db, QStringLiteral(
        "SELECT COUNT(*) FROM FactuurFacturen WHERE Factuur=:Factuur "
        "AND Debiteurennummer=:Debiteur AND KodeVerwerking=0 AND COALESCE(Valutakode, 0)=:Valutakode")};
    PreparedStatement m_koers{m_db, QStringLiteral(
        "SELECT Koers FROM FactuurValutakode WHERE Valutakode=:Valutakode")};
    PreparedStatement m_nieuweFactuur{m_db, QStringLiteral(
        "INSERT INTO FactuurFacturen (Factuur, Debiteurennummer, Datum, Factuurdebiteur, KodeVerwerking, Groep, "
        "Route, Betalingsregeling, BetalingsregelingPercentage, BetalingsregelingDagen, Valutakode, Orderkorting, "
        "Omrekenfaktor, ExternNummer, ExternOmschrijving, ExternDatum, FactuurkortingPercentage, GPercentage, "
        "Factuurkode, GBasisbedrag, ValutaSubtotaal, ValutaBTWBasis0, ValutaBTWBasis1, ValutaBTWBasis2, "
        "ValutaBTWBasis3, ValutaBTWBasis4, ValutaBTWBasis5, ValutaBTWBedrag1, ValutaBTWBedrag2, ValutaBTWBedrag3, "
        "ValutaBTWBedrag4, ValutaBTWBedrag5, ValutaFactuurbedrag, FactuurkortingBasis, FactuurkortingBedrag, "
        "GewichtBruto, GewichtNetto, ValutaOrderkortingTotaal, ValutaVrachtkosten, ValutaOrderkosten) "
        "VALUES (:Factuur, :Debiteur, :Datum, "
        ":Factuurdebiteur, 0, :Groep, :Route, :Betalingsregeling, :BetalingsregelingPercentage, "
        ":BetalingsregelingDagen, :Valutakode, :Orderkorting, :Omrekenfaktor, :ExternNummer, "
        ":ExternOmschrijving, :ExternDatum, :FactuurkortingPercentage, :GPercentage, 0, 0, :Subtotaal, :Basis0, "
        ":Basis1, :Basis2, :Basis3, :Basis4, :Basis5, :Bedrag1, :Bedrag2, :Bedrag3, :Bedrag4, :Bedrag5, "
        ":Factuurbedrag, :KortingBasis, :KortingBedrag, :GewichtBruto, :GewichtNetto, :OrderkortingTotaal, "
        ":Vrachtkosten, :Orderkosten)")};
    PreparedStatement m_laatsteFactuurregel{m_db, QStringLiteral(
        "SELECT MAX(Regelnummer) FROM FactuurFactuurregels WHERE Factuur=:Factuur")};
    PreparedStatement m_artikel{m_db, QStringLiteral(
        "SELECT BTWKode, Factuurkorting, Maatberekening FROM FactuurArtikelen WHERE Artikelnummer=:Artikelnummer")};
    PreparedStatement m_factuurregel{m_db, QStringLiteral(
        "INSERT INTO FactuurFactuurregels (Factuur, Regelnummer, Artikelnummer, Omschrijving, Aantal, Stukprijs, "
        "Korting, Regeltotaal, Datum, BTWKode, [Order], Orderregel, Pakbon, Maat1, Maat2, MaatBerekend, Betreft, "
        "KortingBedrag, GewichtBruto, GewichtNetto, Factuurkorting) VALUES (:Factuur, :Regelnummer, "
        ":Artikelnummer, :Omschrijving, :Aantal, :Stukprijs, :Korting, :Regeltotaal, :Datum, :BTWKode, :Order, "
        ":Orderregel, :Pakbon, :Maat1, :Maat2, :MaatBerekend, :Betreft, :KortingBedrag, :GewichtBruto, "
        ":GewichtNetto, :Factuurkorting)")};
    PreparedStatement m_factuurkop{m_db, QStringLiteral(
        "SELECT FactuurkortingPercentage, ValutaVrachtkosten, ValutaOrderkosten, ValutaFactuurbedrag "
        "FROM FactuurFacturen WHERE Factuur=:Factuur")};
    PreparedStatement m_factuurregels{m_db, QStringLiteral(
        "SELECT BTWKode, Regeltotaal, Aantal, GewichtBruto, GewichtNetto, KortingBedrag, Factuurkorting "
        "FROM FactuurFactuurregels WHERE Factuur=:Factuur ORDER BY Regelnummer")};
    PreparedStatement m_factuurtotalen{m_db, QStringLiteral(
        "UPDATE FactuurFacturen SET ValutaSubtotaal=:Subtotaal, ValutaBTWBasis0=:Basis0, ValutaBTWBasis1=:Basis1, "
        "ValutaBTWBasis2=:Basis2, ValutaBTWBasis3=:Basis3, ValutaBTWBasis4=:Basis4, ValutaBTWBasis5=:Basis5, "
        "ValutaBTWBedrag1=:Bedrag1, ValutaBTWBedrag2=:Bedrag2, ValutaBTWBedrag3=:Bedrag3, "
        "ValutaBTWBedrag4=:Bedrag4, ValutaBTWBedrag5=:Bedrag5, ValutaFactuurbedrag=:Factuurbedrag, "
        "FactuurkortingBasis=:KortingBasis, FactuurkortingBedrag=:KortingBedrag, GewichtBruto=:GewichtBruto, "
        "GewichtNetto=:GewichtNetto, ValutaOrderkortingTotaal=:OrderkortingTotaal, "
        "ValutaVrachtkosten=:Vrachtkosten, ValutaOrderkosten=:Orderkosten WHERE Factuur=:Factuur")};
    PreparedStatement m_orderKlaar{m_db, QStringLiteral(
        "UPDATE FactuurOrders SET KodeVerwerking=:Kode, Factuurnummer1=:F1, Factuurnummer2=:F2, "
        "Factuurnummer3=:F3, Factuurnummer4=:F4, Factuurnummer5=:F5 WHERE [Order]=:Order")};
};

void OrdersGereedmelden::Run::leesInstellingen()
{
    PreparedStatement ctr(m_db, QStringLiteral(
        "SELECT OrderNaarFactuur, Begindatum, Einddatum, GPercentage, Maatberekening, ArtikelenInclusiefBTW, "
        "FactuurkortingBTWKode, VrachtkostenBTWKode, VrachtkostenFactuurkorting, OrderkostenBTWKode, "
        "OrderkostenFactuurkorting, BTWHandmatigToegestaan FROM FactuurControlebestand"));
    ctr.execute();
    if (!ctr.next())
        throw Afbreken{QStringLiteral("Controlebestand Orvanta niet aanwezig")};
    m_orderNaarFactuur = janee(ctr.value(0));
    m_begindatum = datum(ctr.value(1));
    m_einddatum = datum(ctr.value(2));
    m_gPercentage = ctr.value(3);
    m_instellingen.maatberekening = janee(ctr.value(4));
    m_instellingen.artikelenInclusiefBTW = janee(ctr.value(5));
    m_instellingen.factuurkortingBTWKode = ctr.value(6).toInt();
    m_instellingen.vrachtkostenBTWKode = ctr.value(7).toInt();
    m_instellingen.vrachtkostenFactuurkorting = janee(ctr.value(8));
    m_instellingen.orderkostenBTWKode = ctr.value(9).toInt();
    m_instellingen.orderkostenFactuurkorting = janee(ctr.value(10));
    m_handmatigToegestaan = janee(ctr.value(11));
    ctr.finish();

    PreparedStatement btw(m_db, QStringLiteral(
        "SELECT PercentageBTW01, PercentageBTW02, PercentageBTW03, PercentageBTW04, PercentageBTW05 "
        "FROM Controlebestand"));
    btw.execute();
    if (btw.next()) {
        for (int n = 1; n <= HoogsteBTWKode; ++n)
            m_instellingen.percentageBTW[n] = geld(btw.value(n - 1));
    }
    btw.finish();
}

void OrdersGereedmelden::Run::telSchrijfactie()
{
    if (++m_schrijfacties == m_foutBij)
        throw db::DatabaseError(QStringLiteral("Schrijven mislukt (proef)"));
}

void OrdersGereedmelden::Run::schrijf(PreparedStatement &opdracht, const QVariantHash &waarden)
{
    telSchrijfactie();
    opdracht.execute(waarden);
}

qint64 OrdersGereedmelden::Run::nieuwNummer(Teller &teller)
{
    // One above both the counter and the highest number present: a number
    // issued elsewhere without the counter is never issued twice. Under the
    // write lock nobody else issues one until the run ends.
    if (!teller.laatste) {
        const qint64 laatste =
            m_db.scalar(QStringLiteral("SELECT %1 FROM FactuurControlebestand").arg(teller.veld)).toLongLong();
        const qint64 hoogste =
            m_db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(teller.sleutel, teller.tabel)).toLongLong();
        teller.laatste = std::max(laatste, hoogste);
    }
    return ++*teller.laatste;
}

void OrdersGereedmelden::Run::sluitAf()
{
    for (const Teller *teller : {&m_pakbonteller, &m_factuurteller}) {
        if (!teller->laatste)
            continue;
        PreparedStatement bijwerken(m_db, QStringLiteral("UPDATE FactuurControlebestand SET %1=:Nummer").arg(teller->veld));
        schrijf(bijwerken, {{QStringLiteral("Nummer"), *teller->laatste}});
    }
}

std::optional<Order> OrdersGereedmelden::Run::leesOrder(qint64 nummer)
{
    m_leesOrder.execute({{QStringLiteral("Order"), nummer}});
    if (!m_leesOrder.next()) {
        m_leesOrder.finish();
        return std::nullopt;
    }
    Order o;
    o.nummer = nummer;
    o.debiteur = m_leesOrder.value(0).toLongLong();
    o.kode = m_leesOrder.value(1).toLongLong();
    o.groep = m_leesOrder.value(2);
    o.route = m_leesOrder.value(3);
    o.valutakodeRuw = m_leesOrder.value(4);
    o.valutakode = o.valutakodeRuw.toLongLong();
    o.orderkorting = m_leesOrder.value(5);
    o.externNummer = m_leesOrder.value(6);
    o.externOmschrijving = m_leesOrder.value(7);
    o.externDatum = m_leesOrder.value(8);
    for (int i = 0; i < AantalFactuurnummers; ++i)
        o.factuurnummers[static_cast<std::size_t>(i)] = m_leesOrder.value(9 + i).toLongLong();
    o.kosten = {geld(m_leesOrder.value(14)), geld(m_leesOrder.value(15))};
    m_leesOrder.finish();
    return o;
}

Debiteur OrdersGereedmelden::Run::leesDebiteur(const Order &order)
{
    if (auto it = m_debiteuren.constFind(order.debiteur); it != m_debiteuren.cend())
        return *it;
    m_leesDebiteur.execute({{QStringLiteral("Nummer"), order.debiteur}});
    if (!m_leesDebiteur.next()) {
        m_leesDebiteur.finish();
        throw Afbreken{QStringLiteral("Debiteur %1 niet aanwezig (order %2)").arg(order.debiteur).arg(order.nummer)};
    }
    Debiteur d;
    d.uitgesteld = janee(m_leesDebiteur.value(0));
    d.btwBerekenen = janee(m_leesDebiteur.value(1));
    d.factuurdebiteur = m_leesDebiteur.value(2);
    d.betalingsregeling = m_leesDebiteur.value(3);
    d.betalingsregelingPercentage = m_leesDebiteur.value(4);
    d.betalingsregelingDagen = m_leesDebiteur.value(5);
    d.factuurkortingPercentage = m_leesDebiteur.value(6);
    m_leesDebiteur.finish();
    m_debiteuren.insert(order.debiteur, d);
    return d;
}

std::vector<Orderregel> OrdersGereedmelden::Run::leesRegels(qint64 order)
{
    std::vector<Orderregel> regels;
    m_leesRegels.execute({{QStringLiteral("Order"), order}});
    while (m_leesRegels.next()) {
        Orderregel r;
        r.regelnummer = m_leesRegels.value(0);
        r.artikelnummer = m_leesRegels.value(1);
        r.omschrijving = m_leesRegels.value(2);
        r.aantal = geld(m_leesRegels.value(3));
        r.geleverd = geld(m_leesRegels.value(4));
        r.backorder = geld(m_leesRegels.value(5));
        r.prijs = m_leesRegels.value(6);
        r.korting = m_leesRegels.value(7);
        r.kode = m_leesRegels.value(8).toLongLong();
        r.maat1 = m_leesRegels.value(9);
        r.maat2 = m_leesRegels.value(10);
        r.maatBerekend = m_leesRegels.value(11);
        r.betreft = m_leesRegels.value(12);
        r.gewichtBruto = m_leesRegels.value(13);
        r.gewichtNetto = m_leesRegels.value(14);
        regels.push_back(std::move(r));
    }
    m_leesRegels.finish();
    return regels;
}

Orderkosten OrdersGereedmelden::Run::kostenBijEersteLevering(const Order &order, const std::vector<Orderregel> &regels)
{
    // Completion records every delivery in AantalGeleverd, on a packing slip
    // and (invoicing on) in Factuurnummer1..5; any of these means the costs
    // went with an earlier delivery. An order partly delivered by an earlier
    // version, or without invoicing, thus never gets them twice.
    if (order.kosten.isLeeg())
        return {};
    if (std::any_of(order.factuurnummers.begin(), order.factuurnummers.end(), [](qint64 f) { return f != 0; }))
        return {};
    if (std::any_of(regels.begin(), regels.end(), [](const Orderregel &r) { return !r.geleverd.isZero(); }))
        return {};
    if (m_pakbonnenVanOrder.scalar({{QStringLiteral("Order"), order.nummer}}).toLongLong() != 0)
        return {};
    return order.kosten;
}

qint64 OrdersGereedmelden::Run::pakbon(const Order &order, bool &nieuw)
{
    const QVariant open = m_openPakbon.scalar({{QStringLiteral("Order"), order.nummer},
                                               {QStringLiteral("Debiteur"), order.debiteur}});
    nieuw = open.isNull();
    if (!nieuw)
        return open.toLongLong();
    const qint64 nummer = nieuwNummer(m_pakbonteller);
    schrijf(m_nieuwePakbon, {{QStringLiteral("Pakbon"), nummer},
                             {QStringLiteral("Order"), order.nummer},
                             {QStringLiteral("Debiteur"), order.debiteur},
                             {QStringLiteral("Datum"), m_selectie.datumPakbon}});
    return nummer;
}

bool OrdersGereedmelden::Run::isOpenFactuur(const Order &order, qint64 factuur)
{
    return m_openFactuur
               .scalar({{QStringLiteral("Factuur"), factuur},
                        {QStringLiteral("Debiteur"), order.debiteur},
                        {QStringLiteral("Valutakode"), order.valutakode}})
               .toLongLong()
           > 0;
}

qint64 OrdersGereedmelden::Run::factuur(const Order &order, const Debiteur &debiteur, bool &nieuw)
{
    // An open invoice of the debtor in the order's currency: his lowest when
    // he is invoiced later, otherwise the first of the order's own.
    nieuw = false;
    if (debiteur.uitgesteld) {
        const std::pair sleutel{order.debiteur, order.valutakode};
        if (auto it = m_uitgesteldeFacturen.constFind(sleutel); it != m_uitgesteldeFacturen.cend())
            return *it;
        const QVariant eerste = m_eersteOpenFactuur.scalar(
            {{QStringLiteral("Debiteur"), order.debiteur}, {QStringLiteral("Valutakode"), order.valutakode}});
        nieuw = eerste.isNull();
        const qint64 nummer = nieuw ? nieuwNummer(m_factuurteller) : eerste.toLongLong();
        m_uitgesteldeFacturen.insert(sleutel, nummer);
        return nummer;
    }
    for (qint64 nummer : order.factuurnummers)
        if (nummer != 0 && isOpenFactuur(order, nummer))
            return nummer;
    nieuw = true;
    return nieuwNummer(m_factuurteller);
}

int OrdersGereedmelden::Run::laatsteFactuurregel(qint64 factuur, bool nieuw)
{
    if (auto it = m_facturen.constFind(factuur); it != m_facturen.cend())
        return it->laatsteRegel;
    return nieuw ? 0 : m_laatsteFactuurregel.scalar({{QStringLiteral("Factuur"), factuur}}).toInt();
}

QVariantHash OrdersGereedmelden::Run::nieuweFactuurkop(const Order &order, const Debiteur &debiteur, qint64 factuur)
{
    // The invoice date lies within the invoicing year.
    QDate factuurdatum = m_selectie.datumPakbon;
    if (m_einddatum.isValid() && m_einddatum < factuurdatum)
        factuurdatum = m_einddatum;
    if (m_begindatum.isValid() && m_begindatum > factuurdatum)
        factuurdatum = m_begindatum;

    auto koers = m_koersen.constFind(order.valutakode);
    if (koers == m_koersen.cend()) {
        m_koers.execute({{QStringLiteral("Valutakode"), order.valutakode}});
        koers = m_koersen.insert(order.valutakode, m_koers.next() ? m_koers.value(0) : QVariant(1.0));
        m_koers.finish();
    }

    return {{QStringLiteral("Factuur"), factuur},
            {QStringLiteral("Debiteur"), order.debiteur},
            {QStringLiteral("Datum"), factuurdatum},
            {QStringLiteral("Factuurdebiteur"), debiteur.factuurdebiteur},
            {QStringLiteral("Groep"), order.groep},
            {QStringLiteral("Route"), order.route},
            {QStringLiteral("Betalingsregeling"), debiteur.betalingsregeling},
            {QStringLiteral("BetalingsregelingPercentage"), debiteur.betalingsregelingPercentage},
            {QStringLiteral("BetalingsregelingDagen"), debiteur.betalingsregelingDagen},
            {QStringLiteral("Valutakode"), order.valutakodeRuw},
            {QStringLiteral("Orderkorting"), order.orderkorting},
            {QStringLiteral("Omrekenfaktor"), *koers},
            {QStringLiteral("ExternNummer"), order.externNummer},
            {QStringLiteral("ExternOmschrijving"), order.externOmschrijving},
            {QStringLiteral("ExternDatum"), order.externDatum},
            {QStringLiteral("FactuurkortingPercentage"), debiteur.factuurkortingPercentage},
            {QStringLiteral("GPercentage"), m_gPercentage}};
}

Factuurbedrag OrdersGereedmelden::Run::factuurregel(const Order &order, const Orderregel &regel, qint64 factuur,
                                           int regelnummer, qint64 pakbon)
{
    const QString artikelnummer = regel.artikelnummer.toString();
    auto gevonden = m_artikelen.constFind(artikelnummer);
    if (gevonden == m_artikelen.cend()) {
        m_artikel.execute({{QStringLiteral("Artikelnummer"), regel.artikelnummer}});
        if (!m_artikel.next()) {
            m_artikel.finish();
            throw Afbreken{QStringLiteral("Artikel %1 niet aanwezig (order %2)").arg(artikelnummer).arg(order.nummer)};
        }
        gevonden = m_artikelen.insert(artikelnummer, {FactuurArtikel{janee(m_artikel.value(2)), m_artikel.value(0).toInt()},
                                                      janee(m_artikel.value(1))});
        m_artikel.finish();
    }
    const FactuurArtikel artikel = gevonden->first;
    const QVariant factuurkorting = qlonglong(gevonden->second ? 1 : 0);

    const Money aantal = regel.aantal - regel.geleverd;
    const FactuurregelInvoer invoer{geld(regel.maat1), geld(regel.maat2), aantal, geld(regel.prijs),
                                    geld(regel.korting)};
    const FactuurregelUitkomst u = BerekenFactuurregel(invoer, artikel, m_instellingen);
    if (u.buitenBereik)
        throw Afbreken{QStringLiteral("Het bedrag van regel %1 van order %2 is te groot om te berekenen")
                           .arg(regel.regelnummer.toString())
                           .arg(order.nummer)};
    schrijf(m_factuurregel, {{QStringLiteral("Factuur"), factuur},
                             {QStringLiteral("Regelnummer"), regelnummer},
                             {QStringLiteral("Artikelnummer"), regel.artikelnummer},
                             {QStringLiteral("Omschrijving"), regel.omschrijving},
                             {QStringLiteral("Aantal"), aantal.toDouble()},
                             {QStringLiteral("Stukprijs"), regel.prijs},
                             {QStringLiteral("Korting"), u.kortingBuitenBereik ? QVariant(0.0) : regel.korting},
                             {QStringLiteral("Regeltotaal"), u.regeltotaal.toDouble()},
                             {QStringLiteral("Datum"), m_selectie.datumPakbon},
                             {QStringLiteral("BTWKode"), u.btwKode},
                             {QStringLiteral("Order"), order.nummer},
                             {QStringLiteral("Orderregel"), regel.regelnummer},
                             {QStringLiteral("Pakbon"), pakbon},
                             {QStringLiteral("Maat1"), regel.maat1},
                             {QStringLiteral("Maat2"), regel.maat2},
                             {QStringLiteral("MaatBerekend"), u.maatBerekend.toDouble()},
                             {QStringLiteral("Betreft"), regel.betreft},
                             {QStringLiteral("KortingBedrag"), u.kortingBedrag.toDouble()},
                             {QStringLiteral("GewichtBruto"), regel.gewichtBruto},
                             {QStringLiteral("GewichtNetto"), regel.gewichtNetto},
                             {QStringLiteral("Factuurkorting"), factuurkorting}});
    return {u.btwKode, u.regeltotaal, aantal, geld(regel.gewichtBruto), geld(regel.gewichtNetto), u.kortingBedrag,
            gevonden->second};
}

void OrdersGereedmelden::Run::herberekenFactuur(const Order &order, const Debiteur &debiteur, qint64 factuur,
                                                bool nieuweFactuur, const std::vector<Factuurbedrag> &nieuw,
                                                const Orderkosten &kosten, int laatsteRegel)
{
    const QVariantHash sleutel{{QStringLiteral("Factuur"), factuur}};
    auto afbreken = [&](const Berekeningsresultaat &r) {
        return Afbreken{QStringLiteral("%1 (order %2, factuur %3)").arg(r.melding()).arg(order.nummer).arg(factuur)};
    };
    auto stand = m_facturen.find(factuur);
    const bool eersteKeer = stand == m_facturen.end();
    if (stand != m_facturen.end() && kosten.isLeeg()) {
        // The rebuild from all lines goes through the earlier lines exactly
        // as the totals held went, and then adds the new ones.
        Factuurtotalen totalen = stand->totalen;
        for (const Factuurbedrag &b : nieuw) {
            const auto r = TelFactuurbedragOp(totalen, m_instellingen, stand->kop.factuurkortingPercentage,
                                              debiteur.btwBerekenen, b);
            if (!r)
                throw afbreken(r);
        }
        stand->totalen = totalen;
        stand->regels.insert(stand->regels.end(), nieuw.begin(), nieuw.end());
    } else if (stand != m_facturen.end()) {
        // Costs come first in the rebuild: with them the totals are rebuilt
        // from the start, as invoice entry rebuilds them.
        Factuurstand s = *stand;
        s.kop.valutaVrachtkosten += kosten.vracht;
        s.kop.valutaOrderkosten += kosten.order;
        s.regels.insert(s.regels.end(), nieuw.begin(), nieuw.end());
        const auto r = HerberekenFactuurtotalen(s.totalen, m_instellingen, s.kop, debiteur.btwBerekenen, s.regels);
        if (!r)
            throw afbreken(r);
        *stand = std::move(s);
    } else {
        // A new invoice has the debtor's invoice discount and the costs of
        // the order's first delivery.
        Factuurstand s{{geld(debiteur.factuurkortingPercentage), Money(), Money()}, {}, {}, 0};
        std::vector<Factuurbedrag> gelezen;
        if (!nieuweFactuur) {
            m_factuurkop.execute(sleutel);
            m_factuurkop.next();
            s.kop = {geld(m_factuurkop.value(0)), geld(m_factuurkop.value(1)), geld(m_factuurkop.value(2))};
            s.totalen.valutaFactuurbedrag = geld(m_factuurkop.value(3));
            m_factuurkop.finish();

            m_factuurregels.execute(sleutel);
            while (m_factuurregels.next()) {
                gelezen.push_back({m_factuurregels.value(0).toInt(), geld(m_factuurregels.value(1)),
                                   geld(m_factuurregels.value(2)), geld(m_factuurregels.value(3)),
                                   geld(m_factuurregels.value(4)), geld(m_factuurregels.value(5)),
                                   janee(m_factuurregels.value(6))});
            }
            m_factuurregels.finish();
            // Typed with "Handmatig" ticked: it stays through the extension.
            if (const auto b = m_btwBerekeningen.lees(factuur))
                s.correctie = b->btwCorrectie;
        }
        // An open invoice keeps the costs it holds (as the clerk may have
        // changed them); an order's costs are added to them.
        s.kop.valutaVrachtkosten += kosten.vracht;
        s.kop.valutaOrderkosten += kosten.order;
        s.regels = nieuweFactuur ? nieuw : std::move(gelezen);
        const auto r = HerberekenFactuurtotalen(s.totalen, m_instellingen, s.kop, debiteur.btwBerekenen, s.regels);
        if (!r)
            throw afbreken(r);
        stand = m_facturen.insert(factuur, std::move(s));
    }
    stand->laatsteRegel = laatsteRegel;
    // A correction typed by hand lives only while it has its reason.
    const BTWCorrectie geldig = GeldigeBTWCorrectie(stand->correctie, stand->totalen, debiteur.btwBerekenen,
                                                    m_handmatigToegestaan);
    const bool correctieVervallen = geldig != stand->correctie;
    stand->correctie = geldig;
    Factuurtotalen totalen = stand->totalen;
    if (const auto r = TelBTWCorrectieOp(totalen, stand->correctie); !r)
        throw afbreken(r);
    static const QString basis[] = {QStringLiteral("Basis0"), QStringLiteral("Basis1"), QStringLiteral("Basis2"),
                                    QStringLiteral("Basis3"), QStringLiteral("Basis4"), QStringLiteral("Basis5")};
    static const QString bedrag[] = {{}, QStringLiteral("Bedrag1"), QStringLiteral("Bedrag2"), QStringLiteral("Bedrag3"),
                                     QStringLiteral("Bedrag4"), QStringLiteral("Bedrag5")};
    QVariantHash w = nieuweFactuur ? nieuweFactuurkop(order, debiteur, factuur) : sleutel;
    w.insert(QStringLiteral("Subtotaal"), totalen.valutaSubtotaal.toDouble());
    for (std::size_t n = 0; n <= HoogsteBTWKode; ++n)
        w.insert(basis[n], totalen.valutaBTWBasis[n].toDouble());
    for (std::size_t n = 1; n <= HoogsteBTWKode; ++n)
        w.insert(bedrag[n], totalen.valutaBTWBedrag[n].toDouble());
    w.insert(QStringLiteral("Factuurbedrag"), totalen.valutaFactuurbedrag.toDouble());
    w.insert(QStringLiteral("KortingBasis"), totalen.factuurkortingBasis.toDouble());
    w.insert(QStringLiteral("KortingBedrag"), totalen.factuurkortingBedrag.toDouble());
    w.insert(QStringLiteral("GewichtBruto"), totalen.gewichtBruto.toDouble());
    w.insert(QStringLiteral("GewichtNetto"), totalen.gewichtNetto.toDouble());
    w.insert(QStringLiteral("OrderkortingTotaal"), totalen.valutaOrderkortingTotaal.toDouble());
    w.insert(QStringLiteral("Vrachtkosten"), stand->kop.valutaVrachtkosten.toDouble());
    w.insert(QStringLiteral("Orderkosten"), stand->kop.valutaOrderkosten.toDouble());
    schrijf(nieuweFactuur ? m_nieuweFactuur : m_factuurtotalen, w);
    // How the run charged its VAT, once per invoice (the settings do not
    // change while it runs); a correction typed on an open invoice stays.
    if (eersteKeer && m_btwBerekeningen.heeftTabel()) {
        telSchrijfactie();
        m_btwBerekeningen.legVast(factuur, BTWBerekeningVolgens(m_instellingen, debiteur.btwBerekenen), nieuweFactuur);
    }
    if (correctieVervallen) {
        if (auto b = m_btwBerekeningen.lees(factuur)) {
            b->btwCorrectie = geldig;
            telSchrijfactie();
            m_btwBerekeningen.schrijf(factuur, *b);
        }
    }
}

bool OrdersGereedmelden::Run::verwerk(qint64 ordernummer)
{
    // Another workstation may have completed or removed it meanwhile.
    const std::optional<Order> gelezen = leesOrder(ordernummer);
    if (!gelezen || gelezen->kode >= Gesloten)
        return false;
    Order order = *gelezen;
    const Debiteur debiteur = leesDebiteur(order);
    std::vector<Orderregel> regels = leesRegels(order.nummer);

    bool allesGeleverd = true;
    bool ietsTeLeveren = false;
    bool gewijzigd = false;
    for (Orderregel &r : regels) {
        if (teLeveren(r.aantal, r.geleverd)) {
            ietsTeLeveren = true;
        } else if (r.aantal.isZero() && r.backorder.isZero() && r.kode < Gesloten) {
            ietsTeLeveren = true; // a line without a quantity, such as a text line
        } else if (!r.backorder.isZero()) {
            allesGeleverd = false;
        } else if (r.kode < Gesloten) {
            // Delivered in full before.
            schrijf(m_regelGesloten, {{QStringLiteral("Order"), order.nummer},
                                      {QStringLiteral("Regelnummer"), r.regelnummer}});
            r.kode = Gesloten;
            gewijzigd = true;
        }
    }

    qint64 factuurnummer = 0;
    if (ietsTeLeveren) {
        gewijzigd = true;
        const Orderkosten kosten = m_orderNaarFactuur ? kostenBijEersteLevering(order, regels) : Orderkosten{};
        // Lines are numbered on after the last line of a slip or invoice that is extended.
        bool nieuw = false;
        const qint64 pakbonnummer = pakbon(order, nieuw);
        int pakbonregel =
            nieuw ? 0 : m_laatstePakbonregel.scalar({{QStringLiteral("Pakbon"), pakbonnummer}}).toInt();
        int factuurregelnummer = 0;
        bool nieuweFactuur = false;
        std::vector<Factuurbedrag> factuurbedragen;
        if (m_orderNaarFactuur) {
            factuurnummer = factuur(order, debiteur, nieuweFactuur);
            factuurregelnummer = laatsteFactuurregel(factuurnummer, nieuweFactuur);
        }

        for (const Orderregel &r : regels) {
            // Every packing slip lists the whole order, closed lines too.
            schrijf(m_pakbonregel, {{QStringLiteral("Pakbon"), pakbonnummer},
                                    {QStringLiteral("Regelnummer"), ++pakbonregel},
                                    {QStringLiteral("Artikelnummer"), r.artikelnummer},
                                    {QStringLiteral("Omschrijving"), r.omschrijving},
                                    {QStringLiteral("Besteld"), (r.aantal + r.backorder).toDouble()},
                                    {QStringLiteral("ReedsGeleverd"), r.geleverd.toDouble()},
                                    {QStringLiteral("Levering"), (r.aantal - r.geleverd).toDouble()},
                                    {QStringLiteral("Backorder"), r.backorder.toDouble()},
                                    {QStringLiteral("Prijs"), r.prijs},
                                    {QStringLiteral("Maat1"), r.maat1},
                                    {QStringLiteral("Maat2"), r.maat2},
                                    {QStringLiteral("MaatBerekend"), r.maatBerekend},
                                    {QStringLiteral("Betreft"), r.betreft},
                                    {QStringLiteral("GewichtBruto"), r.gewichtBruto},
                                    {QStringLiteral("GewichtNetto"), r.gewichtNetto}});
            if (r.gesloten())
                continue;
            const bool leveren = teLeveren(r.aantal, r.geleverd) || (r.aantal.isZero() && r.backorder.isZero());
            if (leveren && m_orderNaarFactuur)
                factuurbedragen.push_back(factuurregel(order, r, factuurnummer, ++factuurregelnummer, pakbonnummer));
            if (!r.backorder.isZero())
                allesGeleverd = false;
        }
        schrijf(m_regelsGeleverd, {{QStringLiteral("Order"), order.nummer}});
        if (m_orderNaarFactuur)
            herberekenFactuur(order, debiteur, factuurnummer, nieuweFactuur, factuurbedragen, kosten,
                              factuurregelnummer);
    }
    // An order waiting only for its backorders is left as it is.
    if (allesGeleverd)
        gewijzigd = true;
    if (!gewijzigd)
        return false;

    if (factuurnummer != 0
        && std::find(order.factuurnummers.begin(), order.factuurnummers.end(), factuurnummer)
               == order.factuurnummers.end()) {
        // A sixth invoice of the order is not recorded.
        auto vrij = std::find(order.factuurnummers.begin(), order.factuurnummers.end(), 0);
        if (vrij != order.factuurnummers.end())
            *vrij = factuurnummer;
    }
    QVariantHash w{{QStringLiteral("Order"), order.nummer},
                   {QStringLiteral("Kode"), allesGeleverd ? Gesloten : order.kode}};
    for (int i = 0; i < AantalFactuurnummers; ++i)
        w.insert(QStringLiteral("F%1").arg(i + 1), order.factuurnummers[static_cast<std::size_t>(i)]);
    schrijf(m_orderKlaar, w);
    return true;
}

OrdersGereedmelden::OrdersGereedmelden(db::Database &database) : m_database(database) {}

std::vector<qint64> OrdersGereedmelden::selecteer(const GereedmeldSelectie &s)
{
    // An order dated on the last day counts at any time of that day.
    PreparedStatement q(m_database, QStringLiteral(
        "SELECT [Order] FROM FactuurOrders WHERE Debiteurennummer>=:DebVan AND Debiteurennummer<=:DebTm "
        "AND [Order]>=:OrdVan AND [Order]<=:OrdTm AND KodeVerwerking<10 AND Datum<:NaDatum ORDER BY [Order]"));
    q.execute({{QStringLiteral("DebVan"), s.debiteurVan},
               {QStringLiteral("DebTm"), s.debiteurTm},
               {QStringLiteral("OrdVan"), s.orderVan},
               {QStringLiteral("OrdTm"), s.orderTm},
               {QStringLiteral("NaDatum"), s.totOrderdatum.addDays(1)}});
    std::vector<qint64> orders;
    while (q.next())
        orders.push_back(q.value(0).toLongLong());
    q.finish();
    return orders;
}

GereedmeldUitkomst OrdersGereedmelden::voerUit(const GereedmeldSelectie &selectie, const std::vector<qint64> &orders,
                                               const std::function<void()> &voortgang)
{
    GereedmeldUitkomst uitkomst;
    m_schrijfacties = 0;
    if (orders.empty())
        return uitkomst;
    auto afgebroken = [&](QString melding, QString fouttekst) {
        try {
            if (m_database.inTransaction())
                m_database.rollback();
        } catch (...) {
            // Ending the transaction failed too; the engine undoes it when the connection goes.
        }
        uitkomst.soort = GereedmeldUitkomst::Soort::Afgebroken;
        uitkomst.orders = 0;
        uitkomst.melding = std::move(melding);
        uitkomst.fouttekst = std::move(fouttekst);
        return uitkomst;
    };
    try {
        m_database.startTransaction();
        int verwerkt = 0;
        {
            Run run(m_database, selectie, m_foutBij, m_schrijfacties);
            for (qint64 order : orders) {
                if (voortgang)
                    voortgang();
                if (run.verwerk(order))
                    ++verwerkt;
            }
            run.sluitAf();
        }
        if (verwerkt == 0) {
            // Every order was waiting for its backorders, or was completed
            // elsewhere meanwhile: nothing was written.
            m_database.rollback();
            return uitkomst;
        }
        m_database.commit();
        uitkomst.soort = GereedmeldUitkomst::Soort::Gereed;
        uitkomst.orders = verwerkt;
        return uitkomst;
    } catch (const Afbreken &a) {
        return afgebroken(a.melding, {});
    } catch (const db::Error &e) {
        return afgebroken({}, e.message());
    } catch (const db::Abort &) {
        return afgebroken({}, {});   // refused by a rule, which has told why
    } catch (const std::exception &e) {
        return afgebroken({}, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return afgebroken({}, QStringLiteral("Onbekende fout"));
    }
}

} // namespace orv
