/*
 * Fills the work table Overzicht with the ledger account scheme as one transaction.
 * VulOverzichtGrootboek reads the accounts of the range and, when asked, the subtotal lines, then
 * empties Overzicht. With subtotals it first writes each placed subtotal's account and kind into
 * Subtotalen, then lets grootboekschema::regels order the lines. Each line is inserted with a
 * running Regelnummer into Kolom01 to Kolom12. Any exception rolls the work back and is passed on
 * to the caller.
 */
#include "masterdata/GrootboekOverzicht.h"

#include "masterdata/GrootboekSchema.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace orv {

namespace {

// The number of KolomNN columns of Overzicht. A line with fewer entries, such as a subtotal (2) or
// an empty line (0), fills the rest with empty strings.
constexpr int Kolommen = 12;

// A boolean field as the text "J" for true and "N" for false.
QString janee(const db::Field &veld)
{
    return veld.asBoolean() ? QStringLiteral("J") : QStringLiteral("N");
}

// Three parallel lists with one entry per account, in number order. Index i of nummers, soorten
// and regels is the same account; nummers and soorten serve the placing of subtotals, regels the
// output columns.
struct Rekeningen {
    QList<QStringList> regels;
    QList<int> nummers;
    QStringList soorten;
};

Rekeningen leesRekeningen(db::Database &database, int van, int tm)
{
    // Both range ends are inclusive. ORDER BY Nummer gives the number order that the "highest
    // covered account" in plaatsSubtotalen and regels depends on.
    db::Query q(&database, {QStringLiteral("SELECT Nummer,Naam,Verdichten,RekeningSoort,BTWAutomatisch,BTWKode,"
                                           "BTWKode99,BTWVraag,Resultaatgroep,Kostensoort,GrootboekConsolidatie,Vervallen"),
                            QStringLiteral("FROM Grootboekrekeningen"),
                            QStringLiteral("WHERE Nummer>=:ParVan AND Nummer<=:ParTm"), QStringLiteral("ORDER BY Nummer")});
    q.paramByName(QStringLiteral("ParVan")).setAsInteger(van);
    q.paramByName(QStringLiteral("ParTm")).setAsInteger(tm);
    q.open();
    Rekeningen r;
    // getal writes an integer field as decimal text; tekst takes a field's string as it is.
    const auto getal = [&q](const char *naam) { return QString::number(q.fieldByName(QString::fromLatin1(naam)).asInteger()); };
    const auto tekst = [&q](const char *naam) { return q.fieldByName(QString::fromLatin1(naam)).asString(); };
    for (q.first(); !q.eof(); q.next()) {
        r.nummers << int(q.fieldByName(QStringLiteral("Nummer")).asInteger());
        r.soorten << tekst("RekeningSoort");
        r.regels << QStringList{getal("Nummer"), tekst("Naam"), janee(q.fieldByName(QStringLiteral("Verdichten"))),
                                tekst("RekeningSoort"), janee(q.fieldByName(QStringLiteral("BTWAutomatisch"))),
                                getal("BTWKode"), getal("BTWKode99"), tekst("BTWVraag"), getal("Resultaatgroep"),
                                getal("Kostensoort"), getal("GrootboekConsolidatie"),
                                janee(q.fieldByName(QStringLiteral("Vervallen")))};
    }
    return r;
}

// Mask order is the order regels keeps for the subtotal lines at the end.
QList<grootboekschema::Subtotaal> leesSubtotalen(db::Database &database)
{
    db::Query q(&database, {QStringLiteral("SELECT Masker,Omschrijving FROM Subtotalen ORDER BY Masker")});
    q.open();
    QList<grootboekschema::Subtotaal> uit;
    for (q.first(); !q.eof(); q.next())
        uit << grootboekschema::Subtotaal{q.fieldByName(QStringLiteral("Masker")).asString(),
                                          q.fieldByName(QStringLiteral("Omschrijving")).asString()};
    return uit;
}

// Empties the amounts and places each line that can be placed after the
// highest account of the list it covers.
void plaatsSubtotalen(db::Database &database, const Rekeningen &r, const QList<grootboekschema::Subtotaal> &subtotalen)
{
    // Resets every row, including masks that cannot be placed, so a row that gets no update below
    // keeps 0 in Narekening and Soort.
    database.execute(QStringLiteral("UPDATE Subtotalen SET Debet=0, Credit=0, Narekening=0, Soort=0, Saldo=0"));
    for (const auto &s : subtotalen) {
        if (!grootboekschema::plaatsbaar(s.masker))
            continue;
        // Because the accounts come in number order, na ends on the highest covered account. For
        // example, mask "1000XX" over accounts 100010 and 100020 gives na = 100020.
        int na = 0;
        int soort = 0;
        for (qsizetype i = 0; i < r.nummers.size(); ++i) {
            if (!grootboekschema::dekt(s.masker, r.nummers.at(i)))
                continue;
            na = r.nummers.at(i);
            // W gives 1 and P gives 2. A covered account of another kind leaves soort as an
            // earlier covered account set it.
            if (r.soorten.at(i) == QLatin1String("W"))
                soort = 1;
            else if (r.soorten.at(i) == QLatin1String("P"))
                soort = 2;
        }
        // A mask that covers no account of the list is skipped and keeps the zeros from the reset.
        if (na != 0 || soort != 0)
            database.execute(QStringLiteral("UPDATE Subtotalen SET Narekening=:Na, Soort=:Soort WHERE Masker=:Masker"),
                             {{QStringLiteral("Na"), na}, {QStringLiteral("Soort"), soort},
                              {QStringLiteral("Masker"), s.masker}});
    }
}

// Builds "INSERT INTO Overzicht (Regelnummer,Kolom01,...,Kolom12) VALUES
// (:Regelnummer,:Kolom01,...)"; the arg with width 2 and fill '0' makes 1 into "01".
QString invoegen()
{
    QStringList namen{QStringLiteral("Regelnummer")};
    QStringList waarden{QStringLiteral(":Regelnummer")};
    for (int k = 1; k <= Kolommen; ++k) {
        namen << QStringLiteral("Kolom%1").arg(k, 2, 10, QLatin1Char('0'));
        waarden << u':' + namen.last();
    }
    return QStringLiteral("INSERT INTO Overzicht (%1) VALUES (%2)").arg(namen.join(u','), waarden.join(u','));
}

} // namespace

void VulOverzichtGrootboek(db::Database &database, int van, int tm, bool subtotalen)
{
    // The transaction starts before the reads, so the delete, the Subtotalen updates and the
    // inserts take effect together or not at all.
    database.startTransaction();
    try {
        const Rekeningen rekeningen = leesRekeningen(database, van, tm);
        // Without subtotals subs stays empty, and regels is also told to add none.
        const QList<grootboekschema::Subtotaal> subs = subtotalen ? leesSubtotalen(database)
                                                                  : QList<grootboekschema::Subtotaal>();
        // Removes the lines of an earlier run before the new ones go in.
        database.execute(QStringLiteral("DELETE FROM Overzicht"));
        if (subtotalen)
            plaatsSubtotalen(database, rekeningen, subs);
        const QString sql = invoegen();
        int nummer = 0;
        for (const QStringList &regel : grootboekschema::regels(rekeningen.regels, subs, subtotalen)) {
            // Numbering starts at 1 and counts the empty lines too.
            QVariantHash waarden{{QStringLiteral("Regelnummer"), ++nummer}};
            for (int k = 1; k <= Kolommen; ++k)
                waarden.insert(QStringLiteral("Kolom%1").arg(k, 2, 10, QLatin1Char('0')), regel.value(k - 1));
            database.execute(sql, waarden);
        }
        database.commit();
    } catch (...) {
        // Rolls back only while a transaction is still open. The rethrow lets the caller report
        // the failure.
        if (database.inTransaction())
            database.rollback();
        throw;
    }
}

} // namespace orv
