/*
 * Turns a report query into SQL. bouw builds it from the data dictionary: selected fields, joins
 * derived from the dictionary's links, WHERE with every value bound as a named parameter, and
 * ORDER BY. Typed SQL instead goes through controleerSql, which allows one reading statement only.
 * voorUitvoering chooses between the two by whether the query has SQL text. Every identifier is
 * quoted by citeer. Each refusal returns a GebouwdeQuery carrying only the message.
 */
#include "admin/QueryBouwer.h"

#include <QRegularExpression>

#include "admin/Gegevenswoordenboek.h"
#include "admin/RapportQuery.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"

namespace orv {

namespace {

QString kolom(const QString &tabel, const QString &veld)
{
    return QueryBouwer::citeer(tabel) + QLatin1Char('.') + QueryBouwer::citeer(veld);
}

// The comparison of a join; anything unknown compares equal.
QString joinOperator(const QStringList &operatoren, int i)
{
    static const QStringList geldig = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                       QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">=")};
    // A position beyond the operator list, or an operator not in geldig, gives "=".
    const QString op = i < operatoren.size() ? operatoren[i].trimmed() : QString();
    return geldig.contains(op) ? op : QStringLiteral("=");
}

QString likeWaarde(const QString &waarde)
{
    // Backslash is escaped first; otherwise the backslashes added before % and _ would be doubled.
    // Example: 50%_a becomes 50\%\_a, matching ESCAPE '\' in bouw.
    QString w = db::sqltext::foldCase(waarde);
    w.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    w.replace(QLatin1Char('%'), QLatin1String("\\%"));
    w.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return w;
}

} // namespace

QString QueryBouwer::citeer(const QString &naam)
{
    QString n = naam;
    // Embedded double quotes are doubled: a"b becomes "a""b".
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

GebouwdeQuery QueryBouwer::bouw(const Gegevenswoordenboek &w, const RapportQuery &query)
{
    GebouwdeQuery uit;
    // Resets uit so a refusal never carries SQL or parameters built so far.
    const auto fout = [&](const QString &tekst) {
        uit = GebouwdeQuery{};
        uit.fout = tekst;
        return uit;
    };
    if (query.tabellen.isEmpty())
        return fout(QStringLiteral("Kies eerst een tabel"));
    QStringList tabellen;
    for (const QString &t : query.tabellen) {
        const WoordenboekTabel *tabel = w.tabel(t);
        if (!tabel)
            return fout(QStringLiteral("Tabel %1 is niet beschikbaar").arg(t));
        // Compared on the dictionary name, case-insensitively, so two spellings of one table count
        // as a duplicate.
        if (tabellen.contains(tabel->naam, Qt::CaseInsensitive))
            return fout(QStringLiteral("Tabel %1 is twee keer gekozen").arg(tabel->alias));
        tabellen << tabel->naam;
    }
    // Only fields of chosen tables are found, so a criterion or sort on another table is refused.
    const auto zoekVeld = [&](const QString &tabel, const QString &veld) -> const WoordenboekVeld * {
        return tabellen.contains(tabel, Qt::CaseInsensitive) ? w.veld(tabel, veld) : nullptr;
    };
    // The table exists in the dictionary here, since zoekVeld only passes fields of tables w.tabel
    // found.
    const auto naamVan = [&](const WoordenboekVeld &v) { return w.tabel(v.tabel)->alias + QLatin1Char('.') + v.alias; };

    // SELECT
    QStringList kolommen;
    QStringList select;
    for (const auto &k : query.velden) {
        const WoordenboekVeld *v = zoekVeld(k.tabel, k.veld);
        if (!v || !v->selecteerbaar)
            return fout(QStringLiteral("Veld %1.%2 kan niet worden getoond").arg(k.tabel, k.veld));
        QString naam = v->alias;
        // A second field with the same alias is named table alias + "." + field alias, keeping
        // output column names distinct.
        if (kolommen.contains(naam, Qt::CaseInsensitive))
            naam = naamVan(*v);
        kolommen << naam;
        select << kolom(v->tabel, v->naam) + QStringLiteral(" AS ") + citeer(naam);
    }
    if (select.isEmpty())
        return fout(QStringLiteral("Kies ten minste één veld"));

    // FROM and the joins
    QStringList regels;
    regels << QStringLiteral("SELECT ") + select.join(QStringLiteral(", "));
    regels << QStringLiteral("FROM ") + citeer(tabellen.first());
    QStringList binnen{tabellen.first()};
    QStringList over = tabellen.mid(1);
    // Each pass adds the first remaining table that a dictionary link connects to a table already
    // joined, in either direction. The pass then starts over, so tables can be chosen in any
    // order.
    while (!over.isEmpty()) {
        bool gevonden = false;
        for (int i = 0; i < over.size() && !gevonden; ++i) {
            const QString nieuw = over[i];
            for (const auto &k : w.koppelingen()) {
                const bool vooruit = k.tabel2.compare(nieuw, Qt::CaseInsensitive) == 0
                                     && binnen.contains(k.tabel1, Qt::CaseInsensitive);
                const bool terug = k.tabel1.compare(nieuw, Qt::CaseInsensitive) == 0
                                   && binnen.contains(k.tabel2, Qt::CaseInsensitive);
                if (!vooruit && !terug)
                    continue;
                QStringList op;
                // Fields are paired by position: velden1[j] of tabel1 against velden2[j] of
                // tabel2.
                for (int j = 0; j < k.velden1.size(); ++j)
                    op << kolom(k.tabel1, k.velden1[j]) + QLatin1Char(' ') + joinOperator(k.operatoren, j)
                              + QLatin1Char(' ') + kolom(k.tabel2, k.velden2[j]);
                const bool links = k.soort.startsWith(QStringLiteral("LEFT"));
                // A LEFT link keeps tabel1 as the outer side: joined forward it is LEFT OUTER,
                // joined backward (tabel1 is the new table) RIGHT OUTER.
                const QString soort = !links ? QStringLiteral("INNER JOIN ")
                                      : vooruit ? QStringLiteral("LEFT OUTER JOIN ")
                                                : QStringLiteral("RIGHT OUTER JOIN ");
                regels << soort + citeer(nieuw) + QStringLiteral(" ON ") + op.join(QStringLiteral(" AND "));
                binnen << nieuw;
                over.removeAt(i);
                gevonden = true;
                break;
            }
        }
        // A pass that finds no link fails; the message names the first table still left.
        if (!gevonden)
            return fout(QStringLiteral("Tabel %1 kan niet aan de andere tabellen worden gekoppeld")
                            .arg(w.tabel(over.first())->alias));
    }

    // WHERE: every value a parameter
    QStringList waar;
    QVariantHash parameters;
    for (const auto &c : query.criteria) {
        const WoordenboekVeld *v = zoekVeld(c.tabel, c.veld);
        if (!v || !v->zoekbaar)
            return fout(QStringLiteral("Op veld %1.%2 kan niet worden gezocht").arg(c.tabel, c.veld));
        // An empty value drops an optional criterion and refuses a required one.
        if (c.waarde.trimmed().isEmpty()) {
            if (c.verplicht)
                return fout(QStringLiteral("Vul een waarde in voor %1").arg(naamVan(*v)));
            continue;
        }
        const QString param = QStringLiteral("P%1").arg(parameters.size() + 1);
        const QString veld = kolom(v->tabel, v->naam);
        // "Begint met" binds value% and "Bevat" %value%, both compared against the case-folded
        // column text.
        if (c.bewerking == u"Begint met" || c.bewerking == u"Bevat") {
            const QString voor = c.bewerking == u"Bevat" ? QStringLiteral("%") : QString();
            waar << db::sqltext::foldedText(veld) + QStringLiteral(" LIKE :") + param + QStringLiteral(" ESCAPE '\\'");
            parameters.insert(param, voor + likeWaarde(c.waarde) + QLatin1Char('%'));
        } else {
            // Only the first six of RapportQuery::bewerkingen() are used as operators; anything
            // else compares with =.
            const QString op = RapportQuery::bewerkingen().mid(0, 6).contains(c.bewerking) ? c.bewerking
                                                                                          : QStringLiteral("=");
            waar << veld + QLatin1Char(' ') + op + QStringLiteral(" :") + param;
            // The value is bound as the text typed; conversion is left to the database.
            parameters.insert(param, c.waarde);
        }
    }
    if (!waar.isEmpty())
        regels << QStringLiteral("WHERE ") + waar.join(QStringLiteral(" AND "));

    // ORDER BY
    QStringList volgorde;
    for (const auto &s : query.sortering) {
        const WoordenboekVeld *v = zoekVeld(s.tabel, s.veld);
        if (!v || !v->sorteerbaar)
            return fout(QStringLiteral("Op veld %1.%2 kan niet worden gesorteerd").arg(s.tabel, s.veld));
        // Sorting uses the column expression, not the output alias.
        volgorde << kolom(v->tabel, v->naam) + (s.aflopend ? QStringLiteral(" DESC") : QString());
    }
    if (!volgorde.isEmpty())
        regels << QStringLiteral("ORDER BY ") + volgorde.join(QStringLiteral(", "));

    uit.sql = regels.join(QLatin1Char('\n'));
    uit.parameters = parameters;
    uit.kolommen = kolommen;
    return uit;
}

QString QueryBouwer::controleerSql(const QString &sql, db::Database &database)
{
    static const QRegularExpression begin(QStringLiteral("^\\s*(SELECT|WITH)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString geweigerd = QStringLiteral("Alleen één SELECT-opdracht die gegevens leest kan worden uitgevoerd");
    // Empty or blank text gets its own message before any check.
    if (sql.trimmed().isEmpty())
        return QStringLiteral("Typ eerst een SELECT-opdracht");
    QString reden;
    // Only text that starts with SELECT or WITH reaches the database's own check.
    if (!begin.match(sql).hasMatch())
        return geweigerd + QStringLiteral("; deze opdracht wordt niet uitgevoerd");
    QString functie;
    QString kolom;
    // A hidden column is reported first, then a refused function, then the engine's general
    // reason.
    if (!database.isSingleReadStatement(sql, &reden, &functie, &kolom))
        return !kolom.isEmpty()
                   ? QStringLiteral("De kolom %1 is afgeschermd en mag in een query niet worden gebruikt; deze opdracht "
                                    "wordt niet uitgevoerd").arg(kolom)
               : !functie.isEmpty()
                   ? QStringLiteral("De functie %1 mag in een query niet worden gebruikt; deze opdracht wordt niet "
                                    "uitgevoerd").arg(functie)
                   : geweigerd + QStringLiteral("; deze opdracht wordt niet uitgevoerd (") + reden + QLatin1Char(')');
    // An empty string means the statement is accepted.
    return {};
}

GebouwdeQuery QueryBouwer::voorUitvoering(const Gegevenswoordenboek &woordenboek, const RapportQuery &query,
                                          db::Database &database)
{
    // Without typed SQL the query is built from the dictionary.
    if (query.sql.trimmed().isEmpty())
        return bouw(woordenboek, query);
    GebouwdeQuery uit;
    uit.fout = controleerSql(query.sql, database);
    // Typed SQL carries no parameters or column names; on refusal sql stays empty and only fout is
    // set.
    if (uit.ok())
        uit.sql = db::sqltext::withoutEnd(query.sql);
    return uit;
}

} // namespace orv
