#pragma once
// One connection to an SQLite file (an administration, the users database or
// the report store). Every cursor and query on it shares its transaction.
//
// - open(path) connects to an existing database file. It creates nothing and
//   changes no file that is not a database: a missing file, an empty file
//   and a file that is no database are refused with DatabaseError, and the
//   file stays as it was. Something at path that is no ordinary file (a
//   folder, a pipe, a device) is refused before anything opens it; a file
//   that starts as a database but is cut off or spoilt in its header is
//   refused as damaged (kind Damaged), not as no database. The connection
//   waits for another connection that holds the write lock (busy timeout).
// - create(path, access) makes a new database file and connects to it. The
//   file is created exclusively: when anything exists at path it is refused
//   and left alone, so two runs on one path never take each other's file.
//   FileAccess::OwnerOnly makes it readable and writable by its owner only.
//   New files run in write-ahead-log mode. When create() fails after it made
//   the file, it removes that file again.
// - Side files: the engine makes its -wal, -shm and -journal files next to
//   the file and removes them as the last connection closes. When a
//   connection fails (an open that cannot finish, a disk that is full) they
//   can stay behind; close() and a failed open() remove those this
//   connection found missing when it was made, once no connection (of any
//   process) uses the file: a -shm always, a -wal or -journal only when it
//   is empty, for one with content still holds transactions. Side files
//   that were there before are never removed.
// - openReadOnly(path) connects to an existing file for reading only: the
//   file is opened read-only and the engine refuses every write, ATTACH and
//   DETACH and the pragmas that change anything; no read snapshots are
//   taken. Of the functions it allows only the ordinary ones: text, number,
//   date and time, aggregate and window functions and the layer's own; it
//   refuses every other (fts3_tokenizer, load_extension, those that tell
//   the engine's version, options or changes) and the table-valued
//   functions that show the engine's inside (pragma_..., dbstat,
//   sqlite_stmt). hideColumns() names columns whose values such a
//   connection never gives: naming one reads NULL (also through SELECT *,
//   in a condition, a sort, a group or a function), and a statement whose
//   compiled program would still read a stored value of one (a NATURAL
//   join or USING over it compares the columns themselves) is refused
//   before it runs, with DatabaseError naming the column; so is one that
//   would open an index holding one. isSingleReadStatement(sql) tells
//   whether sql is exactly one statement that only reads, and why not; a
//   function refused and a hidden column read are named.
//   The engine's temporary files (sorts, temporary b-trees) of a read-only
//   connection are kept on disk (not in memory) under a bound of their own:
//   setMaxTempSize(bytes) sets it (0: none, the default), tempSize() tells
//   what they hold now. A statement that would take them past it ends with
//   DatabaseError of kind TooLarge naming the bound, and the space is given
//   back as the statement ends.
// - Long statements: while a progress handler is set, it is called about
//   every 20 ms while a statement of the connection works. It runs inside
//   the engine: it must not use this connection (it may run the event loop
//   when nothing that uses the connection can be reached meanwhile); what
//   it throws stops the statement. interrupt() stops the statement that
//   runs, also from inside the handler: it ends with DatabaseError of kind
//   Interrupted; when none runs, it does nothing. setMaxValueSize(bytes)
//   bounds every text and blob a statement makes or reads: a larger one
//   ends the statement with DatabaseError of kind TooLarge.
//   setDeadline(deadline) stops every statement of the connection that
//   still runs once the deadline has passed (also those of opening the
//   file, when it is set before open(), and those of the read snapshots it
//   takes): DatabaseError of kind Interrupted. A wait for another
//   connection's lock ends at the deadline too (kind Locked), however long
//   the busy timeout. QDeadlineTimer::Forever removes it.
// - startTransaction() takes the write lock at once (every transaction
//   writes or may write, so none waits for the lock halfway, where another
//   workstation could already hold it). Transactions never nest: a second
//   start raises DatabaseError. After rollback() every open cursor re-reads
//   its records.
// - afterTransaction(action) runs the action at once when no transaction
//   runs, otherwise right after the running one ends (committed or rolled
//   back): what waits for the user never waits while the write lock is held.
// - execute() runs any statement (DDL of the schema, action SQL) with named
//   parameters (":Name") bound from params; it returns the rows affected.
// - tableNames()/columns()/indexNames() describe the actual file; the
//   names include the views. isStoredTable(name) tells whether the name is
//   a table whose records are stored in the file: not a view (whose query
//   could run as long as it likes) nor a virtual table. schemaObjects()
//   lists everything the file's schema holds (tables, virtual tables,
//   views, indexes, triggers, also the engine's own), each with the table
//   or view it belongs to, in the order the file stores them.
// - checkAanwezig(table, field, value): whether a record with that value is
//   present. Table and field must exist in the file; the value is bound, never
//   pasted. A value in single quotes (inner quotes doubled) is text, otherwise
//   a number.
// - backup(source, target): a consistent copy of the database file source in
//   the new file target, taken through the engine's backup interface: every
//   committed transaction, also one still only in the write-ahead log, and
//   nothing of one in progress. The source is only read; a target that
//   exists is refused, and a failed copy leaves no target behind.
// - Text: every connection knows the collation FoldedCollation, which
//   compares text without regard to case or accents ("Émile" sorts between
//   "Edam" and "Fries", "Çelik" among the C). Text columns declared with it
//   sort and compare that way, also in indexes; a file needs a connection
//   of this layer to use them.
// - Layer internals for the cursors: statements prepared once and kept per
//   connection (CachedStatement), and read snapshots (takeSnapshot): a
//   read transaction on a connection of its own to the file, which sees the
//   file as it was when it began while this and other connections go on
//   writing. Cursors read large results lazily through one; there is none
//   while a transaction runs (it would not see the transaction's own
//   changes) nor on a file that is not in write-ahead-log mode (a reader
//   would hold up the writers).
// Every error of the engine becomes DatabaseError (see Errors.h for the
// Dutch texts of the conditions a user can meet).

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;

namespace orv::db {

class Dataset;
class ReadSnapshot;
class SqliteStatement;
class TempStorageBound;

// The collation of text columns that ignores case and accents.
inline constexpr const char *FoldedCollation = "ORV_FOLDED";

struct ColumnInfo {
    QString name;
    QString type;        // declared type, upper case
    bool notNull = false;
    int primaryKey = 0;  // position in the primary key, 0 if none
    QString defaultValue;   // the default as declared; empty when none
};

// The column of `columns` (a table's) that is the row id itself, a lone
// INTEGER primary key; empty when the table has none.
QString rowIdColumn(const QList<ColumnInfo> &columns);

// One object of a file's schema.
struct SchemaObject {
    enum class Kind { Table, VirtualTable, View, Index, Trigger, Other };
    Kind kind = Kind::Other;
    QString name;
    QString table;   // the table or view an index or trigger belongs to; a table's or view's own name
};

class Database : public QObject {
    Q_OBJECT
public:
    enum class FileAccess { Shared, OwnerOnly };

    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    void open(const QString &path);
    void create(const QString &path, FileAccess access = FileAccess::Shared);
    void openReadOnly(const QString &path);
    bool isReadOnly() const { return m_readOnly; }
    void hideColumns(std::function<bool(const QString &table, const QString &column)> hidden);
    bool isSingleReadStatement(const QString &sql, QString *reason = nullptr, QString *refusedFunction = nullptr,
                               QString *hiddenColumn = nullptr);
    void close();
    bool isConnected() const { return m_connected; }
    QString fileName() const { return m_path; }
    void setBusyTimeout(int milliseconds);   // how long to wait for another connection's lock

    void setProgressHandler(std::function<void()> handler);   // an empty one removes it
    void interrupt();
    void setDeadline(QDeadlineTimer deadline);
    int setMaxValueSize(int bytes);   // returns the bound that was in force
    qint64 setMaxTempSize(qint64 bytes);   // read-only connections; returns the bound that was in force
    qint64 tempSize() const;

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }
    void afterTransaction(std::function<void()> action);

    int execute(const QString &sql, const QVariantHash &params = {});
    QVariant scalar(const QString &sql, const QVariantHash &params = {});
    // The key the engine gave the row that the last insert on this
    // connection added (0 when none did).
    qint64 lastInsertId() const;

    QStringList tableNames();
    bool hasTable(const QString &table);
    bool isStoredTable(const QString &table);
    QList<ColumnInfo> columns(const QString &table);   // empty when the table is absent
    QString actualTableName(const QString &table);     // as stored; empty when absent
    QStringList indexNames(const QString &table);      // the indexes on the table; empty when absent
    QList<SchemaObject> schemaObjects();
    void forgetSchema();                               // after DDL through other means

    bool checkAanwezig(const QString &table, const QString &field, const QString &value);

    static void backup(const QString &sourcePath, const QString &targetPath, int busyTimeout = 10000);

    // Layer internals.
    QSqlDatabase connection() const;
    sqlite3 *handle() const { return m_handle; }
    // The prepared statement of sql on this connection, for as long as the
    // object lives; a statement in use elsewhere is not shared.
    class CachedStatement {
    public:
        CachedStatement(Database &database, const QString &sql);
        ~CachedStatement();
        CachedStatement(const CachedStatement &) = delete;
        CachedStatement &operator=(const CachedStatement &) = delete;
        SqliteStatement &operator*() const { return *m_statement; }
        SqliteStatement *operator->() const { return m_statement.get(); }

    private:
        Database &m_database;
        std::shared_ptr<SqliteStatement> m_statement;
        bool m_cached = false;
    };
    // A read snapshot of the file as committed now; nullptr when none can be
    // taken (see above): the caller then reads through the connection itself.
    std::unique_ptr<ReadSnapshot> takeSnapshot();
    void rollbackQuietly();   // the cursors keep what they show: for a run that wrote nothing they hold
    void attach(Dataset *dataset);
    void detach(Dataset *dataset);

signals:
    void connectedChanged(bool connected);

private:
    // A connection of its own for read snapshots.
    struct Reader {
        sqlite3 *handle = nullptr;
        QHash<QString, std::shared_ptr<SqliteStatement>> statements;
        bool busy = false;
        void close();
    };
    friend class ReadSnapshot;
    // What the engine asks a read-only connection: may the statement being
    // prepared do this?
    struct ReadGuard {
        std::function<bool(const QString &, const QString &)> hidden;
        QString refused;   // the function refused while the last statement was prepared
    };
    // Where the stored values of the hidden columns lie: the table's b-tree
    // (by its root page) and the column's place in its records, or a whole
    // b-tree (an index holding one, a table without row ids) by its root page.
    struct HiddenPlaces {
        qint64 schemaVersion = -1;
        QHash<qint64, QString> columns;
        QHash<int, QString> trees;
    };
    static int authorize(void *guard, int action, const char *first, const char *second, const char *,
                         const char *);
    const HiddenPlaces &hiddenPlaces();
    // The hidden column (as Table.Column) that the program of sql reads; empty when none.
    QString hiddenColumnRead(const QString &sql);
    void refuseHiddenReads(const QString &sql);
    static int progress(void *database);
    static int deadlinePassed(void *database);
    static int busy(void *database, int count);
    void installProgress();
    void connect(const QString &path, bool created, bool readOnly = false);
    void finalizeStatements();
    void giveBack(const std::shared_ptr<Reader> &reader);
    void checkConnected() const;
    void run(const QString &statement);
    void endWithRollback(bool rereadCursors);
    // Runs the actions waiting for the end; raises `failure` or the first of theirs.
    void endTransaction(std::exception_ptr failure = {});

    QString m_connectionName;
    QString m_path;
    QStringList m_newSideFiles;   // the side files that were not there when the connection was made
    QPair<quint64, quint64> m_fileId;   // device and inode of the connected file
    sqlite3 *m_handle = nullptr;
    bool m_walMode = false;
    bool m_readOnly = false;
    ReadGuard m_guard;
    HiddenPlaces m_hiddenPlaces;
    std::unique_ptr<TempStorageBound> m_tempBound;
    std::function<void()> m_progress;
    QElapsedTimer m_sinceProgress;
    QElapsedTimer m_busySince;   // the wait for a lock under a deadline
    QDeadlineTimer m_deadline{QDeadlineTimer::Forever};
    struct CacheEntry {
        std::shared_ptr<SqliteStatement> statement;
        bool inUse = false;
    };
    QHash<QString, CacheEntry> m_statements;
    std::vector<std::weak_ptr<SqliteStatement>> m_uncached;   // prepared while the cached one was in use
    std::vector<std::shared_ptr<Reader>> m_readers;
    bool m_connected = false;
    bool m_inTransaction = false;
    std::vector<std::function<void()>> m_afterTransaction;
    int m_busyTimeout = 10000;
    QList<QPointer<Dataset>> m_datasets;
    QHash<QString, QList<ColumnInfo>> m_columnCache;   // by lower-case table name
    QStringList m_tables;
    bool m_tablesKnown = false;
};

} // namespace orv::db
