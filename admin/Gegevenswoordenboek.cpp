/*
 * Reads the report generator's data dictionary from the administration into lists of tables,
 * fields and joins. lees either offers every table and column under its own name, or reads
 * rbTable, then rbField, then rbJoin. That order is needed because fields and joins are accepted
 * only for tables already taken from rbTable. Every name is checked against the file's columns,
 * with credentials removed, and replaced by the file's spelling, so the later lookups, which
 * ignore case, find the stored names.
 */
#include "admin/Gegevenswoordenboek.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Pipeline.h"

namespace orv {

namespace {

bool vlag(const db::Field &veld, bool standaard)
{
    // A null or blank value takes the caller's default; e.g. an empty Mandatory reads as false and
    // an empty Selectable as true.
    if (veld.isNull())
        return standaard;
    const QString t = veld.value().toString().trimmed().toLower();
    if (t.isEmpty())
        return standaard;
    bool getal = false;
    // Numbers are tried first, so "0" and "0.0" read false and "2" reads true; any other text is
    // true only for the listed words, so "nee" reads false.
    const double n = t.toDouble(&getal);
    if (getal)
        return n != 0;
    return t == u"t" || t == u"true" || t == u"j" || t == u"ja" || t == u"y" || t == u"yes";
}

QString tekst(db::Query &q, const QString &veld)
{
    return q.fieldByName(veld).asString().trimmed();
}

// The columns of a table as the file spells them, credentials left out.
QList<db::ColumnInfo> kolommen(db::Database &db, const QString &tabel)
{
    QList<db::ColumnInfo> lijst;
    // Filters with report::isCredential on the column name, so a credential column is never
    // offered nor accepted as a join field.
    for (const auto &c : db.columns(tabel))
        if (!report::isCredential(c.name))
            lijst << c;
    return lijst;
}

const db::ColumnInfo *kolom(const QList<db::ColumnInfo> &lijst, const QString &naam)
{
    // Returns a pointer into the given list, valid only while that list exists; callers keep the
    // list in a local for as long as they use it.
    for (const auto &c : lijst)
        if (c.name.compare(naam, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace

Gegevenswoordenboek Gegevenswoordenboek::lees(db::Database &db)
{
    Gegevenswoordenboek w;
    // Both rbTable and rbField must exist; with only one of them the fallback is used and
    // m_uitWoordenboek stays false.
    const bool woordenboek = db.hasTable(QStringLiteral("rbTable")) && db.hasTable(QStringLiteral("rbField"));
    if (!woordenboek) {
        for (const QString &t : db.tableNames()) {
            w.voegToe(WoordenboekTabel{t, t});
            for (const auto &c : kolommen(db, t))
                w.voegToe(WoordenboekVeld{t, c.name, c.name, c.type});
        }
        return w;
    }
    w.m_uitWoordenboek = true;
    {
        db::Query q(&db, {QStringLiteral("SELECT * FROM rbTable ORDER BY TableName")});
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const QString naam = db.actualTableName(tekst(q, QStringLiteral("TableName")));
            // An empty name or a table that was already added skips the row, so in TableName order
            // the first row for each table wins.
            if (naam.isEmpty() || w.tabel(naam))
                continue;
            const QString alias = tekst(q, QStringLiteral("TableAlias"));
            w.voegToe(WoordenboekTabel{naam, alias.isEmpty() ? naam : alias});
        }
    }
    {
        db::Query q(&db, {QStringLiteral("SELECT * FROM rbField ORDER BY TableName, FieldName")});
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            // Only rows for tables accepted from rbTable count. The field must be a non-credential
            // column, and a second row for the same field is ignored.
            const WoordenboekTabel *t = w.tabel(tekst(q, QStringLiteral("TableName")));
            if (!t)
                continue;
            const auto lijst = kolommen(db, t->naam);
            const db::ColumnInfo *c = kolom(lijst, tekst(q, QStringLiteral("FieldName")));
            if (!c || w.veld(t->naam, c->name))
                continue;
            WoordenboekVeld v;
            v.tabel = t->naam;
            v.naam = c->name;
            v.alias = tekst(q, QStringLiteral("FieldAlias"));
            if (v.alias.isEmpty())
                v.alias = c->name;
            // The DataType from the dictionary takes precedence over the column's type; only an
            // empty one falls back to it.
            v.type = tekst(q, QStringLiteral("DataType"));
            if (v.type.isEmpty())
                v.type = c->type;
            v.selecteerbaar = vlag(q.fieldByName(QStringLiteral("Selectable")), true);
            v.zoekbaar = vlag(q.fieldByName(QStringLiteral("Searchable")), true);
            v.sorteerbaar = vlag(q.fieldByName(QStringLiteral("Sortable")), true);
            v.autoZoeken = vlag(q.fieldByName(QStringLiteral("AutoSearch")), false);
            v.verplicht = vlag(q.fieldByName(QStringLiteral("Mandatory")), false);
            w.voegToe(std::move(v));
        }
    }
    // rbJoin is optional; without it the dictionary has no joins.
    if (db.hasTable(QStringLiteral("rbJoin"))) {
        db::Query q(&db, {QStringLiteral("SELECT * FROM rbJoin ORDER BY TableName1, TableName2")});
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const WoordenboekTabel *t1 = w.tabel(tekst(q, QStringLiteral("TableName1")));
            const WoordenboekTabel *t2 = w.tabel(tekst(q, QStringLiteral("TableName2")));
            if (!t1 || !t2)
                continue;
            WoordenboekKoppeling k;
            k.tabel1 = t1->naam;
            k.tabel2 = t2->naam;
            // Upper-cased, so "left outer" is stored as "LEFT OUTER".
            k.soort = tekst(q, QStringLiteral("JoinType")).toUpper();
            const auto lijst = [&](const QString &veld) {
                QStringList l;
                // Splits on commas, drops empty parts and trims each one; e.g. " Nr ,,Code" gives
                // Nr and Code.
                for (const QString &s : tekst(q, veld).split(u',', Qt::SkipEmptyParts))
                    l << s.trimmed();
                return l;
            };
            k.velden1 = lijst(QStringLiteral("FieldNames1"));
            k.velden2 = lijst(QStringLiteral("FieldNames2"));
            k.operatoren = lijst(QStringLiteral("Operators"));
            // Join fields must be fields of their tables (not credentials).
            const auto l1 = kolommen(db, k.tabel1), l2 = kolommen(db, k.tabel2);
            // A join needs at least one field pair and equal counts on both sides; operatoren is
            // not checked against them.
            bool goed = !k.velden1.isEmpty() && k.velden1.size() == k.velden2.size();
            for (int i = 0; goed && i < k.velden1.size(); ++i) {
                const db::ColumnInfo *c1 = kolom(l1, k.velden1[i]);
                const db::ColumnInfo *c2 = kolom(l2, k.velden2[i]);
                // One unknown field rejects the whole join; accepted names are rewritten in the
                // file's spelling.
                goed = c1 && c2;
                if (goed) {
                    k.velden1[i] = c1->name;
                    k.velden2[i] = c2->name;
                }
            }
            if (goed)
                w.voegToe(std::move(k));
        }
    }
    return w;
}

std::vector<WoordenboekVeld> Gegevenswoordenboek::velden(const QString &tabel) const
{
    std::vector<WoordenboekVeld> lijst;
    // Returns copies, in the order the fields were added, matching the table name without regard
    // to case.
    for (const auto &v : m_velden)
        if (v.tabel.compare(tabel, Qt::CaseInsensitive) == 0)
            lijst.push_back(v);
    return lijst;
}

const WoordenboekTabel *Gegevenswoordenboek::tabel(const QString &naam) const
{
    // Returns a pointer into m_tabellen; adding a table afterwards may move the vector's elements
    // and leave that pointer dangling.
    for (const auto &t : m_tabellen)
        if (t.naam.compare(naam, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const WoordenboekVeld *Gegevenswoordenboek::veld(const QString &tabel, const QString &naam) const
{
    for (const auto &v : m_velden)
        if (v.tabel.compare(tabel, Qt::CaseInsensitive) == 0 && v.naam.compare(naam, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

} // namespace orv
