#pragma once
// The details of a whole print selection (the lines of every selected
// document, their debtors, their orders), read with one query, and offered
// to the report as a pipeline that shows those of one document at a time.
//
// - lees() reads the records of the table whose key field holds one of the
//   keys given, ordered by the key (and then by the order given), and notes
//   where the records of each key lie; the documents of the selection may
//   then come in any order.
// - toon() shows the records of one key, positioned on the first of them, as
//   a query opened for that key alone would: a traversing pipeline walks
//   them, a single-record pipeline offers the first, and a key without
//   records offers nothing.
// - The records are calculated as they become current, so a calculated
//   field that reads another dataset sees that dataset as it stands then.
//   A lookup field looks each of its keys up once per lees(), not once per
//   record shown: what it finds is kept until the next lees().

#include <memory>
#include <vector>

#include <QHash>

#include "platform/report/Pipeline.h"

namespace orv {

namespace db {
class Database;
class Dataset;
class Query;
struct FieldDef;
} // namespace db

class Detailvenster : public report::Pipeline {
public:
    // A query on `database` with these fields over `tabel`; `sleutelveld`
    // names its key field, `volgorde` the columns that order the records of
    // one key. Its owner adds the handler of its calculated fields.
    Detailvenster(QString naam, db::Database *database, std::vector<db::FieldDef> velden, QString tabel,
                  QString sleutelveld, QString volgorde = {}, Mode modus = Mode::Traversing);
    ~Detailvenster() override;

    db::Query &query() const { return *m_query; }

    // Reads the records of these keys (any order, repeats allowed).
    void lees(std::vector<qint64> sleutels);
    void sluit();
    // Shows the records of `sleutel`; nothing when it has none.
    void toon(qint64 sleutel);
    bool heeftRecord() const { return m_aantal > 0; }
    // The stored values of `veld` in the records of `sleutel`, in their
    // order; nothing moves.
    QVariantList waarden(qint64 sleutel, const QString &veld) const;
    // The values of a whole-number field in every record of an open
    // dataset, in its order (0 for an empty one); nothing moves.
    static std::vector<qint64> Sleutels(db::Dataset &dataset, const QString &veld);

    void first() override;
    void next() override;
    bool eof() const override;

protected:
    QStringList fieldNames() const override { return m_velden; }
    QVariant fieldValue(const QString &veld) const override;

private:
    // A lookup field, calculated from what its keys found.
    struct Opzoeking {
        int veld;
        QStringList sleutels;      // fields of this query
        db::Dataset *bron;
        QString bronSleutels;
        QString resultaat;
        QHash<QString, QVariant> gevonden;   // by the keys' values
    };
    void zoekOp(db::Dataset &d);

    std::vector<Opzoeking> m_opzoekingen;
    std::unique_ptr<db::Query> m_query;
    QString m_tabel;
    QString m_sleutelveld;
    QString m_volgorde;
    QStringList m_velden;
    QHash<qint64, std::pair<int, int>> m_plaatsen;   // per key: its first place and its number of records
    int m_van = 0;
    int m_aantal = 0;
    int m_positie = 0;
};

} // namespace orv
