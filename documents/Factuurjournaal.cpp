/*
 * Reads the journal tab's texts into a checked selection, builds the journal query from it, and
 * turns the results into status texts and totals per currency. LeesJournaalSelectie comes first.
 * Only a selection it returns, with its numbers in range and its dates valid and in order, goes on
 * to JournaalFacturenSql and ZetJournaalQuery, which must use the same parameter names.
 * ZetJournaalQuery sets the text and parameters on a closed query and does not open it.
 * JournaalTotalenPerValuta walks the opened dataset once and leaves it on its first record.
 */
#include "documents/Factuurjournaal.h"

#include <map>

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace orv {

namespace {

// A whole number from 0 to `hoogste`, blanks around it allowed.
std::optional<int> leesNummer(const QString &tekst, int hoogste)
{
    // Blank text trims to empty and fails toInt. So "   " is refused, " 12 " gives 12, "-3" parses
    // but is below 0, and "1000000" is above 999999; the last two give nullopt.
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > hoogste)
        return std::nullopt;
    return n;
}

} // namespace

GelezenJournaalSelectie LeesJournaalSelectie(const JournaalInvoer &invoer)
{
    // A failed result carries no selection, only the message, so the caller must check selectie
    // before using it.
    const auto fout = [](const QString &tekst) { return GelezenJournaalSelectie{std::nullopt, tekst}; };
    const auto nummerFout = [](const char *veld, int hoogste) {
        return QStringLiteral("%1 moet een nummer van 0 t/m %2 zijn").arg(QLatin1String(veld)).arg(hoogste);
    };
    JournaalSelectie s;
    // Each entry refers to the text it reads and the field of s it fills, so the loop writes
    // straight into s. The order of entries decides which fault is reported when several are
    // wrong.
    const struct {
        const QString &tekst;
        int &doel;
        const char *naam;
        int hoogste;
    } nummers[] = {{invoer.DebVan, s.DebVan, "Debiteur van", 999999},
                   {invoer.DebTm, s.DebTm, "Debiteur t/m", 999999},
                   {invoer.FacVan, s.FacVan, "Factuur van", 99999999},
                   {invoer.FacTm, s.FacTm, "Factuur t/m", 99999999}};
    for (const auto &n : nummers) {
        const std::optional<int> waarde = leesNummer(n.tekst, n.hoogste);
        // Reading stops at the first bad number. For example, DebVan "abc" gives "Debiteur van
        // moet een nummer van 0 t/m 999999 zijn".
        if (!waarde)
            return fout(nummerFout(n.naam, n.hoogste));
        n.doel = *waarde;
    }
    // An empty date control (nullopt) and an invalid date get the same message.
    if (!invoer.DatumVan || !invoer.DatumVan->isValid())
        return fout(QStringLiteral("Factuurdatum van is geen geldige datum"));
    if (!invoer.DatumTm || !invoer.DatumTm->isValid())
        return fout(QStringLiteral("Factuurdatum t/m is geen geldige datum"));
    s.DatumVan = *invoer.DatumVan;
    s.DatumTm = *invoer.DatumTm;
    // The ranges are compared only after all four numbers have been read. Equal ends are allowed,
    // so DebVan 5 and DebTm 5 select debtor 5 alone.
    if (s.DebVan > s.DebTm)
        return fout(QStringLiteral("De eerste debiteur ligt na de laatste"));
    if (s.FacVan > s.FacTm)
        return fout(QStringLiteral("Het eerste factuurnummer ligt na het laatste"));
    if (s.DatumVan > s.DatumTm)
        return fout(QStringLiteral("De eerste factuurdatum ligt na de laatste"));
    s.AlleenNieuw = invoer.AlleenNieuw;
    s.Volgorde = invoer.Volgorde;
    // On success the message is empty.
    return {s, {}};
}

const QStringList &JournaalVolgorden()
{
    static const QStringList items{QStringLiteral("Factuurnummer"),          QStringLiteral("Debiteurennummer"),
                                   QStringLiteral("Debiteurennaam"),         QStringLiteral("Postcode"),
                                   QStringLiteral("Route en factuurnummer"), QStringLiteral("Route en debiteurennummer")};
    return items;
}

QStringList JournaalFacturenSql(const JournaalSelectie &s)
{
    // The LEFT JOIN keeps invoices whose debtor is missing; for them Naam and Postcode come back
    // null.
    QStringList sql{QStringLiteral("SELECT FactuurFacturen.*,"),
                    QStringLiteral("  Debiteuren.Naam,"),
                    QStringLiteral("  Debiteuren.Postcode,"),
                    QStringLiteral("  Debiteuren.Voorletters,"),
                    QStringLiteral("  Debiteuren.Voorvoegsels"),
                    QStringLiteral("FROM FactuurFacturen"),
                    QStringLiteral("LEFT JOIN Debiteuren"),
                    QStringLiteral("ON FactuurFacturen.Debiteurennummer=Debiteuren.Nummer"),
                    QStringLiteral("WHERE FactuurFacturen.Debiteurennummer>=:ParDebVan"),
                    QStringLiteral("  AND FactuurFacturen.Debiteurennummer<=:ParDebTm"),
                    QStringLiteral("  AND FactuurFacturen.Factuur>=:ParFacVan"),
                    QStringLiteral("  AND FactuurFacturen.Factuur<=:ParFacTm"),
                    QStringLiteral("  AND FactuurFacturen.Datum>=:ParDatumVan"),
                    QStringLiteral("  AND FactuurFacturen.Datum<=:ParDatumTm")};
    // An invoice without a status is a concept.
    if (s.AlleenNieuw)
        sql << QStringLiteral("  AND (FactuurFacturen.KodeVerwerking IS NULL OR FactuurFacturen.KodeVerwerking<>2)");
    // Invoices of one debtor, name or postal code follow each other by number.
    static const char *const sorteringen[] = {
        "ORDER BY FactuurFacturen.Factuur;",
        "ORDER BY FactuurFacturen.Debiteurennummer,FactuurFacturen.Factuur;",
        "ORDER BY Debiteuren.Naam,FactuurFacturen.Factuur;",
        "ORDER BY Debiteuren.Postcode,FactuurFacturen.Factuur;",
        "ORDER BY FactuurFacturen.Route,Debiteuren.RouteVolgnummer,FactuurFacturen.Factuur;",
        "ORDER BY FactuurFacturen.Route,Debiteuren.RouteVolgnummer,FactuurFacturen.Debiteurennummer,"
        "FactuurFacturen.Factuur;"};
    // A Volgorde outside 0..5 adds no ORDER BY, so the rows come in whatever order the database
    // returns them.
    if (s.Volgorde >= 0 && s.Volgorde < int(std::size(sorteringen)))
        sql << QString::fromLatin1(sorteringen[s.Volgorde]);
    sql << QString();
    return sql;
}

void ZetJournaalQuery(db::Query &query, const JournaalSelectie &s)
{
    // The query is closed before its text and parameters change, and it stays closed here; opening
    // it is up to the caller.
    query.close();
    query.setSql(JournaalFacturenSql(s));
    const std::pair<const char *, int> nummers[] = {
        {"ParDebVan", s.DebVan}, {"ParDebTm", s.DebTm}, {"ParFacVan", s.FacVan}, {"ParFacTm", s.FacTm}};
    // The four range limits are bound as integers. The two dates are bound as values, with both
    // ends inclusive in the SQL.
    for (const auto &[naam, waarde] : nummers)
        query.paramByName(QString::fromLatin1(naam)).setAsInteger(waarde);
    query.paramByName(QStringLiteral("ParDatumVan")).setValue(s.DatumVan);
    query.paramByName(QStringLiteral("ParDatumTm")).setValue(s.DatumTm);
}

QString JournaalStatusTekst(const QString &kode)
{
    // The code is trimmed first, so " 1 " gives "Definitief en geprint". An unknown code such as
    // "3" comes back as "3".
    const QString k = kode.trimmed();
    if (k.isEmpty() || k == QLatin1String("0"))
        return QStringLiteral("Concept");
    if (k == QLatin1String("1"))
        return QStringLiteral("Definitief en geprint");
    if (k == QLatin1String("2"))
        return QStringLiteral("Definitief, geprint en geïntegreerd");
    return k;
}

std::vector<Valutatotaal> JournaalTotalenPerValuta(db::Dataset &facturen)
{
    // The std::map keeps the codes ordered, so the result is in ascending Valutakode.
    std::map<int, Valutatotaal> perCode;
    for (facturen.first(); !facturen.eof(); facturen.next()) {
        const int code = int(facturen.fieldByName(QStringLiteral("Valutakode")).asInteger());
        Valutatotaal &t = perCode[code];
        // The name is filled only when a code's entry is new. It is never empty after that,
        // because a code without a short name gets its number.
        if (t.Valuta.isEmpty()) {
            t.Valutakode = code;
            t.Valuta = facturen.fieldByName(QStringLiteral("lookupValutaTekst")).asString().trimmed();
            if (t.Valuta.isEmpty())
                t.Valuta = QString::number(code);
        }
        // Amounts add up only within one code. Two invoices in code 2 of 10.00 and 5.50 give one
        // entry of 15.50.
        t.Totaal += facturen.fieldByName(QStringLiteral("ValutaFactuurbedrag")).asMoney();
    }
    // The dataset is put back on its first record so that what shows it starts at the top.
    facturen.first();
    std::vector<Valutatotaal> uit;
    for (auto &[code, totaal] : perCode)
        uit.push_back(std::move(totaal));
    return uit;
}

} // namespace orv
