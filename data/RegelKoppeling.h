#pragma once
// Binds table rules to the cursors of a data module: defaults on a new
// record, checks before post and delete (refused with the silent abort after
// one message), re-positioning after an insert, calculated fields and the
// text guard. The rules take the first place in the cursor's events, so a
// form's own handlers run after them and never replace them. On a table
// with post rules, a key that the engine refuses as taken is refused with
// the probe's "Record reeds aanwezig; ". The message of a refusal is shown
// once the write lock of the post (or of the caller's transaction) is
// released.

#include <functional>
#include <memory>

#include <QHash>
#include <QPointer>

#include "data/Regels.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace orv::regels {

// The current record of a dataset as a rule sees it.
class DatasetRecord : public Record {
public:
    // `begin`: the field values when the edit began, when known; a field then
    // counts as changed only when its value differs from it.
    explicit DatasetRecord(db::Dataset &dataset, const QVariantHash *begin = nullptr)
        : m_dataset(dataset), m_begin(begin)
    {
    }
    QVariant waarde(const QString &veld) const override;
    void zetWaarde(const QString &veld, const QVariant &waarde) override;
    bool invoegen() const override;
    bool gewijzigd(const QString &veld) const override;

private:
    db::Dataset &m_dataset;
    const QVariantHash *m_begin;
};

// Main cursors (by table name) and second cursors the rules may consult.
struct Cursors {
    QHash<QString, QPointer<db::Table>> hoofd;
    QHash<QString, QPointer<db::Table>> tweede;
    db::Table *zoekHoofd(const QString &tabel) const;
    db::Table *zoekTweede(const QString &tabel) const;
};

// The environment of the rules on a real administration.
class DatabaseOmgeving : public Omgeving {
public:
    DatabaseOmgeving(db::Database &database, const Cursors &cursors) : m_db(database), m_cursors(cursors) {}
    bool zoek(const QString &tabel, const QString &veld, const QVariant &waarde) override;
    bool aanwezig(const QString &tabel, const QString &veld, const QVariant &waarde) override;
    bool bestaat(const QString &tabel, const QList<Voorwaarde> &voorwaarden) override;
    QVariant huidigeWaarde(const QString &tabel, const QString &veld) override;
    std::optional<qint64> hoogsteNummer(const QString &tabel) override;
    std::optional<bool> zoekTweedeCursor(const QString &tabel, const QString &veld, const QVariant &waarde) override;

private:
    db::Database &m_db;
    const Cursors &m_cursors;
};

// The value as the duplicate probe takes it: a number as its text, a text in
// single quotes with inner quotes doubled.
QString probeWaarde(const QVariant &waarde);

class Regelbinding {
public:
    using Melder = std::function<void(const QString &)>;

    explicit Regelbinding(Regelset regels);
    Regelbinding(const Regelbinding &) = delete;
    Regelbinding &operator=(const Regelbinding &) = delete;

    // Where refusals are shown (the information box); nothing is shown when unset.
    void zetMelder(Melder melder) { m_melder = std::move(melder); }
    // Where entries for the log book go; nothing is written when unset.
    void zetLogboek(Melder logboek) { m_logboek = std::move(logboek); }
    const Melder &logboek() const { return m_logboek; }

    // Installs the rules of the cursor's table on it (only the guard when the
    // table has no rules) and makes it the main cursor of that table.
    void koppel(db::Table &cursor);
    // A main cursor of another data module that the rules locate on.
    void registreer(db::Table &cursor) { m_cursors.hoofd.insert(cursor.tableName(), &cursor); }
    // A second cursor (highest number of a new debtor, the invoice debtor check).
    void registreerTweede(db::Table &cursor) { m_cursors.tweede.insert(cursor.tableName(), &cursor); }

    const Cursors &cursors() const { return m_cursors; }

private:
    void weiger(db::Dataset &cursor, const QString &melding) const;

    Regelset m_regels;
    Cursors m_cursors;
    Melder m_melder;
    Melder m_logboek;

};

} // namespace orv::regels
