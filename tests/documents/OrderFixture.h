#pragma once
// A small administration for the order entry tests, on a temporary SQLite
// file: the invoicing year 2024 with Ordernummer 500, the free-text article,
// articles with all six prices, quantity breaks and extra descriptions, one
// price list, and debtors for every pricing case and discount class.
//
// Orderomgeving opens the data modules over it as the program does and
// makes an Orderinvoer (or a Factuurinvoer) whose messages, questions and log entries are
// recorded.

#include <memory>
#include <vector>

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>

#include "data/AdministratieMaker.h"
#include "data/DataModules.h"
#include "documents/Orderinvoer.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace orv::test {

inline const QDate Vandaag(2024, 6, 15);

struct ArtikelRij {
    const char *nummer;
    const char *naam;
    double prijzen[6];
    double staffel[4];          // quantity, price, quantity, price
    const char *omschrijving[4];
    double bruto, netto;
};

inline std::vector<Rij> orderRijen()
{
    std::vector<Rij> rijen;
    const auto voeg = [&rijen](const char *tabel, QList<QPair<QString, QVariant>> waarden) {
        rijen.push_back({QString::fromLatin1(tabel), std::move(waarden)});
    };
    voeg("FactuurControlebestand",
         {{"Begindatum", QDate(2024, 1, 1)}, {"Einddatum", QDate(2024, 12, 31)}, {"Ordernummer", 500},
          {"Factuurnummer", 0}, {"Korting07", 7.5}, {"Korting09", 95.0}, {"BackorderToegestaan", true},
          {"Maatberekening", false}, {"AantalOrderbevestigingen", 2}});
    const ArtikelRij artikelen[] = {
        {"Tekst", "Vrije tekst", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {"", "", "", ""}, 0, 0},
        {"A1", "Artikel een", {10, 11, 12, 13, 14, 15}, {10, 9.5, 50, 9}, {"Artikel A1", "", "", ""}, 0.5, 0.4},
        {"B2", "Bout", {20, 21, 22, 17, 24, 25}, {0, 0, 0, 0}, {"Bout M8", "maat M8", "", "verzinkt"}, 0.012, 0.01},
        {"C3", "Cilinder", {5, 5, 5, 5, 5, 5}, {5, 4.5, 0, 0}, {"Cilinder", "", "", ""}, 1.25, 1.2},
        {"M4", "Maatwerk", {12.5, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {"Maatwerk", "", "", ""}, 0.333, 0.3},
    };
    for (const ArtikelRij &a : artikelen) {
        QList<QPair<QString, QVariant>> w{{"Artikelnummer", a.nummer}, {"Naam", a.naam}, {"Omzetgroep", 10},
                                          {"GewichtBruto", a.bruto}, {"GewichtNetto", a.netto},
                                          {"Maatberekening", QLatin1String(a.nummer) == QLatin1String("M4")}};
        for (int i = 0; i < 6; ++i)
            w.append({QStringLiteral("Prijs%1").arg(i), a.prijzen[i]});
        for (int i = 0; i < 4; ++i)
            w.append({QStringLiteral("FactuurOmschrijving%1").arg(i + 1), QString::fromLatin1(a.omschrijving[i])});
        w.append({"StaffelHoeveelheid1", a.staffel[0]});
        w.append({"StaffelPrijs1", a.staffel[1]});
        w.append({"StaffelHoeveelheid2", a.staffel[2]});
        w.append({"StaffelPrijs2", a.staffel[3]});
        voeg("FactuurArtikelen", w);
    }
    voeg("FactuurPrijslijst", {{"Prijslijst", 1}, {"Omschrijving", "Horeca"}});
    // A row without a price, without a first description and without breaks.
    voeg("FactuurPrijslijstArtikelen", {{"Prijslijst", 1}, {"Artikelnummer", "A1"}, {"Prijs", 0.0},
                                        {"FactuurOmschrijving2", "lijsttekst"}, {"StaffelHoeveelheid2", 3.0},
                                        {"StaffelPrijs2", 1.0}});
    voeg("FactuurPrijslijstArtikelen", {{"Prijslijst", 1}, {"Artikelnummer", "C3"}, {"Prijs", 4.75},
                                        {"FactuurOmschrijving1", "C3 volgens lijst"},
                                        {"StaffelHoeveelheid1", 20.0}, {"StaffelPrijs1", 4.0}});
    voeg("FactuurValutakode", {{"Valutakode", 0}, {"Omschrijving", "Euro"}, {"OmschrijvingVerkort", "EUR"}});
    voeg("Groepen", {{"Groep", 1}, {"Naam", "Horeca"}});
    voeg("FactuurRoutes", {{"Route", 2}, {"Naam", "Noord"}});
    struct Deb {
        int nummer;
        const char *naam;
        int afwijkendePrijs, prijslijst, korting;
    };
    const Deb debiteuren[] = {
        {100, "Aalders", 0, 0, 0}, {101, "Kolom een", 1, 0, 0},   {102, "Kolom twee", 2, 0, 0},
        {103, "Kolom drie", 3, 0, 0}, {104, "Kolom vier", 4, 0, 0}, {105, "Kolom vijf", 5, 0, 0},
        {107, "Kolom zeven", 7, 0, 0}, {110, "Lijst", 0, 1, 0},    {113, "Lijst drie", 3, 1, 0},
        {120, "Klasse zeven", 0, 0, 7}, {121, "Klasse negen", 0, 0, 9}, {130, "Klasse 21", 0, 0, 21},
        {200, "Zeeman", 0, 0, 0},
    };
    for (const Deb &d : debiteuren)
        voeg("Debiteuren", {{"Nummer", d.nummer}, {"Naam", d.naam}, {"Adres", "Straat 1"}, {"Postcode", "1234 AB"},
                            {"Plaats", "Zwolle"}, {"AfwijkendePrijs", d.afwijkendePrijs},
                            {"Prijslijst", d.prijslijst}, {"Korting", d.korting}, {"Groep", 1}, {"Route", 2},
                            {"Valutakode", 0}, {"BTWBerekenen", true}});
    return rijen;
}

// The administration file.
struct OrderAdministratie {
    QTemporaryDir dir;
    QString pad = dir.filePath(QStringLiteral("orders.mdb"));

    OrderAdministratie()
    {
        AdministratieMaker::maakLeeg(pad, Vandaag);
        db::Database d;
        d.open(pad);
        AdministratieMaker::schrijfRijen(d, orderRijen());
    }
};

// The data modules over a file, and an order or invoice entry on them.
template <class Invoer>
struct Invoeromgeving {
    testhulp::Modules modules;
    Invoer invoer{modules.jet, modules.fac};
    QStringList meldingen;
    QStringList logboek;
    QStringList vragen;
    bool antwoord = false;

    explicit Invoeromgeving(const QString &pad) : modules(pad)
    {
        invoer.melder = [this](const QString &t) { meldingen << t; };
        invoer.logboek = [this](const QString &t) { logboek << t; };
        invoer.vrager = [this](const QString &t) {
            vragen << t;
            return antwoord;
        };
        invoer.vandaag = [] { return Vandaag; };
    }

    db::Database &database() { return *modules.jet.DAODatabaseHelvora; }
    QVariant scalar(const QString &sql) { return database().scalar(sql); }
    qint64 ordernummer() { return scalar(QStringLiteral("SELECT Ordernummer FROM FactuurControlebestand")).toLongLong(); }

    // Appends a line through the lines query as the grid does: the article
    // code left, the quantity typed and left, the line saved.
    void regel(const QString &artikel, double aantal)
    {
        db::Query &r = invoer.regels();
        if (!r.isEditing())
            r.append();
        r.fieldByName(QStringLiteral("Artikelnummer")).setAsString(artikel);
        invoer.vulRegelUitArtikel();
        if (!r.isEditing())
            r.edit();
        r.fieldByName(QStringLiteral("Aantal")).setAsMoney(Money::fromDouble(aantal));
        invoer.pasStaffelsToe();
        invoer.berekenRegel();
        r.post();
    }
};

using Orderomgeving = Invoeromgeving<Orderinvoer>;

// A new administration with an order entry on it, for one test case.
struct Ordertestbed {
    OrderAdministratie admin;
    std::unique_ptr<Orderomgeving> omgeving = std::make_unique<Orderomgeving>(admin.pad);
};

} // namespace orv::test
