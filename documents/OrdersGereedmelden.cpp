#include "documents/OrdersGereedmelden.h"

#include <algorithm>
#include <array>
#include <optional>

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
    QVariant regelnummer, artikelnummer, omschrijving, aantalRuw, prijs, korting, maat1, maat2, maatBerekend,
        betreft, gewichtBruto, gewichtNetto;
    Money aantal, geleverd, backorder;
    qint64 kode = 0;
};

struct Debiteur {
    bool uitgesteld = false;
    bool btwBerekenen = false;
    QVariant factuurdebiteur, betalingsregeling, betalingsregelingPercentage, betalingsregelingDagen,
        factuurkortingPercentage;
};

struct Order {
    qint64 nummer = 0;
    qint64 debiteur = 0;
    qint64 kode = 0;
    qint64 valutakode = 0;
    QVariant groep, route, valutakodeRuw, orderkorting, externNummer, externOmschrijving, externDatum;
    std::array<qint64, AantalFactuurnummers> factuurnummers{};
};

} // namespace

class OrdersGereedmelden::Run {
public:
    Run(db::Database &database, const GereedmeldSelectie &selectie, int foutBij, int &schrijfacties)
        : m_db(database), m_selectie(selectie), m_foutBij(foutBij), m_schrijfacties(schrijfacties)
    {
        leesInstellingen();
    }

    // Completes one order; false when it was passed by.
    bool verwerk(qint64 ordernummer);

private:
    void leesInstellingen();
    void schrijf(PreparedStatement &opdracht, const QVariantHash &waarden);
    qint64 nieuwNummer(const QString &teller, const QString &tabel, const QString &sleutel);
    std::optional<Order> leesOrder(qint64 nummer);
    Debiteur leesDebiteur(const Order &order);
    std::vector<Orderregel> leesRegels(qint64 order);
    qint64 pakbon(const Order &order);
    qint64 factuur(const Order &order, const Debiteur &debiteur);
    qint64 nieuweFactuur(const Order &order, const Debiteur &debiteur);
    void factuurregel(const Order &order, const Orderregel &regel, qint64 factuur, int regelnummer, qint64 pakbon);
    void herberekenFactuur(const Order &order, const Debiteur &debiteur, qint64 factuur);

    db::Database &m_db;
    const GereedmeldSelectie &m_selectie;
    int m_foutBij;
    int &m_schrijfacties;

    bool m_orderNaarFactuur = false;
    QDate m_begindatum, m_einddatum;
    QVariant m_gPercentage;
    FactuurInstellingen m_instellingen;

    PreparedStatement m_leesOrder{m_db, QStringLiteral(
        "SELECT Debiteurennummer, KodeVerwerking, Groep, Route, Valutakode, Orderkorting, ExternNummer, "
        "ExternOmschrijving, ExternDatum, Factuurnummer1, Factuurnummer2, Factuurnummer3, Factuurnummer4, "
        "Factuurnummer5 FROM FactuurOrders WHERE [Order]=:Order")};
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
    PreparedStatement m_regelGeleverd{m_db, QStringLiteral(
        "UPDATE FactuurOrderregels SET KodeVerwerking=:Kode, AantalGeleverd=:Geleverd "
        "WHERE [Order]=:Order AND Regelnummer=:Regelnummer")};
    PreparedStatement m_openPakbon{m_db, QStringLiteral(
        "SELECT MIN(Pakbon) FROM FactuurPakbonnen "
        "WHERE [Order]=:Order AND Debiteurennummer=:Debiteur AND KodeVerwerking=0")};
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
    PreparedStatement m_openFacturen{m_db, QStringLiteral(
        "SELECT Factuur, Valutakode FROM FactuurFacturen "
        "WHERE Debiteurennummer=:Debiteur AND KodeVerwerking=0 ORDER BY Factuur")};
    PreparedStatement m_koers{m_db, QStringLiteral(
        "SELECT Koers FROM FactuurValutakode WHERE Valutakode=:Valutakode")};
    PreparedStatement m_nieuweFactuur{m_db, QStringLiteral(
        "INSERT INTO FactuurFacturen (Factuur, Debiteurennummer, Datum, Factuurdebiteur, KodeVerwerking, Groep, "
        "Route, Betalingsregeling, BetalingsregelingPercentage, BetalingsregelingDagen, Valutakode, Orderkorting, "
        "Omrekenfaktor, ExternNummer, ExternOmschrijving, ExternDatum, FactuurkortingPercentage, GPercentage, "
        "Factuurkode, GBasisbedrag, ValutaOrderkortingTotaal) VALUES (:Factuur, :Debiteur, :Datum, "
        ":Factuurdebiteur, 0, :Groep, :Route, :Betalingsregeling, :BetalingsregelingPercentage, "
        ":BetalingsregelingDagen, :Valutakode, :Orderkorting, :Omrekenfaktor, :ExternNummer, "
        ":ExternOmschrijving, :ExternDatum, :FactuurkortingPercentage, :GPercentage, 0, 0, 0)")};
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
        "GewichtNetto=:GewichtNetto, ValutaOrderkortingTotaal=:Orderkorting WHERE Factuur=:Factuur")};
    PreparedStatement m_orderKlaar{m_db, QStringLiteral(
        "UPDATE FactuurOrders SET KodeVerwerking=:Kode, Factuurnummer1=:F1, Factuurnummer2=:F2, "
        "Factuurnummer3=:F3, Factuurnummer4=:F4, Factuurnummer5=:F5 WHERE [Order]=:Order")};
};

void OrdersGereedmelden::Run::leesInstellingen()
{
    PreparedStatement ctr(m_db, QStringLiteral(
        "SELECT OrderNaarFactuur, Begindatum, Einddatum, GPercentage, Maatberekening, ArtikelenInclusiefBTW, "
        "FactuurkortingBTWKode, VrachtkostenBTWKode, VrachtkostenFactuurkorting, OrderkostenBTWKode, "
        "OrderkostenFactuurkorting FROM FactuurControlebestand"));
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

void OrdersGereedmelden::Run::schrijf(PreparedStatement &opdracht, const QVariantHash &waarden)
{
    if (++m_schrijfacties == m_foutBij)
        throw db::DatabaseError(QStringLiteral("Schrijven mislukt (proef)"));
    opdracht.execute(waarden);
}

qint64 OrdersGereedmelden::Run::nieuwNummer(const QString &teller, const QString &tabel, const QString &sleutel)
{
    // One above both the counter and the highest number present: a number
    // issued elsewhere without the counter is never issued twice.
    const qint64 laatste = m_db.scalar(QStringLiteral("SELECT %1 FROM FactuurControlebestand").arg(teller)).toLongLong();
    const qint64 hoogste = m_db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(sleutel, tabel)).toLongLong();
    const qint64 nummer = std::max(laatste, hoogste) + 1;
    PreparedStatement bijwerken(m_db, QStringLiteral("UPDATE FactuurControlebestand SET %1=:Nummer").arg(teller));
    schrijf(bijwerken, {{QStringLiteral("Nummer"), nummer}});
    return nummer;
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
    m_leesOrder.finish();
    return o;
}

Debiteur OrdersGereedmelden::Run::leesDebiteur(const Order &order)
{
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
        r.aantalRuw = m_leesRegels.value(3);
        r.aantal = geld(r.aantalRuw);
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

qint64 OrdersGereedmelden::Run::pakbon(const Order &order)
{
    const QVariant open = m_openPakbon.scalar({{QStringLiteral("Order"), order.nummer},
                                               {QStringLiteral("Debiteur"), order.debiteur}});
    if (!open.isNull())
        return open.toLongLong();
    const qint64 nummer = nieuwNummer(QStringLiteral("Pakbonnummer"), QStringLiteral("FactuurPakbonnen"),
                                      QStringLiteral("Pakbon"));
    schrijf(m_nieuwePakbon, {{QStringLiteral("Pakbon"), nummer},
                             {QStringLiteral("Order"), order.nummer},
                             {QStringLiteral("Debiteur"), order.debiteur},
                             {QStringLiteral("Datum"), m_selectie.datumPakbon}});
    return nummer;
}

qint64 OrdersGereedmelden::Run::factuur(const Order &order, const Debiteur &debiteur)
{
    // The debtor's open invoices in the order's currency.
    std::vector<qint64> open;
    m_openFacturen.execute({{QStringLiteral("Debiteur"), order.debiteur}});
    while (m_openFacturen.next()) {
        if (m_openFacturen.value(1).toLongLong() == order.valutakode)
            open.push_back(m_openFacturen.value(0).toLongLong());
    }
    m_openFacturen.finish();

    if (debiteur.uitgesteld) {
        if (!open.empty())
            return open.front();
    } else {
        for (qint64 nummer : order.factuurnummers)
            if (nummer != 0 && std::find(open.begin(), open.end(), nummer) != open.end())
                return nummer;
    }
    return nieuweFactuur(order, debiteur);
}

qint64 OrdersGereedmelden::Run::nieuweFactuur(const Order &order, const Debiteur &debiteur)
{
    const qint64 nummer = nieuwNummer(QStringLiteral("Factuurnummer"), QStringLiteral("FactuurFacturen"),
                                      QStringLiteral("Factuur"));
    // The invoice date lies within the invoicing year.
    QDate factuurdatum = m_selectie.datumPakbon;
    if (m_einddatum.isValid() && m_einddatum < factuurdatum)
        factuurdatum = m_einddatum;
    if (m_begindatum.isValid() && m_begindatum > factuurdatum)
        factuurdatum = m_begindatum;

    m_koers.execute({{QStringLiteral("Valutakode"), order.valutakode}});
    const QVariant koers = m_koers.next() ? m_koers.value(0) : QVariant(1.0);
    m_koers.finish();

    schrijf(m_nieuweFactuur, {{QStringLiteral("Factuur"), nummer},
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
                              {QStringLiteral("Omrekenfaktor"), koers},
                              {QStringLiteral("ExternNummer"), order.externNummer},
                              {QStringLiteral("ExternOmschrijving"), order.externOmschrijving},
                              {QStringLiteral("ExternDatum"), order.externDatum},
                              {QStringLiteral("FactuurkortingPercentage"), debiteur.factuurkortingPercentage},
                              {QStringLiteral("GPercentage"), m_gPercentage}});
    return nummer;
}

void OrdersGereedmelden::Run::factuurregel(const Order &order, const Orderregel &regel, qint64 factuur,
                                           int regelnummer, qint64 pakbon)
{
    m_artikel.execute({{QStringLiteral("Artikelnummer"), regel.artikelnummer}});
    if (!m_artikel.next()) {
        m_artikel.finish();
        throw Afbreken{QStringLiteral("Artikel %1 niet aanwezig (order %2)")
                           .arg(regel.artikelnummer.toString())
                           .arg(order.nummer)};
    }
    const FactuurArtikel artikel{janee(m_artikel.value(2)), m_artikel.value(0).toInt()};
    const QVariant factuurkorting = qlonglong(janee(m_artikel.value(1)) ? 1 : 0);
    m_artikel.finish();

    const Money aantal = regel.aantal - regel.geleverd;
    const FactuurregelInvoer invoer{geld(regel.maat1), geld(regel.maat2), aantal, geld(regel.prijs),
                                    geld(regel.korting)};
    const FactuurregelUitkomst u = BerekenFactuurregel(invoer, artikel, m_instellingen);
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
}

void OrdersGereedmelden::Run::herberekenFactuur(const Order &order, const Debiteur &debiteur, qint64 factuur)
{
    const QVariantHash sleutel{{QStringLiteral("Factuur"), factuur}};
    m_factuurkop.execute(sleutel);
    m_factuurkop.next();
    const Factuurkop kop{geld(m_factuurkop.value(0)), geld(m_factuurkop.value(1)), geld(m_factuurkop.value(2))};
    Factuurtotalen totalen;
    totalen.valutaFactuurbedrag = geld(m_factuurkop.value(3));
    m_factuurkop.finish();

    std::vector<Factuurbedrag> regels;
    m_factuurregels.execute(sleutel);
    while (m_factuurregels.next()) {
        regels.push_back({m_factuurregels.value(0).toInt(), geld(m_factuurregels.value(1)),
                          geld(m_factuurregels.value(2)), geld(m_factuurregels.value(3)),
                          geld(m_factuurregels.value(4)), geld(m_factuurregels.value(5)),
                          janee(m_factuurregels.value(6))});
    }
    m_factuurregels.finish();

    const auto r = HerberekenFactuurtotalen(totalen, m_instellingen, kop, debiteur.btwBerekenen, regels);
    if (!r)
        throw Afbreken{QStringLiteral("%1 (order %2, factuur %3)").arg(r.melding()).arg(order.nummer).arg(factuur)};
    QVariantHash w = sleutel;
    w.insert(QStringLiteral("Subtotaal"), totalen.valutaSubtotaal.toDouble());
    for (int n = 0; n <= HoogsteBTWKode; ++n)
        w.insert(QStringLiteral("Basis%1").arg(n), totalen.valutaBTWBasis[static_cast<std::size_t>(n)].toDouble());
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        w.insert(QStringLiteral("Bedrag%1").arg(n), totalen.valutaBTWBedrag[static_cast<std::size_t>(n)].toDouble());
    w.insert(QStringLiteral("Factuurbedrag"), totalen.valutaFactuurbedrag.toDouble());
    w.insert(QStringLiteral("KortingBasis"), totalen.factuurkortingBasis.toDouble());
    w.insert(QStringLiteral("KortingBedrag"), totalen.factuurkortingBedrag.toDouble());
    w.insert(QStringLiteral("GewichtBruto"), totalen.gewichtBruto.toDouble());
    w.insert(QStringLiteral("GewichtNetto"), totalen.gewichtNetto.toDouble());
    w.insert(QStringLiteral("Orderkorting"), totalen.valutaOrderkortingTotaal.toDouble());
    schrijf(m_factuurtotalen, w);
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
        }
    }

    qint64 factuurnummer = 0;
    if (ietsTeLeveren) {
        const qint64 pakbonnummer = pakbon(order);
        int pakbonregel = m_laatstePakbonregel.scalar({{QStringLiteral("Pakbon"), pakbonnummer}}).toInt();
        int factuurregelnummer = 0;
        if (m_orderNaarFactuur) {
            factuurnummer = factuur(order, debiteur);
            factuurregelnummer = m_laatsteFactuurregel.scalar({{QStringLiteral("Factuur"), factuurnummer}}).toInt();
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
            if (r.kode >= Gesloten)
                continue;
            const bool leveren = teLeveren(r.aantal, r.geleverd) || (r.aantal.isZero() && r.backorder.isZero());
            if (leveren && m_orderNaarFactuur)
                factuurregel(order, r, factuurnummer, ++factuurregelnummer, pakbonnummer);
            if (!r.backorder.isZero())
                allesGeleverd = false;
            schrijf(m_regelGeleverd, {{QStringLiteral("Order"), order.nummer},
                                      {QStringLiteral("Regelnummer"), r.regelnummer},
                                      {QStringLiteral("Kode"), r.backorder.isZero() ? Gesloten : r.kode},
                                      {QStringLiteral("Geleverd"), r.aantalRuw}});
        }
        if (m_orderNaarFactuur)
            herberekenFactuur(order, debiteur, factuurnummer);
    }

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
    auto afgebroken = [&](QString melding) {
        try {
            if (m_database.inTransaction())
                m_database.rollback();
        } catch (...) {
            // Ending the transaction failed too; the engine undoes it when the connection goes.
        }
        uitkomst.soort = GereedmeldUitkomst::Soort::Afgebroken;
        uitkomst.orders = 0;
        uitkomst.melding = std::move(melding);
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
        }
        m_database.commit();
        uitkomst.soort = GereedmeldUitkomst::Soort::Gereed;
        uitkomst.orders = verwerkt;
        return uitkomst;
    } catch (const Afbreken &a) {
        return afgebroken(a.melding);
    } catch (...) {
        return afgebroken({});
    }
}

} // namespace orv
