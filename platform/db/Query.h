#pragma once
// A query on a connection: SQL text held line by line (sql() may be changed
// while closed; the lines are joined with line breaks), parameters written
// ":ParName" in the text and set through paramByName(), always bound.
//
// open() runs a SELECT and reads its result; it is read-only unless
// setUpdateTable() names the table its records belong to: then edit, insert,
// post and delete work with the same hooks as a table, writing the columns
// that are named like a column of that table (other columns of a join become
// read-only). A write finds the record that was read by the row id of the
// table, which the text gives unless it names the table by another name or
// groups its rows, or else by every column as it was read (see Dataset.h);
// the key (its primary key, or the key fields given) must be among the
// columns. execSql() runs an action query and returns the rows affected.
// heropen() closes and re-opens an open query, keeping the current position
// (record number).
// Declared fields must be among the result columns; without declarations the
// fields are the result columns.
//
// setReadLimit(rows, bytes) bounds what the query holds: a result of more
// records, or whose values take more memory (about, in bytes), ends open()
// or the reading on with DatabaseError of kind TooLarge, whose message says
// the bound; 0 leaves a bound out (the default).
//
// A large result is read as it is needed: open() reads its first records,
// navigation, searches, counts and grids read further. What is read later
// belongs to the same result: it comes from a read snapshot of the file
// taken at open() or refresh() (Database::takeSnapshot), so posts of this and
// other workstations meanwhile show only after the next refresh(), as if the
// whole result had been read at once. Inside a transaction (whose own
// changes a snapshot would not see) the result is read whole at once. A
// change through the query itself (edit, insert, delete) first reads the
// rest of the result, as does a filter.

#include <functional>
#include <map>
#include <memory>

#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/db/BufferedDataset.h"
#include "platform/db/Param.h"

namespace orv::db {

class SqliteStatement;

class Query : public BufferedDataset {
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr);
    Query(Database *database, const QStringList &sql, QObject *parent = nullptr);
    ~Query() override;

    QStringList &sql() { return m_sql; }        // change while closed
    const QStringList &sql() const { return m_sql; }
    void setSql(const QStringList &lines) { m_sql = lines; }
    QString sqlText() const { return m_sql.join(QLatin1Char('\n')); }

    QStringList paramNames() const;              // in order of first use in the text
    Param &paramByName(const QString &name);     // DatabaseError when the text has no such parameter

    void setUpdateTable(const QString &table, const QStringList &keyFields = {});
    QString updateTable() const { return m_updateTable; }
    bool isUpdatable() const { return !m_updateTable.isEmpty(); }

    int execSql();
    void heropen();
    // Reads the result once, from the first row to the last, without
    // keeping it: each row shows through the fields while perRow runs (a
    // run that sums or copies a large result). perRow does not move the
    // query. The query must be closed, and is closed again afterwards.
    void forEachRow(const std::function<void()> &perRow);
    // How the engine will read the result of the current text with the
    // current parameters: one line per step of its plan, in the engine's
    // own words ("SEARCH FactuurFacturen USING INDEX ... (Datum>? AND
    // Datum<?)", "SCAN Regels"). The query need not be open.
    QStringList queryPlan();

    void setReadLimit(int rows, qint64 bytes);

protected:
    void doOpen(std::vector<FieldDef> &defs) override;
    void doClose() override;
    void doFieldsReady() override;
    bool doRefresh(const Record *current, Record &out) override;
    void doInsert(Record &record, const std::vector<bool> &modified) override;
    void doUpdate(const Record &old, Record &record, const std::vector<bool> &modified) override;
    void doDelete(const Record &record) override;
    void checkCanModify() const override;
    bool readMore() override;
    void readAt(int index) override;
    void readCount() override;
    bool countUnknown() const override;
    bool allRead() const override { return !m_result; }
    int storedWidth() const override;
    bool doReadStored(const Record &record, QVector<QVariant> &stored) override;

private:
    struct Result;
    Database &connectedDatabase() const;
    QString boundText(QVariantList &binds) const;
    void runSelect();
    void describeFields(std::vector<FieldDef> &defs);
    void mapColumns();
    QVector<QVariant> convertRawRow(const QVector<QVariant> &row) const;
    void convertRaw();
    void streamRows();
    void convertRow(const SqliteStatement &statement, QVariant *values) const;   // fieldCount() values
    void convertRow(const SqliteStatement &statement, QVector<QVariant> &values) const;
    // The statement's row into a place not read yet, or at the end.
    void readInto(Result &result, const SqliteStatement &statement, int place);
    void readStream(int rows);
    void hold(Result &result, const QVariant *row, qsizetype count) const;   // counts a row read against the read limit
    void finishIfRead();
    QString textWithRowId(const QString &text);
    QStringList identityWhere(const Record &record, QVariantList &binds) const;
    QString asRead(const Record &record, int field, QVariantList &binds) const;
    void keepStored(QVariant *stored, const std::function<QVariant(int)> &column) const;
    // The row id and the write columns a statement returned, as the record's
    // stored values (and, when values, as its values too).
    void takeReturned(const SqliteStatement &statement, Record &record, bool values) const;

    QStringList m_sql;
    std::map<QString, Param> m_params;   // by lower-case name
    QString m_updateTable;
    QStringList m_keyFields;
    std::vector<int> m_keyIndex;         // fields of the key
    std::vector<QString> m_writeColumn;  // per field: the update table's column, or empty
    std::vector<int> m_writeFields;      // the fields that have one
    QString m_storedSelect;              // rowid and those columns
    enum class LeftOpen : char { Empty, RowId, Default };
    std::vector<LeftOpen> m_leftOpen;    // per field: what an insert leaving it open stores
    QString m_quotedUpdateTable;
    QHash<QByteArray, QString> m_insertSql;   // by the pattern of modified fields
    std::vector<int> m_columnOf;         // per field: its result column, or -1
    std::unique_ptr<Result> m_result;    // while part of the result is unread
    int m_maxRows = 0;                   // read limit; 0: none
    qint64 m_maxBytes = 0;
    const std::function<void()> *m_perRow = nullptr;   // while forEachRow reads
};

} // namespace orv::db
