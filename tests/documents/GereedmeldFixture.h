/*
 * Creates an administration file, fills it with one fixed set of base rows, and keeps a connection
 * open on it for the test's lifetime. Tests add orders with order(), which writes a FactuurOrders
 * header and its FactuurOrderregels in one batch through that connection. They then read results
 * back with the scalar helpers, rijen() or inhoud(). The static rij() and basis() build rows
 * without touching any file, so subclasses can extend the same pattern.
 */
#pragma once
// A real administration in a temporary SQLite file for the tests of
// completing orders and of backorders: the invoicing control record (year
// 2026, OrderNaarFactuur on, size calculation on, packing slip counter 100,
// invoice counter 500), articles, debtors, and helpers to add orders and to
// read and compare what the file holds.

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "data/AdministratieMaker.h"
#include "data/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace orv::testhulp {

// The table name is taken as Latin-1 and the column/value pairs are moved into the row rather than
// copied again.
inline Rij rij(const char *tabel, QList<QPair<QString, QVariant>> waarden)
{
    return {QString::fromLatin1(tabel), std::move(waarden)};
}

// One order line: article, Aantal, AantalGeleverd, AantalBackorder, Prijs, and the rest.
struct Regel {
    // Only read when order() copies it with fromLatin1, so a string literal is enough.
    const char *artikel = "A1";
    double aantal = 0;
    double geleverd = 0;
    double backorder = 0;
    double prijs = 0;
    double korting = 0;
    // Written as the line's KodeVerwerking, separate from the header's kode argument of order().
    int kode = 0;
    // Maat1 and Maat2 are written as given; order() always writes MaatBerekend as 1.0 whatever
    // these hold.
    double maat1 = 0;
    double maat2 = 0;
    const char *betreft = "";
};

// Owns the temporary directory, the open connection and the file's path; subclasses reach the file
// through the public db.
class OrderAdministratie {
    // When no path is given, the file lies in this directory, which QTemporaryDir removes when it
    // is destroyed. A path given by the caller is not inside it.
    QTemporaryDir m_dir;   // goes after the connection

public:
    // The order matters: the empty administration must exist before db opens it, and the base rows
    // need the open connection.
    explicit OrderAdministratie(const QString &pad = {})
    {
        // An empty argument selects the file inside the temporary directory; any other path is
        // used as it stands.
        m_pad = pad.isEmpty() ? m_dir.filePath(QStringLiteral("administratie.mdb")) : pad;
        AdministratieMaker::maakLeeg(m_pad, QDate(2026, 6, 1));
        db.open(m_pad);
        AdministratieMaker::schrijfRijen(db, basis());
    }

    // Static, so the rows can be inspected or reused without a file. Debtor 2's Factuurdebiteur 1
    // points at debtor 1 in this same list.
    static std::vector<Rij> basis()
    {
        return {
            rij("FactuurControlebestand",
                {{"Begindatum", QDate(2026, 1, 1)}, {"Einddatum", QDate(2026, 12, 31)}, {"OrderNaarFactuur", true},
                 {"Maatberekening", true}, {"Pakbonnummer", 100}, {"Factuurnummer", 500}, {"Ordernummer", 0},
                 {"GPercentage", 30.0}, {"FactuurkortingBTWKode", 1}, {"ArtikelenInclusiefBTW", false}}),
            rij("FactuurArtikelen", {{"Artikelnummer", "A1"}, {"Naam", "Appels"}, {"BTWKode", 1},
                                     {"Factuurkorting", true}}),
            rij("FactuurArtikelen", {{"Artikelnummer", "B2"}, {"Naam", "Bonen"}, {"BTWKode", 2}}),
            rij("FactuurArtikelen", {{"Artikelnummer", "M1"}, {"Naam", "Matten"}, {"BTWKode", 1},
                                     {"Maatberekening", true}}),
            rij("FactuurArtikelen", {{"Artikelnummer", "Tekst"}, {"Naam", "Vrije tekst"}, {"BTWKode", 0}}),
            rij("FactuurValutakode", {{"Valutakode", 1}, {"Omschrijving", "Dollar"}, {"Koers", 0.92}}),
            rij("Debiteuren", {{"Nummer", 1}, {"Naam", "Jansen"}, {"Voorletters", "P."}, {"BTWBerekenen", true},
                               {"FactuurkortingPercentage", 2.0}, {"Factuurdebiteur", 0}, {"Betalingsregeling", 1},
                               {"BetalingsregelingPercentage", 2.0}, {"BetalingsregelingDagen", 8}}),
            rij("Debiteuren", {{"Nummer", 2}, {"Naam", "Later"}, {"BTWBerekenen", true},
                               {"UitgesteldFactureren", true}, {"Factuurdebiteur", 1}}),
            rij("Debiteuren", {{"Nummer", 3}, {"Naam", "Zonder BTW"}, {"Voorvoegsels", "van"},
                               {"BTWBerekenen", false}}),
        };
    }

    // Example: order(7, 1, d, {{"B2", 5, 2, 3, 10}}) writes header 7 for debtor 1 and one line.
    // That line has Regelnummer 1, Omschrijving "Regel 1", Aantal 5, AantalGeleverd 2,
    // AantalBackorder 3 and Prijs 10, with the remaining Regel fields left at their defaults.
    void order(qint64 nummer, qint64 debiteur, QDate datum, std::initializer_list<Regel> regels, int kode = 0,
               int valutakode = 0)
    {
        // The header goes first in the batch, ahead of its lines. Groep, Route, Orderkorting and
        // the extern fields are fixed for every order; the five invoice numbers start at 0.
        std::vector<Rij> rijen{rij("FactuurOrders", {{"Order", nummer}, {"Debiteurennummer", debiteur},
                                                      {"Datum", datum}, {"KodeVerwerking", kode},
                                                      {"Groep", 3}, {"Route", 4}, {"Valutakode", valutakode},
                                                      {"Orderkorting", 1.5}, {"ExternNummer", "EXT-7"},
                                                      {"ExternOmschrijving", "Bestelling"},
                                                      {"ExternDatum", QDate(2026, 2, 2)},
                                                      {"Factuurnummer1", 0}, {"Factuurnummer2", 0},
                                                      {"Factuurnummer3", 0}, {"Factuurnummer4", 0},
                                                      {"Factuurnummer5", 0}})};
        int n = 0;
        for (const Regel &r : regels) {
            // Braced lists evaluate left to right, so Regelnummer takes the incremented n and
            // Omschrijving, evaluated after it, reads that same number.
            rijen.push_back(rij("FactuurOrderregels",
                                {{"Order", nummer}, {"Regelnummer", ++n}, {"Artikelnummer", QString::fromLatin1(r.artikel)},
                                 {"Omschrijving", QStringLiteral("Regel %1").arg(n)}, {"Aantal", r.aantal},
                                 {"AantalGeleverd", r.geleverd}, {"AantalBackorder", r.backorder},
                                 {"Prijs", r.prijs}, {"Korting", r.korting}, {"KodeVerwerking", r.kode},
                                 {"Maat1", r.maat1}, {"Maat2", r.maat2}, {"MaatBerekend", 1.0},
                                 {"Betreft", QString::fromLatin1(r.betreft)}, {"GewichtBruto", 0.5},
                                 {"GewichtNetto", 0.25}}));
        }
        AdministratieMaker::schrijfRijen(db, rijen);
    }

    // These helpers pass through to db.scalar; getal and bedrag turn a null or non-numeric result
    // into 0 by QVariant's conversion rules.
    QVariant waarde(const QString &sql, const QVariantHash &params = {}) { return db.scalar(sql, params); }
    qint64 getal(const QString &sql, const QVariantHash &params = {}) { return waarde(sql, params).toLongLong(); }
    double bedrag(const QString &sql, const QVariantHash &params = {}) { return waarde(sql, params).toDouble(); }

    // The rows of a query, each as its values joined by '|'.
    QStringList rijen(const QString &sql)
    {
        db::Query q(&db, {sql});
        q.open();
        QStringList uit;
        // Every field goes through toString; a NULL becomes an empty string, so the number of '|'
        // separators stays the same for each row.
        for (q.first(); !q.eof(); q.next()) {
            QStringList waarden;
            for (int i = 0; i < q.fieldCount(); ++i)
                waarden << q.field(i).value().toString();
            uit << waarden.join(u'|');
        }
        return uit;
    }

    // Everything the file holds, table by table, row by row.
    QStringList inhoud()
    {
        QStringList uit;
        // An empty table still adds its "== name" line, so two dumps can be compared line by line.
        for (const QString &tabel : db.tableNames()) {
            uit << QStringLiteral("== ") + tabel;
            // Ordering by rowid lists the rows in the order they were inserted; quoteNaam quotes
            // the table name for the SQL.
            uit << rijen(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(schema::quoteNaam(tabel)));
        }
        return uit;
    }

    QString pad() const { return m_pad; }
    // Public, so tests and subclasses can run their own statements on the same connection that
    // order() uses.
    db::Database db;

private:
    QString m_pad;
};

} // namespace orv::testhulp
