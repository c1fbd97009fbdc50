/*
 * Presents one engine table as a Dataset cursor, ordered by its sort fields and then by rowid, so
 * the order is total. doOpen builds the select list, both orders and the field mapping from the
 * table's columns, and every later call relies on them. Navigation fetches windows of records
 * beyond the current key through keyCondition and walks inside them, growing the window while the
 * walk goes on. Edits run INSERT, UPDATE and DELETE statements that check the stored values and
 * read the result back. List gives access by place, reading a page at a time from a snapshot.
 */
#include "platform/db/Table.h"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/db/Database.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/db/RecordList.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/Values.h"

namespace orv::db {

namespace {

// Records per statement: a small window at a jump, growing while the cursor
// walks on in one direction (reports and grids read a table through).
constexpr int kWindowSize = 32;
// Starting from kWindowSize and doubling, the window reaches this bound in five fetches: 32, 64,
// 128, 256, 512, 1024.
constexpr int kMaxWindowSize = 1024;
// Records a grid's list reads at once.
constexpr int kListPage = 256;

} // namespace

// A run of records in the cursor's order, around the current one.
struct Table::Window {
    // The rows are held in ascending cursor order whichever way they were fetched, so the next
    // record always has the higher index.
    std::vector<Record> rows;
    int size = kWindowSize;
    int position = -1;   // where the current record was last seen
};

// The window exists from construction on, so m_window is never null.
Table::Table(QObject *parent) : Dataset(parent), m_window(std::make_unique<Window>()) {}

Table::Table(Database *database, const QString &tableName, const QString &sortFields, QObject *parent)
    : Table(parent)
{
    setDatabase(database);
    m_tableName = tableName;
    m_sortText = sortFields;
}

Table::~Table() = default;

void Table::setTableName(const QString &name)
{
    // The table name and sort text are built into the SQL at open, so they stay fixed while the
    // cursor is open.
    if (isActive())
        throw DatabaseError(QStringLiteral("De tabel van een open cursor kan niet worden gewijzigd"));
    m_tableName = name;
}

void Table::setSortFields(const QString &sortFields)
{
    if (isActive())
        throw DatabaseError(QStringLiteral("De volgorde van een open cursor kan niet worden gewijzigd"));
    m_sortText = sortFields;
}

Database &Table::connectedDatabase() const
{
    if (!database() || !database()->isConnected())
        throw DatabaseError(QStringLiteral("Er is geen database geopend"));
    return *database();
}

void Table::doOpen(std::vector<FieldDef> &defs)
{
    if (!database() || !database()->isConnected())
        throw DatabaseError(QStringLiteral("Er is geen database geopend"));
    // An empty name from actualTableName means the file has no such table.
    const QString actual = database()->actualTableName(m_tableName);
    if (actual.isEmpty())
        throw DatabaseError(QStringLiteral("Tabel '%1' niet gevonden").arg(m_tableName));
    const QList<ColumnInfo> columns = database()->columns(actual);
    const auto findColumn = [&](const QString &name) -> const ColumnInfo * {
        for (const ColumnInfo &c : columns)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    };

    // Without field definitions, each column becomes a field whose kind comes from its declared
    // type.
    if (defs.empty()) {
        for (const ColumnInfo &c : columns) {
            FieldDef d;
            d.name = c.name;
            d.kind = values::kindFromDeclaredType(c.type, d.size);
            defs.push_back(d);
        }
    }
    m_storedFields.clear();
    QStringList select{QStringLiteral("rowid")};
    m_sortColumns.clear();
    m_sortNotNull = true;
    // Sort names are matched against the columns without regard to case, and each one must exist.
    for (const QString &s : values::splitNames(m_sortText)) {
        const ColumnInfo *c = findColumn(s);
        if (!c)
            throw DatabaseError(QStringLiteral("Veld '%1' niet gevonden").arg(s));
        m_sortColumns << values::quoteName(c->name);
        const bool integerKey = c->primaryKey > 0 && c->type == u"INTEGER";
        // m_sortNotNull holds only when every sort column is NOT NULL or an INTEGER primary key,
        // which aliases rowid and so cannot be null. With no sort fields it stays true.
        m_sortNotNull = m_sortNotNull && (c->notNull || integerKey);
    }
    // The select list is laid out as rowid, then the sort columns, then each stored field. readRow
    // reads by this layout, and a sort column that is also a field is selected twice.
    select << m_sortColumns;
    // The row id itself as a column; changing it moves the row.
    const QString rowIdColumn = db::rowIdColumn(columns);
    m_rowIdField = -1;
    m_storedColumns.clear();
    // A sort column with no matching stored field keeps -1.
    m_sortFields.assign(static_cast<std::size_t>(m_sortColumns.size()), -1);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (!defs[i].isStored())
            continue;
        const ColumnInfo *c = findColumn(defs[i].name);
        if (!c)
            throw DatabaseError(QStringLiteral("Veld '%1' niet gevonden").arg(defs[i].name));
        select << values::quoteName(c->name);
        m_storedFields.push_back(static_cast<int>(i));
        m_storedColumns.push_back({values::affinityOf(c->type), c->defaultValue});
        if (c->name == rowIdColumn)
            m_rowIdField = static_cast<int>(i);
        for (qsizetype s = 0; s < m_sortColumns.size(); ++s)
            if (m_sortColumns[s] == values::quoteName(c->name))
                m_sortFields[static_cast<std::size_t>(s)] = static_cast<int>(i);
    }
    m_quotedTable = values::quoteName(actual);
    m_selectList = select.join(QStringLiteral(", "));
    // rowid follows the sort columns as the last tie-breaker, so no two rows compare equal. With
    // sort text Name, the ascending order is the quoted Name column ASC, then rowid ASC.
    for (const bool forward : {true, false}) {
        QStringList order;
        const QString dir = forward ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
        for (const QString &c : std::as_const(m_sortColumns))
            order << c + dir;
        order << QStringLiteral("rowid") + dir;
        (forward ? m_orderAsc : m_orderDesc) = order.join(QStringLiteral(", "));
    }
    // The cached insert statements depend on the field layout just built, so they are dropped.
    m_insertPlans.clear();
    m_window->rows.clear();
}

void Table::doClose()
{
    m_window->rows.clear();
}

// The LIMIT placeholder comes after those of where, so its value is bound last.
QString Table::selectSql(const QString &where, bool forward, bool limited) const
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(m_selectList, m_quotedTable);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY ") + (forward ? m_orderAsc : m_orderDesc);
    if (limited)
        sql += QStringLiteral(" LIMIT ?");
    return sql;
}

Record Table::readRow(const SqliteStatement &statement) const
{
    Record r;
    // Column 0 is rowid, columns 1 to sortCount hold the key, and the stored fields follow. With
    // two sort columns and three stored fields, those fields are columns 3, 4 and 5. Fields that
    // are not stored keep empty values.
    r.rowId = statement.value(0).toLongLong();
    const int sortCount = static_cast<int>(m_sortColumns.size());
    r.values.resize(fieldCount());
    r.stored.resize(fieldCount());
    r.key.reserve(sortCount);
    for (int s = 0; s < sortCount; ++s)
        r.key << statement.value(1 + s);
    for (std::size_t c = 0; c < m_storedFields.size(); ++c) {
        const int f = m_storedFields[c];
        r.stored[f] = statement.value(1 + sortCount + static_cast<int>(c));
        r.values[f] = values::fromStorage(field(f).kind(), r.stored[f]);
    }
    return r;
}

// A limit of 0 or less reads without LIMIT. Rows fetched backward are reversed, so the result is
// always ascending and the record nearest the start comes last.
std::vector<Record> Table::fetch(const QString &where, const QVariantList &binds, bool forward, int limit)
{
    Database::CachedStatement q(connectedDatabase(), selectSql(where, forward, limit > 0));
    QVariantList all = binds;
    if (limit > 0)
        all << limit;
    std::vector<Record> rows;
    for (q->run(all); q->row(); q->next())
        rows.push_back(readRow(*q));
    if (!forward)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

// Builds the condition for the rows after the position (key, rowId) when forward, or before it
// when not, including that position itself when inclusive. Its values are appended to binds in
// placeholder order.
QString Table::keyCondition(const QVariantList &key, qint64 rowId, bool forward, bool inclusive,
                            QVariantList &binds) const
{
    const QString rowOp = forward ? (inclusive ? QStringLiteral(">=") : QStringLiteral(">"))
                                  : (inclusive ? QStringLiteral("<=") : QStringLiteral("<"));
    bool keyHasNull = false;
    for (const QVariant &k : key)
        keyHasNull = keyHasNull || k.isNull();
    // A row value comparison uses the index; it is exact when no null takes part.
    if (!keyHasNull && (forward || m_sortNotNull)) {
        // Going forward, a null in a later column only hides rows that sort before the key,
        // because nulls sort first. Going backward, a row with A equal to the key and B null comes
        // before (x, y), yet (A, B) < (x, y) is null for it; that is why every sort column must be
        // not null there.
        QStringList cols = m_sortColumns;
        cols << QStringLiteral("rowid");
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        binds << key << rowId;
        return QStringLiteral("(%1) %2 (%3)").arg(cols.join(u','), rowOp, marks.join(u','));
    }
    // Nulls sort first: spell the comparison out column by column.
    QStringList alternatives;
    // Each sort column adds one alternative: the earlier columns equal to the key, and this column
    // beyond it. From key (null, 5) going forward, this gives (A IS NOT NULL) OR (A IS NULL AND B
    // > ?) OR (A IS NULL AND B = ? AND rowid > ?), with binds 5, 5, rowId.
    QStringList prefix;
    QVariantList prefixBinds;
    for (int i = 0; i < m_sortColumns.size(); ++i) {
        const QString &c = m_sortColumns[i];
        const QVariant &k = key[i];
        QString step;
        QVariantList stepBinds;
        if (forward) {
            step = k.isNull() ? c + QStringLiteral(" IS NOT NULL") : c + QStringLiteral(" > ?");
        } else {
            step = k.isNull() ? QString() : QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(c);
        }
        if (!k.isNull())
            stepBinds << k;
        if (!step.isEmpty()) {
            QStringList parts = prefix;
            parts << step;
            alternatives << QLatin1Char('(') + parts.join(QStringLiteral(" AND ")) + QLatin1Char(')');
            binds << prefixBinds << stepBinds;
        }
        if (k.isNull()) {
            prefix << c + QStringLiteral(" IS NULL");
        } else {
            prefix << c + QStringLiteral(" = ?");
            prefixBinds << k;
        }
    }
    // The last alternative is every sort column equal, with rowid deciding.
    QStringList parts = prefix;
    parts << QStringLiteral("rowid ") + rowOp + QStringLiteral(" ?");
    alternatives << QLatin1Char('(') + parts.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    binds << prefixBinds << rowId;
    return QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// The window shrinks to this one record and its size returns to kWindowSize. The next step finds
// the record in the window but no neighbour, so it doubles the size and fetches 64.
void Table::resetWindow(const Record &record)
{
    m_window->rows = {record};
    m_window->size = kWindowSize;
}

bool Table::readByRowId(qint64 rowId, Record &out)
{
    const auto rows = fetch(QStringLiteral("rowid = ?"), {rowId}, true, 1);
    if (rows.empty())
        return false;
    out = rows.front();
    return true;
}

bool Table::fetchFrom(const Record &from, bool forward, bool inclusive, Record &out)
{
    QVariantList binds;
    QVariantList key = from.key;
    // A key whose length does not match the sort columns is read again by rowid. The result is
    // false when that row no longer exists.
    if (key.size() != m_sortColumns.size()) {
        Record fresh;
        if (!readByRowId(from.rowId, fresh))
            return false;
        key = fresh.key;
    }
    const QString where = keyCondition(key, from.rowId, forward, inclusive, binds);
    auto rows = fetch(where, binds, forward, m_window->size);
    if (rows.empty())
        return false;
    // The record nearest from is the first of a forward fetch and the last of a backward one,
    // because fetch returns ascending order.
    out = forward ? rows.front() : rows.back();
    m_window->rows = std::move(rows);
    return true;
}

bool Table::doFirst(Record &out)
{
    // A jump to either end starts again from the smallest window.
    m_window->size = kWindowSize;
    auto rows = fetch({}, {}, true, kWindowSize);
    if (rows.empty())
        return false;
    out = rows.front();
    m_window->rows = std::move(rows);
    return true;
}

bool Table::doLast(Record &out)
{
    m_window->size = kWindowSize;
    auto rows = fetch({}, {}, false, kWindowSize);
    if (rows.empty())
        return false;
    out = rows.back();
    m_window->rows = std::move(rows);
    return true;
}

int Table::windowIndex(qint64 rowId) const
{
    const auto &rows = m_window->rows;
    const int hint = m_window->position;
    // The remembered position is tried first, so a walk costs one comparison per step. Otherwise
    // the window is scanned, and -1 means the record is absent.
    if (hint >= 0 && hint < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(hint)].rowId == rowId)
        return hint;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].rowId == rowId)
            return static_cast<int>(i);
    return -1;
}

bool Table::step(const Record &current, bool forward, Record &out)
{
    const auto &rows = m_window->rows;
    const int i = windowIndex(current.rowId);
    const int j = forward ? i + 1 : i - 1;
    if (i >= 0 && j >= 0 && j < static_cast<int>(rows.size())) {
        m_window->position = j;
        out = rows[static_cast<std::size_t>(j)];
        return true;
    }
    // Past the end of the window: fetch the next one, larger while walking on.
    m_window->size = i >= 0 ? std::min(m_window->size * 2, kMaxWindowSize) : kWindowSize;
    // The size was just set: doubled up to kMaxWindowSize when current was in the window, since
    // the walk goes on, or back to kWindowSize for a jump. The fetch starts just past current.
    if (!fetchFrom(current, forward, false, out))
        return false;
    // position marks the record returned, which is the near end of the new window.
    m_window->position = forward ? 0 : static_cast<int>(m_window->rows.size()) - 1;
    return true;
}

bool Table::doNext(const Record &current, Record &out)
{
    return step(current, true, out);
}

bool Table::doPrior(const Record &current, Record &out)
{
    return step(current, false, out);
}

bool Table::doReread(const Record &current, Record &out)
{
    if (!readByRowId(current.rowId, out))
        return false;
    bool placed = false;
    for (auto &r : m_window->rows) {
        // A window entry is replaced only when both rowid and key match. A changed key means the
        // record moved in the order, so the window is cut down to it.
        if (r.rowId == out.rowId && r.key == out.key) {
            r = out;
            placed = true;
        }
    }
    if (!placed)
        resetWindow(out);
    return true;
}

bool Table::doRefresh(const Record *current, Record &out)
{
    if (!current)
        return doFirst(out);
    // A current record that still exists keeps its place. A deleted one gives way to the first
    // record at or after its old key, or failing that to the last record.
    if (readByRowId(current->rowId, out)) {
        resetWindow(out);
        return true;
    }
    if (fetchFrom(*current, true, true, out))
        return true;
    return doLast(out);
}

int Table::doRecordCount()
{
    Database::CachedStatement q(connectedDatabase(), QStringLiteral("SELECT count(*) FROM %1").arg(m_quotedTable));
    q->run();
    return q->row() ? q->value(0).toInt() : 0;
}

int Table::recordCount()
{
    return Dataset::recordCount();
}

void Table::refresh()
{
    Dataset::refresh();
}

const Table::InsertPlan &Table::insertPlan(const std::vector<bool> &modified)
{
    // The cache key has one character per stored field, '1' when that field was modified. With
    // three stored fields and only the second changed, it is "010".
    QByteArray pattern(static_cast<qsizetype>(m_storedFields.size()), '0');
    for (std::size_t c = 0; c < m_storedFields.size(); ++c)
        if (modified[static_cast<std::size_t>(m_storedFields[c])])
            pattern[static_cast<qsizetype>(c)] = '1';
    auto it = m_insertPlans.find(pattern);
    if (it != m_insertPlans.end())
        return *it;
    // The new row is known without reading it back, except for what the
    // table may make of it: a default of a column left open, a value the
    // column converts, a sort value not written. Those come back from the
    // insert itself.
    InsertPlan plan;
    QStringList columns;
    QStringList marks;
    QStringList returning;
    std::vector<bool> bound(static_cast<std::size_t>(fieldCount()), false);
    std::vector<bool> keeps(static_cast<std::size_t>(fieldCount()), false);
    for (std::size_t c = 0; c < m_storedFields.size(); ++c) {
        const int f = m_storedFields[c];
        const StoredColumn &column = m_storedColumns[c];
        if (pattern[static_cast<qsizetype>(c)] == '1') {
            columns << values::quoteName(field(f).name());
            marks << QStringLiteral("?");
            plan.bound.push_back(f);
            bound[static_cast<std::size_t>(f)] = true;
            // A bound value is known without reading it back only when keepsBoundValue says the
            // column keeps it as written for that kind and affinity.
            keeps[static_cast<std::size_t>(f)] = values::keepsBoundValue(field(f).kind(), column.affinity);
        }
    }
    for (std::size_t s = 0; s < m_sortFields.size(); ++s) {
        const int f = m_sortFields[s];
        const bool known = f >= 0 && bound[static_cast<std::size_t>(f)] && keeps[static_cast<std::size_t>(f)];
        // keyFrom holds one entry per sort column: the field whose bound value gives that key
        // part, or -1 when the part comes from RETURNING.
        plan.keyFrom.push_back(known ? f : -1);
        if (!known)
            returning << m_sortColumns[static_cast<qsizetype>(s)];
    }
    for (std::size_t c = 0; c < m_storedFields.size(); ++c) {
        const int f = m_storedFields[c];
        const QString &dflt = m_storedColumns[c].defaultValue;
        // A column counts as having no default when it has none, a NULL one, or, for a Boolean
        // field, a 0 or FALSE one, which reads the same as null.
        const bool noDefault = dflt.isEmpty() || dflt.compare(u"NULL", Qt::CaseInsensitive) == 0
            || (field(f).kind() == FieldKind::Boolean && (dflt == u"0" || dflt.compare(u"FALSE", Qt::CaseInsensitive) == 0));
        // An unbound field is known when it has no default, or when it is the rowid column, whose
        // value is the new rowId.
        const bool known = bound[static_cast<std::size_t>(f)] ? keeps[static_cast<std::size_t>(f)]
                                                              : (noDefault || f == m_rowIdField);
        if (!known) {
            plan.returned.push_back(f);
            returning << values::quoteName(field(f).name());
        }
    }
    plan.sql = columns.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_quotedTable)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(m_quotedTable, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // RETURNING lists the unknown sort columns first and then plan.returned, and doInsert reads
    // them in that order.
    if (!returning.isEmpty())
        plan.sql += QStringLiteral(" RETURNING ") + returning.join(QStringLiteral(", "));
    // Plans stay cached per pattern until the next open clears them.
    return *m_insertPlans.insert(pattern, plan);
}

void Table::doInsert(Record &record, const std::vector<bool> &modified)
{
    const InsertPlan &plan = insertPlan(modified);
    QVariantList binds;
    binds.reserve(static_cast<qsizetype>(plan.bound.size()));
    // Values are bound in stored form, in the order of plan.bound, which matches the columns of
    // plan.sql.
    for (const int f : plan.bound)
        binds << values::toStorage(field(f).kind(), record.values[f]);
    Database::CachedStatement q(connectedDatabase(), plan.sql);
    q->run(binds);
    record.rowId = q->lastInsertRowId();
    // What was written reads back as its stored form; a field left open as
    // the table's empty value.
    for (const int f : m_storedFields) {
        QVariant &v = record.values[f];
        if (!modified[static_cast<std::size_t>(f)])
            v = values::fromStorage(field(f).kind(), QVariant());
        else if (field(f).kind() == FieldKind::DateTime)
            v = values::fromStorage(FieldKind::DateTime, values::toStorage(FieldKind::DateTime, v));
    }
    // A rowid column left open takes the new rowid, both as a value and in stored form.
    if (m_rowIdField >= 0 && !modified[static_cast<std::size_t>(m_rowIdField)])
        record.values[m_rowIdField] = record.rowId;
    // As stored: what was bound, an open field null, and what the table made
    // of the rest as the insert returned it.
    record.stored = QVector<QVariant>(fieldCount());
    for (std::size_t b = 0; b < plan.bound.size(); ++b)
        record.stored[plan.bound[b]] = binds[static_cast<qsizetype>(b)];
    if (m_rowIdField >= 0 && !modified[static_cast<std::size_t>(m_rowIdField)])
        record.stored[m_rowIdField] = record.rowId;
    record.key.clear();
    int column = 0;
    // column walks the RETURNING columns in the order insertPlan wrote them: key parts first, then
    // the returned fields.
    for (const int f : plan.keyFrom)
        record.key << (f >= 0 ? values::toStorage(field(f).kind(), record.values[f]) : q->value(column++));
    for (const int f : plan.returned) {
        record.stored[f] = q->value(column++);
        record.values[f] = values::fromStorage(field(f).kind(), record.stored[f]);
    }
    // Stepping past the returned row lets the statement reach its end, which resets it.
    if (q->row())
        q->next();
    resetWindow(record);
}

void Table::doUpdate(const Record &old, Record &record, const std::vector<bool> &modified)
{
    QStringList sets;
    // The update applies only while the row still holds, in every modified column, what was read
    // before. binds holds the SET values and whereBinds the old ones, joined in placeholder order.
    QStringList unchanged{QStringLiteral("rowid = ?")};
    QVariantList binds;
    QVariantList whereBinds{old.rowId};
    for (const int f : m_storedFields) {
        if (!modified[static_cast<std::size_t>(f)])
            continue;
        const QString column = values::quoteName(field(f).name());
        sets << column + QStringLiteral(" = ?");
        binds << values::toStorage(field(f).kind(), record.values[f]);
        unchanged << values::sameAsStored(column);
        whereBinds << storedValue(old, f);
    }
    // The row as it is after the change (another workstation's changes to
    // other fields included) comes back from the update itself.
    Database::CachedStatement q(connectedDatabase(),
                                QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4")
                                    .arg(m_quotedTable, sets.join(QStringLiteral(", ")),
                                         unchanged.join(QStringLiteral(" AND ")), m_selectList));
    q->run(binds + whereBinds);
    // No returned row means the row was deleted, or changed in one of those columns, since it was
    // read.
    if (!q->row())
        raiseConflict();
    record = readRow(*q);
    q->next();
    resetWindow(record);
}

void Table::doDelete(const Record &record)
{
    // Unlike an update, a delete requires every stored field to still match, not only the modified
    // ones. A delete that touches no row is a conflict.
    QStringList unchanged{QStringLiteral("rowid = ?")};
    QVariantList binds{record.rowId};
    for (const int f : m_storedFields) {
        unchanged << values::sameAsStored(values::quoteName(field(f).name()));
        binds << storedValue(record, f);
    }
    Database::CachedStatement q(connectedDatabase(), QStringLiteral("DELETE FROM %1 WHERE %2")
                                                         .arg(m_quotedTable, unchanged.join(QStringLiteral(" AND "))));
    q->run(binds);
    if (q->changes() == 0)
        raiseConflict();
    // The window is emptied, and doAfterDelete then finds the record to show from the deleted
    // one's key.
    m_window->rows.clear();
}

bool Table::doReadStored(const Record &record, QVector<QVariant> &stored)
{
    Record now;
    if (!readByRowId(record.rowId, now))
        return false;
    stored = std::move(now.stored);
    return true;
}

void Table::doForgetInsert(const Record &)
{
    m_window->rows.clear();
}

bool Table::doAfterDelete(const Record &deleted, Record &out)
{
    // The deleted record's key and rowid still mark its place, so the first record at or after it
    // is the one that followed it. If none follows, the deleted record was the last one.
    if (fetchFrom(deleted, true, true, out))
        return true;
    return doLast(out);
}

bool Table::doLocate(const std::vector<int> &fields, const QVariantList &wanted, LocateOptions options, Record &out)
{
    QStringList conditions;
    QVariantList binds;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field &f = field(fields[i]);
        if (!f.isStored())
            throw DatabaseError(QStringLiteral("Zoeken op veld '%1' is niet mogelijk").arg(f.name()));
        const QString c = values::quoteName(f.name());
        const QVariant &v = wanted[static_cast<int>(i)];
        if (v.isNull()) {
            conditions << c + QStringLiteral(" IS NULL");
            continue;
        }
        const bool text = f.kind() == FieldKind::Text || f.kind() == FieldKind::Memo;
        const QString s = v.toString();
        // Any character at or above 128 sends a case-insensitive text search through folding.
        bool ascii = true;
        for (const QChar ch : s)
            ascii = ascii && ch.unicode() < 128;
        // The engine's substr() counts characters, not UTF-16 units.
        const auto characters = [](const QString &t) { return qlonglong(t.toUcs4().size()); };
        if (text && options.caseInsensitive && !ascii) {
            // NOCASE folds ASCII only; other letters are folded by the layer (no index).
            const QString folded = s.toCaseFolded();
            if (options.partialKey) {
                // The column passed through orv_fold, a function of the connection, is compared
                // with the wanted text folded by toCaseFolded.
                conditions << QStringLiteral("substr(orv_fold(%1), 1, ?) = ?").arg(c);
                binds << characters(folded) << folded;
            } else {
                conditions << QStringLiteral("orv_fold(%1) = ?").arg(c);
                binds << folded;
            }
        } else if (text && options.partialKey) {
            // A partial key compares the column's first characters, as many as the wanted text
            // has, under NOCASE or exact comparison.
            conditions << QStringLiteral("substr(%1, 1, ?) = ? COLLATE %2")
                              .arg(c, options.caseInsensitive ? QStringLiteral("NOCASE") : QStringLiteral("BINARY"));
            // For example, "a😀" has size 3 in UTF-16 units but 2 characters, so the prefix length
            // bound is 2.
            binds << characters(s) << s;
        } else if (text && options.caseInsensitive) {
            conditions << c + QStringLiteral(" = ? COLLATE NOCASE");
            binds << v;
        } else if (text) {
            // The column's own comparison may ignore case; the second test makes it exact.
            conditions << QStringLiteral("%1 = ? AND %1 = ? COLLATE BINARY").arg(c);
            binds << v << v;
        } else if (f.kind() == FieldKind::Boolean && !v.toBool()) {
            conditions << QStringLiteral("(%1 = 0 OR %1 IS NULL)").arg(c);   // null reads as no
        } else {
            conditions << c + QStringLiteral(" = ?");
            binds << values::toStorage(f.kind(), v);
        }
    }
    // The first matching record in ascending cursor order is returned. The window is left as it
    // is, so a step from this record fetches a fresh window unless the record is already in the
    // old one.
    auto rows = fetch(conditions.join(QStringLiteral(" AND ")), binds, true, 1);
    if (rows.empty())
        return false;
    out = rows.front();
    return true;
}

bool Table::doGoto(const Bookmark &bookmark, Record &out)
{
    // A bookmark leads only through its rowid, and the result is false once that row is gone.
    if (!readByRowId(bookmark.rowId, out))
        return false;
    resetWindow(out);
    return true;
}

// The table's records by their place in its order, read a page at a time
// from a snapshot of the file taken when the list is made (inside a
// transaction: from the connection, which sees the transaction's own changes).
class Table::List : public RecordList {
public:
    // The snapshot is taken before counting, so the count and every page read through it agree.
    // The first page is read at once when there are records.
    explicit List(Table &table) : m_table(table), m_snapshot(table.connectedDatabase().takeSnapshot())
    {
        m_count = readCount(QStringLiteral("SELECT count(*) FROM %1").arg(m_table.m_quotedTable), {});
        if (m_count > 0)
            at(0);
    }

    int count() override { return m_count; }

    const Record &at(int place) override
    {
        // With 1000 records, place 900 lies on page 3, which starts at 768 and holds 232 records.
        // Since 768 is past 500, those 232 are read backward with OFFSET 0 and then reversed.
        const int page = place / kListPage;
        auto it = m_pages.find(page);
        if (it == m_pages.end()) {
            std::vector<Record> rows;
            const int from = page * kListPage;
            const int size = std::min(kListPage, m_count - from);
            // A page in the second half is counted from the end, so the
            // engine steps over fewer records to reach it.
            const bool fromEnd = from > m_count / 2;
            // The bound values are the page size for LIMIT and then the offset for OFFSET.
            run(m_table.selectSql({}, !fromEnd, true) + QStringLiteral(" OFFSET ?"),
                {size, fromEnd ? m_count - from - size : from},
                [&](const SqliteStatement &q) { rows.push_back(m_table.readRow(q)); });
            if (fromEnd)
                std::reverse(rows.begin(), rows.end());
            for (std::size_t i = 0; i < rows.size(); ++i)
                m_places.insert(rows[i].rowId, page * kListPage + static_cast<int>(i));
            m_read += static_cast<int>(rows.size());
            it = m_pages.emplace(page, std::move(rows)).first;
            if (m_read >= m_count)
                m_snapshot.reset();   // all read: the read transaction ends
        }
        const std::size_t offset = static_cast<std::size_t>(place % kListPage);
        // A page with fewer rows than this place needs raises instead of reading past its end.
        if (offset >= it->second.size())
            throw DatabaseError(QStringLiteral("Record %1 van %2 niet gevonden").arg(place + 1).arg(m_count));
        return it->second[offset];
    }

    int placeOf(const Bookmark &bookmark) override
    {
        if (!bookmark.valid)
            return -1;
        const auto known = m_places.constFind(bookmark.rowId);
        if (known != m_places.constEnd())
            return *known;
        // Once every record has been read, a rowid missing from m_places is not in the list.
        if (m_read >= m_count)
            return -1;
        // Its sort values in the snapshot, then the records before it.
        QVariantList key;
        bool found = false;
        // With no sort columns only rowid is selected and the key stays empty, so the count below
        // compares rowid alone.
        run(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                .arg(m_table.m_sortColumns.isEmpty() ? QStringLiteral("rowid") : m_table.m_sortColumns.join(u','),
                     m_table.m_quotedTable),
            {bookmark.rowId}, [&](const SqliteStatement &q) {
                found = true;
                for (int s = 0; s < m_table.m_sortColumns.size(); ++s)
                    key << q.value(s);
            });
        if (!found)
            return -1;
        QVariantList binds;
        // The number of records strictly before it in the snapshot is its place. The record read
        // at that place must be this one, otherwise the result is -1.
        const QString before = m_table.keyCondition(key, bookmark.rowId, false, false, binds);
        const int place = readCount(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(m_table.m_quotedTable, before), binds);
        return place < m_count && at(place).rowId == bookmark.rowId ? place : -1;
    }

private:
    void run(const QString &sql, const QVariantList &binds, const std::function<void(const SqliteStatement &)> &row)
    {
        const auto each = [&](SqliteStatement &q) {
            for (q.run(binds); q.row(); q.next())
                row(q);
            // Each run ends with a reset, so a cached statement holds no read once the call
            // returns.
            q.reset();
        };
        // Once the snapshot is released, all pages have been read, and any statement goes to the
        // connection.
        if (m_snapshot) {
            each(m_snapshot->statement(sql));
        } else {
            Database::CachedStatement q(m_table.connectedDatabase(), sql);
            each(*q);
        }
    }

    int readCount(const QString &sql, const QVariantList &binds)
    {
        int n = 0;
        run(sql, binds, [&](const SqliteStatement &q) { n = q.value(0).toInt(); });
        return n;
    }

    Table &m_table;
    std::unique_ptr<ReadSnapshot> m_snapshot;
    int m_count = 0;
    int m_read = 0;
    // Pages by number, each holding its records in ascending order.
    std::map<int, std::vector<Record>> m_pages;
    QHash<qint64, int> m_places;   // row id to place, of the records read
};

std::unique_ptr<RecordList> Table::recordList()
{
    // A closed table has no list.
    if (!isActive())
        return nullptr;
    return std::make_unique<List>(*this);
}

void Table::repositionAfterInsert(const QString &keyField, const QVariant &keyValue)
{
    // The cursor is read again, then moved to the first record whose keyField equals keyValue.
    refresh();
    locate(keyField, keyValue);
}

void Table::emptyTable()
{
    // An open cursor must be in browse mode, and checkBrowseMode is called before anything is
    // deleted.
    if (isActive())
        checkBrowseMode();
    const QString actual = connectedDatabase().actualTableName(m_tableName);
    if (actual.isEmpty())
        throw DatabaseError(QStringLiteral("Tabel '%1' niet gevonden").arg(m_tableName));
    // The whole table is emptied in one statement, even while the cursor is closed; an open cursor
    // is then refreshed.
    database()->execute(QStringLiteral("DELETE FROM %1").arg(values::quoteName(actual)));
    if (isActive())
        refresh();
}

} // namespace orv::db
