/*
 * Stands in for the database side of the rules. FakeRecord keeps one record's fields in a hash and
 * reports which of them were set in this edit. FakeOmgeving keeps each table as a list of rows,
 * with a current position per table. Lookups match a field by plain equality or, for stored values
 * that are not text, by integer value, and they never match a null. controleerPost builds a
 * FakeRecord from the current QTest row, runs that table's before-post rule against a copy of the
 * given FakeOmgeving, and compares the messages it returns.
 */
#pragma once
// In-memory record and tables for the rule tests.

#include <QHash>
#include <QTest>
#include <QList>
#include <QSet>
#include <QVariantHash>

#include "data/Regels.h"

namespace orv::regels::test {

class FakeRecord : public Record {
public:
    explicit FakeRecord(QVariantHash velden = {}, bool nieuw = false) : m_velden(std::move(velden)), m_nieuw(nieuw) {}
    QVariant waarde(const QString &veld) const override { return m_velden.value(veld); }
    void zetWaarde(const QString &veld, const QVariant &waarde) override
    {
        m_velden.insert(veld, waarde);
        m_gewijzigd.insert(veld);
    }
    bool invoegen() const override { return m_nieuw; }
    // On an insert every field counts as changed. Otherwise only the fields set through zetWaarde
    // or markeer count as changed.
    bool gewijzigd(const QString &veld) const override { return m_nieuw || m_gewijzigd.contains(veld); }
    // Marks fields as changed in this edit without changing them.
    void markeer(const QStringList &velden) { for (const auto &v : velden) m_gewijzigd.insert(v); }
    const QVariantHash &velden() const { return m_velden; }

private:
    QVariantHash m_velden;
    QSet<QString> m_gewijzigd;
    bool m_nieuw;
};

// Null reads as 0, so a missing field compares like a zero.
inline qint64 alsGetal(const QVariant &v) { return v.isNull() ? 0 : v.toLongLong(); }

class FakeOmgeving : public Omgeving {
public:
    QHash<QString, QList<QVariantHash>> tabellen;
    // A table with no entry here stands on row 0.
    QHash<QString, int> positie;           // row the main cursor stands on
    QSet<QString> tweedeCursorOpen;        // Debiteuren, Crediteuren
    // aanwezig logs here and never moves positie, while zoek moves it, and only on a hit.
    QStringList probes;                    // "table.field=value" of every duplicate probe
    QVariantList probeWaarden;             // the values of those probes, as passed

    void voegToe(const QString &tabel, const QVariantHash &rij) { tabellen[tabel].append(rij); }

    bool zoek(const QString &tabel, const QString &veld, const QVariant &waarde) override
    {
        const int i = vind(tabel, veld, waarde);
        if (i >= 0)
            positie[tabel] = i;
        return i >= 0;
    }
    bool aanwezig(const QString &tabel, const QString &veld, const QVariant &waarde) override
    {
        probes << tabel + QLatin1Char('.') + veld + QLatin1Char('=') + waarde.toString();
        probeWaarden << waarde;
        return vind(tabel, veld, waarde) >= 0;
    }
    // A row matches when all conditions hold, with null fields read as 0. An empty condition list
    // matches any row, and an empty table matches none.
    bool bestaat(const QString &tabel, const QList<Voorwaarde> &voorwaarden) override
    {
        for (const QVariantHash &rij : tabellen.value(tabel)) {
            bool alle = true;
            for (const Voorwaarde &w : voorwaarden) {
                const QVariant v = rij.value(w.veld);
                switch (w.soort) {
                case Voorwaarde::Soort::Gelijk: alle = alle && alsGetal(v) == w.waarde.toLongLong(); break;
                case Voorwaarde::Soort::Ongelijk: alle = alle && alsGetal(v) != w.waarde.toLongLong(); break;
                case Voorwaarde::Soort::Kleiner: alle = alle && alsGetal(v) < w.waarde.toLongLong(); break;
                }
            }
            if (alle)
                return true;
        }
        return false;
    }
    QVariant huidigeWaarde(const QString &tabel, const QString &veld) override
    {
        const auto rijen = tabellen.value(tabel);
        const int i = positie.value(tabel, 0);
        // Past the last row, and so also on an empty table, the answer is a null QVariant.
        return i < rijen.size() ? rijen.at(i).value(veld) : QVariant();
    }
    std::optional<qint64> hoogsteNummer(const QString &tabel) override
    {
        // Without an open second cursor the answer is nullopt. With one, an empty table gives 0
        // and a null Nummer counts as 0.
        if (!tweedeCursorOpen.contains(tabel))
            return std::nullopt;
        qint64 hoogste = 0;
        for (const QVariantHash &rij : tabellen.value(tabel))
            hoogste = std::max(hoogste, alsGetal(rij.value(QStringLiteral("Nummer"))));
        return hoogste;
    }
    std::optional<bool> zoekTweedeCursor(const QString &tabel, const QString &veld, const QVariant &waarde) override
    {
        if (!tweedeCursorOpen.contains(tabel))
            return std::nullopt;
        return vind(tabel, veld, waarde) >= 0;
    }

private:
    int vind(const QString &tabel, const QString &veld, const QVariant &waarde) const
    {
        const auto rijen = tabellen.value(tabel);
        for (int i = 0; i < rijen.size(); ++i) {
            const QVariant v = rijen.at(i).value(veld);
            // Stored text takes only the equality branch, so the integer comparison never matches
            // a stored "1001" against the number 1001.
            if (v.isNull() ? false : v == waarde || (v.canConvert<qint64>() && waarde.canConvert<qint64>()
                                                     && v.typeId() != QMetaType::QString
                                                     && v.toLongLong() == waarde.toLongLong()))
                return i;
        }
        return -1;
    }
};

// Columns of a table of post cases: table, inserting, record, messages.
inline void postKolommen()
{
    QTest::addColumn<QString>("tabel");
    QTest::addColumn<bool>("nieuw");
    QTest::addColumn<QVariantHash>("record");
    QTest::addColumn<QString>("meldingen");
}

// Runs the before-post rule of the current row's table and compares its messages.
inline void controleerPost(const Regelset &regels, FakeOmgeving o)
{
    QFETCH(QString, tabel);
    QFETCH(bool, nieuw);
    QFETCH(QVariantHash, record);
    QFETCH(QString, meldingen);
    FakeRecord r(record, nieuw);
    // For an unknown table value() gives a default TabelRegels, whose empty voorPost fails the
    // check below.
    const TabelRegels tabelRegels = regels.value(tabel);
    QVERIFY(tabelRegels.voorPost);
    // The rule gets this call's copy of the environment, so the probes it logs never reach the
    // caller's FakeOmgeving.
    QCOMPARE(tabelRegels.voorPost(r, o), meldingen);
}

} // namespace orv::regels::test
