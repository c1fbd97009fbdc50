#pragma once
// A cursor on one table, in the order of its sort field list
// ("Nummer", "Factuur,Regelnummer", "[Order],Regelnummer"; brackets quote a
// name) with the row id as the last tie-breaker; without a sort list, in row
// id order. The sort fields should carry an index.
//
// Declared fields must exist in the table when it opens (DatabaseError
// "Veld '...' niet gevonden"); without declarations the cursor has every
// column. Records are fetched in small windows around the current one, so
// opening or refreshing a large table reads only a few rows; recordCount()
// counts when asked. post() writes only the modified fields; after a post the
// cursor stands on the posted record in its sort place. An update or delete
// finds the record by its row id and the values it was read with (Dataset.h). Posts through other
// cursors of the connection, and of other connections, show after refresh().
// repositionAfterInsert(keyField) is the re-positioning after an insert:
// refresh, then locate the key value of the posted record.

#include <memory>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/db/Dataset.h"
#include "platform/db/Values.h"

namespace orv::db {

class SqliteStatement;

class Table : public Dataset {
    Q_OBJECT
public:
    explicit Table(QObject *parent = nullptr);
    Table(Database *database, const QString &tableName, const QString &sortFields = {},
          QObject *parent = nullptr);
    ~Table() override;

    void setTableName(const QString &name);
    QString tableName() const { return m_tableName; }
    void setSortFields(const QString &sortFields);
    QString sortFields() const { return m_sortText; }

    int recordCount() override;
    void refresh() override;
    std::unique_ptr<RecordList> recordList() override;
    void repositionAfterInsert(const QString &keyField, const QVariant &keyValue);
    void emptyTable();   // deletes every record in one statement

protected:
    void doOpen(std::vector<FieldDef> &defs) override;
    void doClose() override;
    bool doFirst(Record &out) override;
    bool doLast(Record &out) override;
    bool doNext(const Record &current, Record &out) override;
    bool doPrior(const Record &current, Record &out) override;
    bool doReread(const Record &current, Record &out) override;
    bool doRefresh(const Record *current, Record &out) override;
    int doRecordCount() override;
    void doInsert(Record &record, const std::vector<bool> &modified) override;
    void doUpdate(const Record &old, Record &record, const std::vector<bool> &modified) override;
    void doDelete(const Record &record) override;
    void doForgetInsert(const Record &record) override;
    bool doAfterDelete(const Record &deleted, Record &out) override;
    bool doLocate(const std::vector<int> &fields, const QVariantList &values, LocateOptions options,
                  Record &out) override;
    bool doGoto(const Bookmark &bookmark, Record &out) override;
    bool doReadStored(const Record &record, QVector<QVariant> &stored) override;

private:
    struct Window;
    class List;
    struct InsertPlan {
        QString sql;
        std::vector<int> bound;      // the fields bound, in order
        std::vector<int> keyFrom;    // per sort column: the bound field that gives it, or -1: returned
        std::vector<int> returned;   // fields returned after the sort values that are
    };
    struct StoredColumn {
        values::Affinity affinity;
        QString defaultValue;
    };
    Database &connectedDatabase() const;
    QString selectSql(const QString &where, bool forward, bool limited) const;
    Record readRow(const SqliteStatement &statement) const;
    const InsertPlan &insertPlan(const std::vector<bool> &modified);
    std::vector<Record> fetch(const QString &where, const QVariantList &binds, bool forward, int limit);
    bool fetchFrom(const Record &from, bool forward, bool inclusive, Record &out);
    bool readByRowId(qint64 rowId, Record &out);
    void resetWindow(const Record &record);
    int windowIndex(qint64 rowId) const;
    bool step(const Record &current, bool forward, Record &out);
    QString keyCondition(const QVariantList &key, qint64 rowId, bool forward, bool inclusive,
                         QVariantList &binds) const;

    QString m_tableName;
    QString m_sortText;
    QStringList m_sortColumns;        // quoted
    bool m_sortNotNull = true;         // no sort column can hold null
    QString m_quotedTable;
    QString m_selectList;             // rowid, the sort columns, the stored fields
    QString m_orderAsc;
    QString m_orderDesc;
    QHash<QByteArray, InsertPlan> m_insertPlans;   // by the pattern of modified fields
    std::vector<int> m_storedFields;   // field index per selected column
    std::vector<StoredColumn> m_storedColumns;   // per stored field
    std::vector<int> m_sortFields;     // per sort column: its field, or -1
    int m_rowIdField = -1;             // the field that is the row id itself, if any
    std::unique_ptr<Window> m_window;
};

} // namespace orv::db
