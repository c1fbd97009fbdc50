#pragma once
// One connection to an SQLite file (an administration, the users database or
// the report store). Every cursor and query on it shares its transaction.
//
// - open(path) creates the file when it does not exist; the connection runs in
//   WAL mode with a busy timeout, so another connection that holds the write
//   lock is waited for.
// - startTransaction(Immediate) takes the write lock at once; use it for any
//   run that takes a number or writes much, so that two workstations never
//   take the same number. Transactions never nest: a second start raises
//   DatabaseError. After rollback() every open cursor re-reads its records.
// - execute() runs any statement (DDL of the schema, action SQL) with named
//   parameters (":Name") bound from params; it returns the rows affected.
// - tableNames()/columns() describe the actual file.
// - checkAanwezig(table, field, value): whether a record with that value is
//   present. Table and field must exist in the file; the value is bound, never
//   pasted. A value in single quotes (inner quotes doubled) is text, otherwise
//   a number.
// - backup(source, target): a consistent copy of the database file source in
//   the new file target, taken through the engine's backup interface: every
//   committed transaction, also one still only in the write-ahead log, and
//   nothing of one in progress. The source is only read; a target that
//   exists is refused, and a failed copy leaves no target behind.
// Every error of the engine becomes DatabaseError.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orv::db {

class Dataset;

struct ColumnInfo {
    QString name;
    QString type;        // declared type, upper case
    bool notNull = false;
    int primaryKey = 0;  // position in the primary key, 0 if none
};

class Database : public QObject {
    Q_OBJECT
public:
    enum class TransactionMode { Deferred, Immediate };

    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    void open(const QString &path);
    void close();
    bool isConnected() const { return m_connected; }
    QString fileName() const { return m_path; }
    void setBusyTimeout(int milliseconds) { m_busyTimeout = milliseconds; }

    void startTransaction(TransactionMode mode = TransactionMode::Deferred);
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    int execute(const QString &sql, const QVariantHash &params = {});
    QVariant scalar(const QString &sql, const QVariantHash &params = {});

    QStringList tableNames();
    bool hasTable(const QString &table);
    QList<ColumnInfo> columns(const QString &table);   // empty when the table is absent
    QString actualTableName(const QString &table);     // as stored; empty when absent
    void forgetSchema();                               // after DDL through other means

    bool checkAanwezig(const QString &table, const QString &field, const QString &value);

    static void backup(const QString &sourcePath, const QString &targetPath, int busyTimeout = 10000);

    // Layer internals.
    QSqlDatabase connection() const;
    void attach(Dataset *dataset);
    void detach(Dataset *dataset);

signals:
    void connectedChanged(bool connected);

private:
    void checkConnected() const;
    void run(const QString &statement);

    QString m_connectionName;
    QString m_path;
    bool m_connected = false;
    bool m_inTransaction = false;
    int m_busyTimeout = 10000;
    QList<QPointer<Dataset>> m_datasets;
    QHash<QString, QList<ColumnInfo>> m_columnCache;   // by lower-case table name
    QStringList m_tables;
    bool m_tablesKnown = false;
};

} // namespace orv::db
