#include "platform/db/Database.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include "platform/core/FileKind.h"
#include "platform/db/Dataset.h"
#include "platform/db/Errors.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/Statement.h"
#include "platform/db/TempStorageBound.h"
#include "platform/db/Values.h"

namespace orv::db {

namespace {

std::atomic<int> g_connectionSerial{0};

QString textArgument(sqlite3_value *value)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

// orv_fold(text): the text with case folded over all of Unicode, for the
// case-insensitive searches that the NOCASE collation (ASCII only) cannot answer.
void foldFunction(sqlite3_context *context, int, sqlite3_value **args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray folded = textArgument(args[0]).toCaseFolded().toUtf8();
    sqlite3_result_text(context, folded.constData(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

// The text as the folded collation compares it: compatibility forms taken
// apart (a ligature "Ĳ" becomes "IJ"), accents dropped, case folded.
QString foldedForCollation(const char *utf8, int size)
{
    const QString decomposed = QString::fromUtf8(utf8, size).normalized(QString::NormalizationForm_KD);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing)
            bare += c;
    return bare.toCaseFolded();
}

int foldedCollation(void *, int sizeA, const void *a, int sizeB, const void *b)
{
    const auto *pa = static_cast<const unsigned char *>(a);
    const auto *pb = static_cast<const unsigned char *>(b);
    // ASCII, the usual case, compared in place; from the first character
    // that is not ASCII on, the whole texts are folded.
    for (int i = 0;; ++i) {
        const bool endA = i >= sizeA;
        const bool endB = i >= sizeB;
        if (endA && endB)
            return 0;
        if ((!endA && pa[i] >= 0x80) || (!endB && pb[i] >= 0x80))
            break;
        if (endA || endB)
            return endA ? -1 : 1;
        const int ca = pa[i] >= 'A' && pa[i] <= 'Z' ? pa[i] + ('a' - 'A') : pa[i];
        const int cb = pb[i] >= 'A' && pb[i] <= 'Z' ? pb[i] + ('a' - 'A') : pb[i];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    const int order = foldedForCollation(static_cast<const char *>(a), sizeA)
                          .compare(foldedForCollation(static_cast<const char *>(b), sizeB));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// The text functions and the collation every connection of the layer knows.
bool registerFunctions(sqlite3 *handle)
{
    return handle
        && sqlite3_create_function_v2(handle, "orv_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      &foldFunction, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_collation_v2(handle, FoldedCollation, SQLITE_UTF8, nullptr, &foldedCollation, nullptr)
        == SQLITE_OK;
}

// Idle snapshot connections kept for the next snapshot.
constexpr std::size_t kIdleReaders = 4;
// Prepared statements kept per connection.
constexpr qsizetype kCachedStatements = 256;

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// The text with each ":Name" bound from params (names match without regard to
// case); a parameter without a value is an error.
QString bindParams(const QString &sql, const QVariantHash &params, QVariantList &binds)
{
    return sqltext::bindNamed(sql, [&](const QString &name) -> QVariant {
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return values::toBindable(it.value());
        throw DatabaseError(QStringLiteral("Parameter '%1' heeft geen waarde").arg(name));
    }, binds);
}

const char *const kSideFiles[] = {"-wal", "-shm", "-journal"};

// The side files of path that are not there now.
QStringList missingSideFiles(const QString &path)
{
    QStringList missing;
    for (const char *side : kSideFiles)
        if (!QFileInfo::exists(path + QLatin1String(side)))
            missing << path + QLatin1String(side);
    return missing;
}

// The files this process has connections of the layer to, by device and
// inode, with their number. The engine's locks do not tell apart the
// connections of one process, so side files are only removed when this
// process has no other connection to the file.
using FileId = QPair<quint64, quint64>;
std::mutex g_openFilesMutex;
QHash<FileId, int> g_openFiles;

FileId fileId(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

void registerOpenFile(const FileId &id)
{
    const std::lock_guard lock(g_openFilesMutex);
    ++g_openFiles[id];
}

void unregisterOpenFile(const FileId &id)
{
    const std::lock_guard lock(g_openFilesMutex);
    if (auto it = g_openFiles.find(id); it != g_openFiles.end() && --*it <= 0)
        g_openFiles.erase(it);
}

// A connection outside a Database object, counted for as long as it lives.
struct OpenFileRegistration {
    FileId id;
    explicit OpenFileRegistration(const QString &path) : id(fileId(path)) { registerOpenFile(id); }
    ~OpenFileRegistration() { unregisterOpenFile(id); }
    OpenFileRegistration(const OpenFileRegistration &) = delete;
    OpenFileRegistration &operator=(const OpenFileRegistration &) = delete;
};

// Removes the side files of the database file at path among `candidates`
// that are left behind. Only while this process holds the engine's
// exclusive lock on the file (the range every connection holds a shared
// lock on for as long as it is open, and takes before it opens the side
// files): no connection anywhere uses them then, and none can start. A -shm
// is only an index and goes; a -wal or -journal goes only when it is empty.
void removeLeftSideFiles(const QString &path, const QStringList &candidates)
{
    QStringList left;
    for (const QString &side : candidates)
        if (QFileInfo::exists(side))
            left << side;
    if (left.isEmpty())
        return;
    const std::lock_guard registry(g_openFilesMutex);
    if (g_openFiles.contains(fileId(path)))
        return;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    constexpr off_t pendingByte = 0x40000000;   // the engine's lock bytes
    struct flock exclusive {};
    exclusive.l_type = F_WRLCK;
    exclusive.l_whence = SEEK_SET;
    exclusive.l_start = pendingByte + 2;   // the shared range
    exclusive.l_len = 510;
    if (::fcntl(fd, F_SETLK, &exclusive) == 0) {
        for (const QString &side : std::as_const(left)) {
            const QFileInfo info(side);
            if (info.isFile() && (side.endsWith(QLatin1String("-shm")) || info.size() == 0))
                QFile::remove(side);
        }
    }
    ::close(fd);   // also gives back the lock
}

// Runs `step` on a copy of each item, on all of them also when one fails;
// the first failure is kept in `failure` (unless it holds one already).
template <class Items, class Step>
void runEach(Items items, Step step, std::exception_ptr &failure)
{
    for (const auto &item : items) {
        try {
            step(item);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
}

// Runs step; a full disk that was the connection's bound on temporary
// files is told as that bound.
template <class Step>
auto withinTempBound(sqlite3 *handle, Step step)
{
    try {
        return step();
    } catch (const DatabaseError &error) {
        if (error.kind() == DatabaseError::Kind::Full)
            if (auto bound = TempStorageBound::failure(handle))
                throw *bound;
        throw;
    }
}

} // namespace

Database::Database(QObject *parent) : QObject(parent)
{
    m_connectionName = QStringLiteral("orv_db_%1").arg(++g_connectionSerial);
}

Database::~Database()
{
    try {
        close();
    } catch (...) {
        // A failing rollback while closing leaves nothing to report to.
    }
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void Database::checkConnected() const
{
    if (!m_connected)
        throw DatabaseError(QStringLiteral("Er is geen database geopend"));
}

void Database::setBusyTimeout(int milliseconds)
{
    m_busyTimeout = milliseconds;
    if (m_connected) {
        run(QStringLiteral("PRAGMA busy_timeout = %1").arg(m_busyTimeout));
        installProgress();   // the pragma replaced the wait under a deadline
    }
}

int Database::progress(void *data)
{
    if (deadlinePassed(data))
        return 1;   // the statement ends as interrupted
    auto &database = *static_cast<Database *>(data);
    if (!database.m_progress || database.m_sinceProgress.elapsed() < 20)
        return 0;
    database.m_sinceProgress.start();
    try {
        // A copy: the handler may replace itself.
        const std::function<void()> handler = database.m_progress;
        handler();
    } catch (...) {
        return 1;   // nothing may cross the engine: the statement stops
    }
    return 0;
}

int Database::deadlinePassed(void *data)
{
    const auto &database = *static_cast<const Database *>(data);
    return !database.m_deadline.isForever() && database.m_deadline.hasExpired() ? 1 : 0;
}

int Database::busy(void *data, int count)
{
    auto &database = *static_cast<Database *>(data);
    if (count == 0)
        database.m_busySince.start();
    const qint64 waited = database.m_busySince.elapsed();
    if (waited >= database.m_busyTimeout || deadlinePassed(data))
        return 0;   // the statement ends as busy
    const qint64 left = std::min<qint64>(database.m_busyTimeout - waited, database.m_deadline.remainingTime());
    sqlite3_sleep(int(std::clamp<qint64>(left, 1, 10)));
    return 1;
}

void Database::setProgressHandler(std::function<void()> handler)
{
    m_progress = std::move(handler);
    m_sinceProgress.start();
    installProgress();
}

void Database::setDeadline(QDeadlineTimer deadline)
{
    m_deadline = deadline;
    installProgress();
}

void Database::installProgress()
{
    if (!m_handle)
        return;
    const bool wanted = m_progress || !m_deadline.isForever();
    sqlite3_progress_handler(m_handle, wanted ? 1000 : 0, wanted ? &Database::progress : nullptr, this);
    // The engine's own wait for a lock knows no deadline.
    if (m_deadline.isForever())
        sqlite3_busy_timeout(m_handle, m_busyTimeout);
    else
        sqlite3_busy_handler(m_handle, &Database::busy, this);
}

void Database::interrupt()
{
    if (m_handle)
        sqlite3_interrupt(m_handle);
}

int Database::setMaxValueSize(int bytes)
{
    checkConnected();
    return sqlite3_limit(m_handle, SQLITE_LIMIT_LENGTH, bytes);
}

qint64 Database::setMaxTempSize(qint64 bytes)
{
    checkConnected();
    if (!m_tempBound)
        throw DatabaseError(QStringLiteral("Alleen een verbinding die alleen leest heeft een grens aan tijdelijke opslag"));
    const qint64 before = m_tempBound->limit();
    m_tempBound->setLimit(bytes);
    return before;
}

qint64 Database::tempSize() const
{
    return m_tempBound ? m_tempBound->used() : 0;
}

void Database::open(const QString &path)
{
    connect(path, false);
}

namespace {

// The pragmas a read-only connection may run: those that only tell.
bool isReadingPragma(const char *name, const char *argument)
{
    static const QStringList reading = {QStringLiteral("table_info"), QStringLiteral("table_xinfo"),
                                        QStringLiteral("index_list"), QStringLiteral("index_info"),
                                        QStringLiteral("index_xinfo"), QStringLiteral("foreign_key_list"),
                                        QStringLiteral("page_count")};
    const QString pragma = QString::fromUtf8(name).toLower();
    if (reading.contains(pragma))
        return true;
    return !argument
        && (pragma == u"journal_mode" || pragma == u"query_only" || pragma == u"busy_timeout"
            || pragma == u"schema_version");
}

// The functions a read-only connection allows: the ordinary text, number,
// date and time, aggregate and window functions, and the layer's own.
// Everything else is refused, among it what tells or changes the engine's
// inside: fts3_tokenizer (a pointer of the program), load_extension,
// sqlite_version and the compile options, changes and last_insert_rowid.
bool isOrdinaryFunction(const char *name)
{
    static const QSet<QString> ordinary = [] {
        const QStringList names = QStringLiteral(
            // text and values
            "abs char coalesce concat concat_ws format glob hex ifnull iif instr length like likelihood likely "
            "lower ltrim max min nullif octet_length printf quote random randomblob replace round rtrim sign "
            "soundex substr substring trim typeof unhex unicode unlikely upper zeroblob "
            // date and time
            "date time datetime julianday unixepoch strftime timediff "
            // aggregates
            "avg count group_concat string_agg sum total "
            // window functions
            "row_number rank dense_rank percent_rank cume_dist ntile lag lead first_value last_value nth_value "
            // arithmetic
            "acos acosh asin asinh atan atan2 atanh ceil ceiling cos cosh degrees exp floor ln log log10 log2 mod "
            "pi pow power radians sin sinh sqrt tan tanh trunc "
            // the layer's own
            "orv_fold").split(QLatin1Char(' '));
        return QSet<QString>(names.begin(), names.end());
    }();
    return name && ordinary.contains(QString::fromUtf8(name).toLower());
}

// The table-valued functions that show the engine's inside: the pragmas as
// tables, the page statistics, the connection's own statements.
bool isInternalTable(const char *name)
{
    const QString table = QString::fromUtf8(name).toLower();
    return table.startsWith(u"pragma_") || table == u"dbstat" || table == u"sqlite_stmt" || table == u"sqlite_dbpage";
}

} // namespace

int Database::authorize(void *data, int action, const char *first, const char *second, const char *, const char *)
{
    auto &guard = *static_cast<ReadGuard *>(data);
    switch (action) {
    case SQLITE_READ:
        if (first && isInternalTable(first)) {
            guard.refused = QString::fromUtf8(first);
            return SQLITE_DENY;
        }
        return guard.hidden && first && second && guard.hidden(QString::fromUtf8(first), QString::fromUtf8(second))
                   ? SQLITE_IGNORE
                   : SQLITE_OK;
    case SQLITE_FUNCTION:
        if (isOrdinaryFunction(second))
            return SQLITE_OK;
        guard.refused = QString::fromUtf8(second ? second : "");
        return SQLITE_DENY;
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_UPDATE:
        // The engine declares the columns of a table-valued function the
        // first time it is used, and asks for that as an update of the
        // schema table that never runs (nor could: the file is read-only and
        // the schema table cannot be written). Whether the function may be
        // used is asked when it is read.
        return first && (qstricmp(first, "sqlite_master") == 0 || qstricmp(first, "sqlite_schema") == 0)
                   ? SQLITE_OK
                   : SQLITE_DENY;
    case SQLITE_PRAGMA:
        return isReadingPragma(first, second) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

void Database::openReadOnly(const QString &path)
{
    if (m_connected)
        close();
    // Its temporary files go through a bound of their own (none until set).
    m_tempBound = std::make_unique<TempStorageBound>();
    try {
        connect(path, false, true);
    } catch (...) {
        m_tempBound.reset();
        throw;
    }
    try {
        // On disk, where the bound counts them, not in memory without one.
        run(QStringLiteral("PRAGMA temp_store = FILE"));
        run(QStringLiteral("PRAGMA query_only = 1"));
        sqlite3_set_authorizer(m_handle, &Database::authorize, &m_guard);
    } catch (...) {
        close();
        throw;
    }
}

void Database::hideColumns(std::function<bool(const QString &table, const QString &column)> hidden)
{
    m_guard.hidden = std::move(hidden);
    m_hiddenPlaces = {};
    finalizeStatements();   // statements prepared before read the columns
}

namespace {

// The text of column `column` of the current row of statement.
QString columnText(sqlite3_stmt *statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// Whether the CREATE statement of a table makes a virtual one.
bool isVirtualTableSql(const QString &sql)
{
    static const QRegularExpression virtualTable(QStringLiteral("^\\s*CREATE\\s+VIRTUAL\\s"),
                                                 QRegularExpression::CaseInsensitiveOption);
    return virtualTable.match(sql).hasMatch();
}

// Runs sql on handle and calls row(statement) for every row; a failure raises DatabaseError.
template <class Row>
void eachRow(sqlite3 *handle, const QString &sql, Row row)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    int rc = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr);
    while (rc == SQLITE_OK && statement && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        row(statement);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw DatabaseError::fromEngine(rc, QString::fromUtf8(sqlite3_errmsg(handle)), sqlite3_system_errno(handle));
}

} // namespace

const Database::HiddenPlaces &Database::hiddenPlaces()
{
    qint64 version = 0;
    eachRow(m_handle, QStringLiteral("PRAGMA schema_version"),
            [&](sqlite3_stmt *s) { version = sqlite3_column_int64(s, 0); });
    if (version == m_hiddenPlaces.schemaVersion)
        return m_hiddenPlaces;
    HiddenPlaces places;
    places.schemaVersion = version;
    struct Tree {
        QString type, name, table, sql;
        int root = 0;
    };
    QList<Tree> trees;
    eachRow(m_handle, QStringLiteral("SELECT type, name, tbl_name, rootpage, sql FROM main.sqlite_master "
                                     "WHERE type IN ('table', 'index') AND rootpage > 0"),
            [&](sqlite3_stmt *s) {
                trees << Tree{columnText(s, 0), columnText(s, 1), columnText(s, 2), columnText(s, 4),
                              sqlite3_column_int(s, 3)};
            });
    QHash<QString, QString> firstHidden;   // by lower-case table name: its first hidden column
    for (const Tree &t : std::as_const(trees)) {
        if (t.type != u"table")
            continue;
        static const QRegularExpression withoutRowid(QStringLiteral("without\\s+rowid"),
                                                     QRegularExpression::CaseInsensitiveOption);
        const bool wholeTree = withoutRowid.match(t.sql).hasMatch();
        int place = 0;
        eachRow(m_handle, QStringLiteral("PRAGMA main.table_xinfo(%1)").arg(values::quoteName(t.name)),
                [&](sqlite3_stmt *s) {
                    const QString column = columnText(s, 1);
                    const bool stored = sqlite3_column_int(s, 6) != 2;   // a virtual generated column is not
                    if (m_guard.hidden(t.name, column)) {
                        const QString named = t.name + QLatin1Char('.') + column;
                        if (!firstHidden.contains(t.name.toLower()))
                            firstHidden.insert(t.name.toLower(), named);
                        if (wholeTree)
                            places.trees.insert(t.root, firstHidden.value(t.name.toLower()));
                        else if (stored)
                            places.columns.insert((qint64(t.root) << 16) | place, named);
                    }
                    place += stored ? 1 : 0;
                });
    }
    for (const Tree &t : std::as_const(trees)) {
        const QString hiddenOfTable = firstHidden.value(t.table.toLower());
        if (t.type != u"index" || hiddenOfTable.isEmpty())
            continue;
        eachRow(m_handle, QStringLiteral("PRAGMA main.index_xinfo(%1)").arg(values::quoteName(t.name)),
                [&](sqlite3_stmt *s) {
                    const int column = sqlite3_column_int(s, 1);
                    const QString name = columnText(s, 2);
                    // An expression (-2) may be made of a hidden column.
                    if (column == -2)
                        places.trees.insert(t.root, hiddenOfTable);
                    else if (column >= 0 && m_guard.hidden(t.table, name))
                        places.trees.insert(t.root, t.table + QLatin1Char('.') + name);
                });
    }
    m_hiddenPlaces = std::move(places);
    return m_hiddenPlaces;
}

QString Database::hiddenColumnRead(const QString &sql)
{
    if (!m_readOnly || !m_guard.hidden)
        return {};
    const HiddenPlaces &places = hiddenPlaces();
    if (places.columns.isEmpty() && places.trees.isEmpty())
        return {};
    // The program the engine makes of the statement: which b-tree each
    // cursor reads, and which columns it takes from them.
    struct Op {
        QString code;
        int p1, p2, p3;
    };
    QList<Op> program;
    eachRow(m_handle, QStringLiteral("EXPLAIN ") + sql, [&](sqlite3_stmt *s) {
        program << Op{columnText(s, 1), sqlite3_column_int(s, 2), sqlite3_column_int(s, 3), sqlite3_column_int(s, 4)};
    });
    QMultiHash<int, int> roots;   // cursor -> root pages it reads
    for (const Op &op : std::as_const(program)) {
        if ((op.code == u"OpenRead" || op.code == u"ReopenIdx") && op.p3 == 0) {
            if (places.trees.contains(op.p2))
                return places.trees.value(op.p2);
            roots.insert(op.p1, op.p2);
        }
    }
    for (const Op &op : std::as_const(program)) {
        if (op.code != u"Column")
            continue;
        for (auto it = roots.constFind(op.p1); it != roots.constEnd() && it.key() == op.p1; ++it) {
            const auto found = places.columns.constFind((qint64(it.value()) << 16) | op.p2);
            if (found != places.columns.constEnd())
                return *found;
        }
    }
    return {};
}

void Database::refuseHiddenReads(const QString &sql)
{
    const QString column = hiddenColumnRead(sql);
    if (!column.isEmpty())
        throw DatabaseError(QStringLiteral("De kolom %1 is afgeschermd en kan in een opdracht niet worden gebruikt")
                                .arg(column));
}

bool Database::isSingleReadStatement(const QString &sql, QString *reason, QString *refusedFunction,
                                     QString *hiddenColumn)
{
    checkConnected();
    const auto refuse = [&](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    const char *tail = nullptr;
    m_guard.refused.clear();
    const int rc = sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &statement, &tail);
    const QString engine = QString::fromUtf8(sqlite3_errmsg(m_handle));
    const bool readOnly = statement && sqlite3_stmt_readonly(statement);
    sqlite3_finalize(statement);
    const QString wijzigt = QStringLiteral("de opdracht wijzigt gegevens of is niet toegestaan");
    if (rc != SQLITE_OK && !m_guard.refused.isEmpty()) {
        if (refusedFunction)
            *refusedFunction = m_guard.refused;
        return refuse(QStringLiteral("de functie %1 is niet toegestaan").arg(m_guard.refused));
    }
    if (rc == SQLITE_AUTH)
        return refuse(wijzigt);
    if (rc != SQLITE_OK)
        return refuse(engine);
    if (!statement)
        return refuse(QStringLiteral("geen opdracht"));
    // Whatever follows the first statement must be nothing but blanks,
    // semicolons and comments.
    const QByteArray rest = QByteArray(tail).trimmed();
    if (!rest.isEmpty()) {
        sqlite3_stmt *second = nullptr;
        const char *secondTail = nullptr;
        const int rc2 = sqlite3_prepare_v2(m_handle, rest.constData(), int(rest.size()), &second, &secondTail);
        const bool more = rc2 != SQLITE_OK || second || QByteArray(secondTail).trimmed().size() > 0;
        sqlite3_finalize(second);
        if (more)
            return refuse(QStringLiteral("meer dan één opdracht"));
    }
    if (!readOnly)
        return refuse(wijzigt);
    const QString hidden = hiddenColumnRead(QString::fromUtf8(text.constData(), int(tail - text.constData())));
    if (!hidden.isEmpty()) {
        if (hiddenColumn)
            *hiddenColumn = hidden;
        return refuse(QStringLiteral("de kolom %1 is afgeschermd").arg(hidden));
    }
    return true;
}

void Database::create(const QString &path, FileAccess access)
{
    if (m_connected)
        close();
    // The side files the engine may make next to it that are not there yet
    // are this run's too.
    const QStringList newSideFiles = missingSideFiles(path);
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        const int error = errno;
        if (error == EEXIST)
            throw DatabaseError(QStringLiteral("%1 bestaat al en wordt niet overschreven").arg(path),
                                DatabaseError::Kind::Exists);
        const DatabaseError reason = DatabaseError::fromSystem(error);
        throw DatabaseError(QStringLiteral("%1 kan niet worden gemaakt: %2").arg(path, reason.message()),
                            reason.kind(), reason.reason());
    }
    const bool restricted = access != FileAccess::OwnerOnly || ::fchmod(fd, 0600) == 0;
    ::close(fd);
    try {
        if (!restricted)
            throw DatabaseError(QStringLiteral("De rechten van %1 kunnen niet worden beperkt").arg(path));
        connect(path, true);
        QSqlQuery q(connection());
        if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
            throw engineError(q);
        m_walMode = true;
    } catch (...) {
        close();
        QFile::remove(path);
        for (const QString &side : newSideFiles)
            QFile::remove(side);
        throw;
    }
}

namespace {

// A file that starts with the engine's header but that the engine does not
// take as a database was one and has been cut off or spoilt.
bool hasDatabaseHeader(const QString &path)
{
    static constexpr char header[] = "SQLite format 3";   // with its terminating zero: 16 bytes
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(sizeof header) == QByteArray(header, sizeof header);
}

DatabaseError openError(const QString &path, const DatabaseError &error)
{
    const DatabaseError reason = error.kind() == DatabaseError::Kind::NotADatabase && hasDatabaseHeader(path)
        ? DatabaseError::fromEngine(SQLITE_CORRUPT, QStringLiteral("file is not a database"))
        : error;
    return DatabaseError(QStringLiteral("Kan database '%1' niet openen: %2").arg(path, reason.message()),
                         reason.kind(), reason.reason());
}

} // namespace

void Database::connect(const QString &path, bool created, bool readOnly)
{
    if (m_connected)
        close();
    if (!created) {
        // Opening a pipe waits for a writer, and reading a device reads
        // from it: the engine gets an ordinary file only.
        const FileKind kind = fileKind(path);
        if (kind != FileKind::Regular && kind != FileKind::Missing)
            throw DatabaseError(QStringLiteral("Kan database '%1' niet openen: het is geen gewoon bestand "
                                               "(maar een map, pipe of apparaat); kies het databasebestand")
                                    .arg(path),
                                DatabaseError::Kind::CannotOpen);
    }
    m_readOnly = readOnly;
    m_newSideFiles = missingSideFiles(path);
    // Counted before the engine opens the file, so that no other connection
    // of this process removes side files while this one starts.
    m_fileId = fileId(path);
    registerOpenFile(m_fileId);
    {
        // As a URI with mode=rw the engine opens the file but never creates it.
        QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        QString query = readOnly ? QStringLiteral("mode=ro") : QStringLiteral("mode=rw");
        if (m_tempBound)
            query += QStringLiteral("&vfs=") + m_tempBound->vfsName();
        uri.setQuery(query);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
        if (!db.open()) {
            const DatabaseError error = engineError(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            unregisterOpenFile(m_fileId);
            removeLeftSideFiles(path, std::exchange(m_newSideFiles, {}));
            throw openError(path, error);
        }
    }
    m_connected = true;
    m_path = path;
    try {
        run(QStringLiteral("PRAGMA busy_timeout = %1").arg(m_busyTimeout));
        m_handle = sqliteHandle(connection());
        if (!registerFunctions(m_handle))
            throw DatabaseError(QStringLiteral("De database-functies konden niet worden aangemeld"));
        installProgress();
        // Reads the file's header (a file that is no database is refused
        // here) and writes nothing.
        QSqlQuery pages(connection());
        pages.setForwardOnly(true);
        execPrepared(pages, QStringLiteral("PRAGMA page_count"), {});
        if (!created && nextRow(pages) && pages.value(0).toLongLong() == 0)
            throw DatabaseError(QStringLiteral("het bestand is leeg en is geen database; kies het juiste bestand"),
                                DatabaseError::Kind::NotADatabase);
        pages.finish();
        if (!readOnly)
            run(QStringLiteral("PRAGMA synchronous = FULL"));
        m_walMode = scalar(QStringLiteral("PRAGMA journal_mode")).toString().compare(u"wal", Qt::CaseInsensitive) == 0;
    } catch (const DatabaseError &error) {
        close();
        throw openError(path, error);
    } catch (...) {
        close();
        throw;
    }
    emit connectedChanged(true);
}

void Database::close()
{
    if (!m_connected)
        return;
    const auto datasets = m_datasets;
    for (const auto &ds : datasets)
        if (ds)
            ds->databaseClosing();
    m_datasets.clear();
    finalizeStatements();
    const bool wasInTransaction = m_inTransaction;
    if (m_inTransaction) {
        QSqlQuery q(connection());
        q.exec(QStringLiteral("ROLLBACK"));
        m_inTransaction = false;
    }
    {
        QSqlDatabase db = connection();
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    unregisterOpenFile(m_fileId);
    removeLeftSideFiles(m_path, std::exchange(m_newSideFiles, {}));
    m_connected = false;
    m_handle = nullptr;
    m_tempBound.reset();   // no connection through it is left
    m_hiddenPlaces = {};
    m_walMode = false;
    m_readOnly = false;
    m_path.clear();
    forgetSchema();
    emit connectedChanged(false);
    if (wasInTransaction)
        endTransaction();
}

void Database::finalizeStatements()
{
    // The connection closes only when none of its statements is left.
    for (auto &entry : m_statements)
        entry.statement->finalize();
    m_statements.clear();
    for (const auto &weak : m_uncached)
        if (const auto statement = weak.lock())
            statement->finalize();
    m_uncached.clear();
    for (const auto &reader : m_readers)
        reader->close();
    m_readers.clear();
}

Database::CachedStatement::CachedStatement(Database &database, const QString &sql) : m_database(database)
{
    database.checkConnected();
    auto it = database.m_statements.find(sql);
    if (it != database.m_statements.end() && !it->inUse && it->statement->isValid()) {
        it->inUse = true;
        m_statement = it->statement;
        m_cached = true;
        return;
    }
    database.refuseHiddenReads(sql);
    m_statement = std::make_shared<SqliteStatement>(database.m_handle, sql);
    if (it == database.m_statements.end()) {
        if (database.m_statements.size() >= kCachedStatements) {
            // Only idle ones go; one in use is finalized when it comes back.
            for (auto e = database.m_statements.begin(); e != database.m_statements.end();)
                e = e->inUse ? std::next(e) : database.m_statements.erase(e);
        }
        database.m_statements.insert(sql, CacheEntry{m_statement, true});
        m_cached = true;
    } else {
        std::erase_if(database.m_uncached, [](const std::weak_ptr<SqliteStatement> &w) { return w.expired(); });
        database.m_uncached.push_back(m_statement);
    }
}

Database::CachedStatement::~CachedStatement()
{
    m_statement->reset();
    if (!m_cached)
        return;
    auto it = m_database.m_statements.find(m_statement->sql());
    if (it != m_database.m_statements.end() && it->statement == m_statement)
        it->inUse = false;
}

void Database::Reader::close()
{
    for (const auto &statement : std::as_const(statements))
        statement->finalize();
    statements.clear();
    if (handle)
        sqlite3_close_v2(handle);
    handle = nullptr;
}

std::unique_ptr<ReadSnapshot> Database::takeSnapshot()
{
    if (!m_connected || m_inTransaction || !m_walMode || m_readOnly)
        return nullptr;
    std::shared_ptr<Reader> reader;
    for (const auto &r : m_readers)
        if (!r->busy && r->handle) {
            reader = r;
            break;
        }
    if (!reader) {
        reader = std::make_shared<Reader>();
        const QByteArray path = QFile::encodeName(QFileInfo(m_path).absoluteFilePath());
        // Used on this thread only, as the main connection (opened without
        // the engine's own lock per call).
        const int rc = sqlite3_open_v2(path.constData(), &reader->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                       nullptr);
        if (rc != SQLITE_OK || !registerFunctions(reader->handle)) {
            const DatabaseError error = DatabaseError::fromEngine(
                rc, QString::fromUtf8(reader->handle ? sqlite3_errmsg(reader->handle) : sqlite3_errstr(rc)));
            reader->close();
            throw error;
        }
        sqlite3_busy_timeout(reader->handle, m_busyTimeout);
        // The reader lives no longer than this connection (close() ends it).
        sqlite3_progress_handler(reader->handle, 1000, &Database::deadlinePassed, this);
        sqlite3_exec(reader->handle, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
        m_readers.push_back(reader);
    }
    // The read transaction starts with its first read: at once, so the
    // snapshot is the file as it is now.
    char *message = nullptr;
    const int rc = sqlite3_exec(reader->handle, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        sqlite3_exec(reader->handle, "ROLLBACK", nullptr, nullptr, nullptr);
        throw DatabaseError::fromEngine(sqlite3_extended_errcode(reader->handle), text);
    }
    reader->busy = true;
    return std::unique_ptr<ReadSnapshot>(new ReadSnapshot(*this, reader));
}

void Database::giveBack(const std::shared_ptr<Reader> &reader)
{
    reader->busy = false;
    if (reader->statements.size() > kCachedStatements) {
        for (const auto &statement : std::as_const(reader->statements))
            statement->finalize();
        reader->statements.clear();
    }
    std::size_t idle = 0;
    for (const auto &r : m_readers)
        idle += r->busy ? 0 : 1;
    if (idle > kIdleReaders) {
        reader->close();
        std::erase(m_readers, reader);
    }
}

ReadSnapshot::ReadSnapshot(Database &database, std::shared_ptr<Database::Reader> reader)
    : m_database(&database), m_reader(std::move(reader))
{
}

ReadSnapshot::~ReadSnapshot()
{
    if (!m_reader->handle)
        return;
    for (const auto &statement : std::as_const(m_reader->statements))
        statement->reset();
    sqlite3_exec(m_reader->handle, "ROLLBACK", nullptr, nullptr, nullptr);
    if (m_database)
        m_database->giveBack(m_reader);
    else
        m_reader->close();
}

SqliteStatement &ReadSnapshot::statement(const QString &sql, int slot)
{
    if (!m_reader->handle)
        throw DatabaseError(QStringLiteral("Er is geen database geopend"));
    const QString key = QString::number(slot) + QLatin1Char(':') + sql;
    auto it = m_reader->statements.find(key);
    if (it == m_reader->statements.end())
        it = m_reader->statements.insert(key, std::make_shared<SqliteStatement>(m_reader->handle, sql));
    return **it;
}

void Database::run(const QString &statement)
{
    checkConnected();
    QSqlQuery q(connection());
    if (!q.exec(statement))
        throw engineError(q);
}

void Database::startTransaction()
{
    checkConnected();
    if (m_inTransaction)
        throw DatabaseError(QStringLiteral("Er loopt al een transactie"));
    run(QStringLiteral("BEGIN IMMEDIATE"));
    m_inTransaction = true;
}

void Database::commit()
{
    checkConnected();
    if (!m_inTransaction)
        throw DatabaseError(QStringLiteral("Er loopt geen transactie"));
    run(QStringLiteral("COMMIT"));
    m_inTransaction = false;
    endTransaction();
}

void Database::rollbackQuietly()
{
    endWithRollback(false);
}

void Database::rollback()
{
    endWithRollback(true);
}

void Database::endWithRollback(bool rereadCursors)
{
    checkConnected();
    if (!m_inTransaction)
        throw DatabaseError(QStringLiteral("Er loopt geen transactie"));
    {
        // When the engine already ended the transaction itself, ROLLBACK fails
        // harmlessly; either way nothing of the run is left.
        QSqlQuery q(connection());
        q.exec(QStringLiteral("ROLLBACK"));
        m_inTransaction = false;
    }
    forgetSchema();
    // Cached records of the rolled-back run must not linger in any cursor.
    std::exception_ptr failure;
    if (rereadCursors)
        runEach(m_datasets, [](const QPointer<Dataset> &ds) { if (ds) ds->databaseRolledBack(); }, failure);
    endTransaction(failure);
}

void Database::afterTransaction(std::function<void()> action)
{
    if (!action)
        return;
    if (m_inTransaction)
        m_afterTransaction.push_back(std::move(action));
    else
        action();
}

void Database::endTransaction(std::exception_ptr failure)
{
    runEach(std::exchange(m_afterTransaction, {}), [](const std::function<void()> &action) { action(); }, failure);
    if (failure)
        std::rethrow_exception(failure);
}

int Database::execute(const QString &sql, const QVariantHash &params)
{
    checkConnected();
    QVariantList binds;
    const QString text = bindParams(sql, params, binds);
    refuseHiddenReads(text);
    QSqlQuery q(connection());
    withinTempBound(m_handle, [&] { execPrepared(q, text, binds); });
    const int affected = q.numRowsAffected();
    if (text.trimmed().startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive)
        || text.trimmed().startsWith(QLatin1String("DROP"), Qt::CaseInsensitive)
        || text.trimmed().startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive))
        forgetSchema();
    return affected < 0 ? 0 : affected;
}

QVariant Database::scalar(const QString &sql, const QVariantHash &params)
{
    checkConnected();
    QVariantList binds;
    const QString text = bindParams(sql, params, binds);
    refuseHiddenReads(text);
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    return withinTempBound(m_handle, [&] {
        execPrepared(q, text, binds);
        return nextRow(q) ? q.value(0) : QVariant();
    });
}

qint64 Database::lastInsertId() const
{
    return m_handle ? sqlite3_last_insert_rowid(m_handle) : 0;
}

void Database::forgetSchema()
{
    m_columnCache.clear();
    m_tables.clear();
    m_tablesKnown = false;
}

QStringList Database::tableNames()
{
    checkConnected();
    if (!m_tablesKnown) {
        QSqlQuery q(connection());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                                   "AND name NOT LIKE 'sqlite_%' ORDER BY name")))
            throw engineError(q);
        m_tables.clear();
        while (nextRow(q))
            m_tables << q.value(0).toString();
        m_tablesKnown = true;
    }
    return m_tables;
}

QString Database::actualTableName(const QString &table)
{
    const QString wanted = values::unquoteName(table);
    for (const QString &t : tableNames())
        if (t.compare(wanted, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

bool Database::hasTable(const QString &table)
{
    return !actualTableName(table).isEmpty();
}

bool Database::isStoredTable(const QString &table)
{
    checkConnected();
    const QString actual = actualTableName(table);
    if (actual.isEmpty())
        return false;
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    execPrepared(q, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {actual});
    if (!nextRow(q))
        return false;   // a view
    return !isVirtualTableSql(q.value(0).toString());
}

QString rowIdColumn(const QList<ColumnInfo> &columns)
{
    QString column;
    int keyColumns = 0;
    for (const ColumnInfo &c : columns) {
        keyColumns += c.primaryKey > 0 ? 1 : 0;
        if (c.primaryKey > 0 && c.type == u"INTEGER")
            column = c.name;
    }
    return keyColumns == 1 ? column : QString();
}

QList<ColumnInfo> Database::columns(const QString &table)
{
    const QString actual = actualTableName(table);
    if (actual.isEmpty())
        return {};
    const QString key = actual.toLower();
    auto it = m_columnCache.constFind(key);
    if (it != m_columnCache.constEnd())
        return *it;
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(values::quoteName(actual))))
        throw engineError(q);
    QList<ColumnInfo> list;
    while (nextRow(q)) {
        ColumnInfo c;
        c.name = q.value(1).toString();
        c.type = q.value(2).toString().toUpper();
        c.notNull = q.value(3).toInt() != 0;
        c.defaultValue = q.value(4).toString();
        c.primaryKey = q.value(5).toInt();
        list << c;
    }
    m_columnCache.insert(key, list);
    return list;
}

QStringList Database::indexNames(const QString &table)
{
    const QString actual = actualTableName(table);
    if (actual.isEmpty())
        return {};
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("PRAGMA index_list(%1)").arg(values::quoteName(actual))))
        throw engineError(q);
    QStringList names;
    while (nextRow(q))
        names << q.value(1).toString();
    return names;
}

QList<SchemaObject> Database::schemaObjects()
{
    checkConnected();
    QList<SchemaObject> objects;
    eachRow(m_handle, QStringLiteral("SELECT type, name, tbl_name, sql FROM main.sqlite_master"), [&](sqlite3_stmt *s) {
        const QString type = columnText(s, 0);
        SchemaObject object;
        object.name = columnText(s, 1);
        object.table = columnText(s, 2);
        if (type == u"table")
            object.kind = isVirtualTableSql(columnText(s, 3)) ? SchemaObject::Kind::VirtualTable
                                                               : SchemaObject::Kind::Table;
        else if (type == u"view")
            object.kind = SchemaObject::Kind::View;
        else if (type == u"index")
            object.kind = SchemaObject::Kind::Index;
        else if (type == u"trigger")
            object.kind = SchemaObject::Kind::Trigger;
        objects << object;
    });
    return objects;
}

bool Database::checkAanwezig(const QString &table, const QString &field, const QString &value)
{
    const QString actualTable = actualTableName(table);
    if (actualTable.isEmpty())
        throw DatabaseError(QStringLiteral("Tabel '%1' niet gevonden").arg(table));
    QString actualField;
    const QString wantedField = values::unquoteName(field);
    for (const ColumnInfo &c : columns(actualTable))
        if (c.name.compare(wantedField, Qt::CaseInsensitive) == 0)
            actualField = c.name;
    if (actualField.isEmpty())
        throw DatabaseError(QStringLiteral("Veld '%1' niet gevonden in tabel '%2'").arg(field, table));

    QVariant bound;
    const QString v = value.trimmed();
    if (v.size() >= 2 && v.startsWith(u'\'') && v.endsWith(u'\'')) {
        QString inner = v.mid(1, v.size() - 2);
        inner.replace(QLatin1String("''"), QLatin1String("'"));
        bound = inner;
    } else {
        bool ok = false;
        const qlonglong whole = v.toLongLong(&ok);
        if (ok) {
            bound = whole;
        } else {
            const double real = v.toDouble(&ok);
            if (!ok)
                throw DatabaseError(QStringLiteral("Ongeldige waarde voor veld '%1': %2").arg(field, value));
            bound = real;
        }
    }
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                            .arg(values::quoteName(actualTable), values::quoteName(actualField));
    execPrepared(q, sql, {bound});
    return nextRow(q);
}

void Database::attach(Dataset *dataset)
{
    m_datasets.removeAll(nullptr);
    for (const auto &d : m_datasets)
        if (d == dataset)
            return;
    m_datasets << dataset;
}

void Database::detach(Dataset *dataset)
{
    m_datasets.removeIf([dataset](const QPointer<Dataset> &d) { return d.isNull() || d == dataset; });
}

void Database::backup(const QString &sourcePath, const QString &targetPath, int busyTimeout)
{
    const QFileInfo target(targetPath);
    if (target.exists() || target.isSymLink())
        throw DatabaseError(QStringLiteral("Kopie '%1' bestaat al").arg(targetPath));
    if (!QFileInfo(sourcePath).isFile())
        throw DatabaseError(QStringLiteral("Database '%1' is niet gevonden").arg(sourcePath));

    struct Connection {
        sqlite3 *handle = nullptr;
        ~Connection() { sqlite3_close_v2(handle); }
    };
    const OpenFileRegistration sourceOpen(sourcePath);
    Connection source;
    bool copied = false;
    {
        Connection copy;
        // Whatever goes wrong, no partial copy stays behind.
        struct RemoveCopy {
            const QString &path;
            const bool &copied;
            Connection &copy;
            ~RemoveCopy()
            {
                if (copied)
                    return;
                sqlite3_close_v2(copy.handle);
                copy.handle = nullptr;
                for (const char *suffix : {"", "-journal", "-wal", "-shm"})
                    QFile::remove(path + QLatin1String(suffix));
            }
        } removeCopy{targetPath, copied, copy};

        const auto fail = [](const QString &path, sqlite3 *handle, int code) {
            return DatabaseError(QStringLiteral("Kopie van database '%1' mislukt: %2")
                                     .arg(path, QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code))));
        };
        int rc = sqlite3_open_v2(sourcePath.toUtf8().constData(), &source.handle, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK)
            throw fail(sourcePath, source.handle, rc);
        sqlite3_busy_timeout(source.handle, busyTimeout);
        rc = sqlite3_open_v2(targetPath.toUtf8().constData(), &copy.handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
        if (rc != SQLITE_OK)
            throw fail(sourcePath, copy.handle, rc);
        sqlite3_backup *run = sqlite3_backup_init(copy.handle, "main", source.handle, "main");
        if (!run)
            throw fail(sourcePath, copy.handle, SQLITE_ERROR);
        // One step copies every page under one read transaction of the
        // source; a writer that holds it up is waited for.
        QElapsedTimer waited;
        waited.start();
        do {
            rc = sqlite3_backup_step(run, -1);
            if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited.elapsed() < busyTimeout)
                sqlite3_sleep(50);
            else if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                break;
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(run);
        if (rc != SQLITE_DONE)
            throw fail(sourcePath, nullptr, rc);
        rc = sqlite3_close(copy.handle);
        copy.handle = nullptr;
        if (rc != SQLITE_OK)
            throw fail(sourcePath, nullptr, rc);
        copied = true;
    }
}

} // namespace orv::db
