#include "platform/db/Query.h"

#include <span>

#include <QLocale>
#include <QRegularExpression>

#include "platform/db/Database.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/Values.h"

namespace orv::db {

namespace {

// Records read at open (the first screen of a grid and more), then per step
// of reading on, doubling up to the last.
constexpr int kFirstRows = 64;
constexpr int kMaxRows = 1024;
// Records read at once around a place far from those read before.
constexpr int kPage = 256;
// The result column that gives the row id of the update table.
const QString kRowIdColumn = QStringLiteral("~rowid");

} // namespace

// The result of the SELECT while it is being read.
struct Query::Result {
    std::unique_ptr<ReadSnapshot> snapshot;   // none: read whole on the connection
    SqliteStatement *stream = nullptr;        // the result in its order, on the snapshot
    QString innerSql;                         // the text as a subquery
    QString pagedSql;                         // a page of the result: LIMIT ? OFFSET ?
    QString countSql;
    QVariantList binds;
    int streamed = 0;                         // rows the stream stepped over
    bool ended = false;                       // the stream reached the end
    bool counted = false;                     // every place is known
    int read = 0;                             // places read
    int heldRows = 0;                         // rows read into memory, against the read limit
    qint64 heldBytes = 0;
    int step = kFirstRows;
    int rowIdColumn = -1;                     // the update table's row id, when the text gives it
    bool converting = false;                  // the fields exist: rows become records as they are read
    // Before the fields exist: the columns and the first rows as the engine gives them.
    QStringList columns;
    std::vector<QString> types;
    std::vector<QVector<QVariant>> raw;
};

Query::Query(QObject *parent) : BufferedDataset(parent) {}

Query::Query(Database *database, const QStringList &sql, QObject *parent) : BufferedDataset(parent), m_sql(sql)
{
    setDatabase(database);
}

Query::~Query() = default;

QStringList Query::paramNames() const
{
    return sqltext::parameterNames(sqlText());
}

Param &Query::paramByName(const QString &name)
{
    const QString key = name.toLower();
    bool known = false;
    for (const QString &n : paramNames())
        known = known || n.compare(name, Qt::CaseInsensitive) == 0;
    if (!known)
        throw DatabaseError(QStringLiteral("Parameter '%1' niet gevonden").arg(name));
    auto it = m_params.find(key);
    if (it == m_params.end())
        it = m_params.emplace(key, Param(name)).first;
    return it->second;
}

void Query::setUpdateTable(const QString &table, const QStringList &keyFields)
{
    if (isActive())
        throw DatabaseError(QStringLiteral("Een open query kan niet worden gewijzigd"));
    m_updateTable = table;
    m_keyFields = keyFields;
}

Database &Query::connectedDatabase() const
{
    if (!database() || !database()->isConnected())
        throw DatabaseError(QStringLiteral("Er is geen database geopend"));
    return *database();
}

QString Query::boundText(QVariantList &binds) const
{
    return sqltext::bindNamed(sqlText(), [this](const QString &name) {
        const auto it = m_params.find(name.toLower());
        return it == m_params.end() ? QVariant() : it->second.value();
    }, binds);
}

void Query::runSelect()
{
    Database &db = connectedDatabase();
    auto result = std::make_unique<Result>();
    QString text = boundText(result->binds);
    if (const QString withRowId = textWithRowId(text); !withRowId.isEmpty()) {
        text = withRowId;
        result->rowIdColumn = 0;
    }
    const auto describe = [&](const SqliteStatement &statement) {
        if (statement.columnCount() == 0)
            throw DatabaseError(QStringLiteral("De query levert geen records op"));
        for (int c = 0; c < statement.columnCount(); ++c) {
            result->columns << statement.columnName(c);
            result->types.push_back(statement.declaredType(c));
        }
    };
    // Lazily, through a snapshot, when the text can stand as a subquery.
    result->snapshot = db.takeSnapshot();
    const QString inner = sqltext::withoutEnd(text);
    if (result->snapshot && !inner.isEmpty()) {
        try {
            describe(result->snapshot->statement(text));
            result->innerSql = inner;
            result->pagedSql = QStringLiteral("SELECT * FROM (\n%1\n) LIMIT ? OFFSET ?").arg(inner);
            result->countSql = QStringLiteral("SELECT count(*) FROM (\n%1\n)").arg(sqltext::withoutOrderBy(inner));
            // The stream and the pages share their text, so they share the order of equal rows.
            result->stream = &result->snapshot->statement(result->pagedSql, 1);
        } catch (const DatabaseError &) {
            // Read whole on the connection instead (which reports a fault of the query itself).
            result->stream = nullptr;
            result->columns.clear();
            result->types.clear();
        }
    }
    if (result->stream) {
        // The rows are read once the fields exist (or earlier, when a
        // column's type must be read from its values), straight into them.
        m_result = std::move(result);
        m_result->stream->run(m_result->binds + QVariantList{-1, 0});
        return;
    }
    result->snapshot.reset();
    Database::CachedStatement q(db, text);
    describe(*q);
    for (q->run(result->binds); q->row(); q->next()) {
        QVector<QVariant> row(q->columnCount());
        for (int c = 0; c < row.size(); ++c)
            row[c] = q->value(c);
        hold(*result, row.constData(), row.size());
        result->raw.push_back(std::move(row));
    }
    result->ended = result->counted = true;
    m_result = std::move(result);
}

QString Query::textWithRowId(const QString &text)
{
    // The records of an updatable query carry the row id of their table, so
    // a write finds the record that was read whatever its key became. The
    // text gives it when it selects from the table under its own name.
    if (!isUpdatable())
        return {};
    static const QRegularExpression start(QStringLiteral("^\\s*SELECT\\s+(?!DISTINCT\\b|ALL\\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = start.match(text);
    Database &db = connectedDatabase();
    const QString table = db.actualTableName(m_updateTable);
    // Grouped rows are no one record of the table.
    static const QRegularExpression grouped(QStringLiteral("\\bGROUP\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!m.hasMatch() || table.isEmpty() || grouped.match(text).hasMatch())
        return {};
    const QString amended = text.left(m.capturedEnd()) + QStringLiteral("%1.rowid AS %2, ")
                                .arg(values::quoteName(table), values::quoteName(kRowIdColumn))
                            + text.mid(m.capturedEnd());
    try {
        Database::CachedStatement probe(db, amended);
    } catch (const DatabaseError &) {
        return {};   // another name or an alias: the key and the values read find the record
    }
    return amended;
}

void Query::setReadLimit(int rows, qint64 bytes)
{
    m_maxRows = std::max(rows, 0);
    m_maxBytes = std::max<qint64>(bytes, 0);
}

void Query::hold(Result &r, const QVariant *row, qsizetype count) const
{
    if (!m_maxRows && !m_maxBytes)
        return;
    ++r.heldRows;
    r.heldBytes += qint64(sizeof(QVariant)) * count;
    for (const QVariant &v : std::span(row, static_cast<std::size_t>(count))) {
        if (v.typeId() == QMetaType::QString)
            r.heldBytes += static_cast<const QString *>(v.constData())->size() * qint64(sizeof(QChar));
        else if (v.typeId() == QMetaType::QByteArray)
            r.heldBytes += static_cast<const QByteArray *>(v.constData())->size();
    }
    if (m_maxRows && r.heldRows > m_maxRows)
        throw DatabaseError(QStringLiteral("Het resultaat heeft meer dan %1 rijen")
                                .arg(QLocale(QLocale::Dutch, QLocale::Netherlands).toString(m_maxRows)),
                            DatabaseError::Kind::TooLarge);
    if (m_maxBytes && r.heldBytes > m_maxBytes)
        throw DatabaseError(QStringLiteral("Het resultaat is groter dan %1 MB")
                                .arg(QLocale(QLocale::Dutch, QLocale::Netherlands)
                                         .toString(double(m_maxBytes) / (1024 * 1024), 'f', 0)),
                            DatabaseError::Kind::TooLarge);
}

void Query::readStream(int rows)
{
    Result &r = *m_result;
    SqliteStatement &stream = *r.stream;
    for (int n = 0; n < rows && stream.row(); ++n, ++r.streamed, stream.next()) {
        const int place = r.streamed;
        if (!r.converting) {
            QVector<QVariant> row(stream.columnCount());
            for (int c = 0; c < row.size(); ++c)
                row[c] = stream.value(c);
            hold(r, row.constData(), row.size());
            r.raw.push_back(std::move(row));
        } else if (place >= placeCount() || !isRead(place)) {
            readInto(r, stream, place);
        }
    }
    if (!stream.row()) {
        r.ended = true;
        r.counted = true;
    }
}

void Query::convertRow(const SqliteStatement &statement, QVariant *values) const
{
    for (int f = 0; f < fieldCount(); ++f) {
        const int c = m_columnOf[static_cast<std::size_t>(f)];
        if (c >= 0)
            values[f] = statement.canonicalValue(c, field(f).kind());
        else if (field(f).kind() == FieldKind::Boolean && field(f).isStored())
            values[f] = false;
        else
            values[f] = QVariant();
    }
}

void Query::convertRow(const SqliteStatement &statement, QVector<QVariant> &values) const
{
    // In place: a row not shared with anyone is overwritten without being allocated again.
    if (values.size() != fieldCount())
        values = QVector<QVariant>(fieldCount());
    convertRow(statement, values.data());
}

void Query::readInto(Result &r, const SqliteStatement &statement, int place)
{
    // Beyond the known places the row comes at the end.
    const bool added = place >= placeCount();
    if (added)
        place = appendPlace();
    QVariant *values = valuesOf(place);
    convertRow(statement, values);
    if (isUpdatable())
        keepStored(values + fieldCount(), [&](int c) { return statement.value(c); });
    try {
        hold(r, values, fieldCount());
    } catch (...) {
        added ? dropLastPlace() : forgetValues(place);
        throw;
    }
    markRead(place);
    ++r.read;
}

void Query::keepStored(QVariant *stored, const std::function<QVariant(int)> &column) const
{
    for (const int f : m_writeFields) {
        const int c = m_columnOf[static_cast<std::size_t>(f)];
        stored[f] = c >= 0 ? column(c) : QVariant();
    }
    const int rowId = m_result ? m_result->rowIdColumn : -1;
    stored[fieldCount()] = rowId >= 0 ? column(rowId) : QVariant();
}

int Query::storedWidth() const
{
    return isUpdatable() ? fieldCount() + 1 : 0;
}

void Query::mapColumns()
{
    const Result &r = *m_result;
    m_columnOf.assign(static_cast<std::size_t>(fieldCount()), -1);
    for (int f = 0; f < fieldCount(); ++f) {
        if (!field(f).isStored())
            continue;
        for (int c = 0; c < r.columns.size(); ++c)
            if (r.columns[c].compare(field(f).name(), Qt::CaseInsensitive) == 0) {
                m_columnOf[static_cast<std::size_t>(f)] = c;
                break;
            }
    }
}

QVector<QVariant> Query::convertRawRow(const QVector<QVariant> &row) const
{
    QVector<QVariant> values(fieldCount());
    for (int f = 0; f < fieldCount(); ++f) {
        const int c = m_columnOf[static_cast<std::size_t>(f)];
        if (c >= 0)
            values[f] = values::fromStorage(field(f).kind(), row[c]);
        else if (field(f).kind() == FieldKind::Boolean && field(f).isStored())
            values[f] = false;
    }
    return values;
}

void Query::convertRaw()
{
    clearRecords();
    Result &r = *m_result;
    mapColumns();
    for (const auto &row : r.raw) {
        QVector<QVariant> stored;
        if (isUpdatable()) {
            stored.resize(fieldCount() + 1);
            keepStored(stored.data(), [&](int c) { return row[c]; });
        }
        addRecord(convertRawRow(row), stored);
        ++r.read;
    }
    r.raw.clear();
    r.raw.shrink_to_fit();
    r.converting = true;
    finishIfRead();
}

void Query::streamRows()
{
    clearRecords();
    mapColumns();
    // Rows read before the fields existed first, then the rest of the stream.
    std::size_t raw = 0;
    SqliteStatement *stream = m_result->stream;
    bool started = false;
    readThroughEach([&](QVector<QVariant> &values) {
        if (raw < m_result->raw.size()) {
            values = convertRawRow(m_result->raw[raw++]);
            return true;
        }
        if (!stream)
            return false;
        if (started)
            stream->next();
        started = true;
        if (!stream->row())
            return false;
        convertRow(*stream, values);
        return true;
    }, *m_perRow);
    m_result.reset();
}

void Query::forEachRow(const std::function<void()> &perRow)
{
    if (isActive())
        throw DatabaseError(QStringLiteral("De query '%1' is al geopend").arg(objectName()));
    m_perRow = &perRow;
    try {
        open();
    } catch (...) {
        m_perRow = nullptr;
        close();
        throw;
    }
    m_perRow = nullptr;
    close();
}

void Query::finishIfRead()
{
    // Everything read: the snapshot goes, and with it the read transaction.
    if (m_result && (m_result->ended || m_result->counted) && m_result->read == placeCount())
        m_result.reset();
}

bool Query::countUnknown() const
{
    return m_result && !m_result->counted;
}

bool Query::readMore()
{
    if (!countUnknown())
        return false;
    const int before = placeCount();
    readStream(m_result->step);
    m_result->step = std::min(m_result->step * 2, kMaxRows);
    const bool more = placeCount() > before;
    finishIfRead();
    return more;
}

void Query::readCount()
{
    if (!countUnknown())
        return;
    Result &r = *m_result;
    int count = -1;
    // Without the order if it can, with it if it must.
    for (const QString &sql : {r.countSql, QStringLiteral("SELECT count(*) FROM (\n%1\n)").arg(r.innerSql)}) {
        try {
            SqliteStatement &q = r.snapshot->statement(sql);
            q.run(r.binds);
            count = q.row() ? q.value(0).toInt() : 0;
            q.reset();
            break;
        } catch (const DatabaseError &) {
            if (sql != r.countSql)
                throw;
        }
    }
    resizeRecords(std::max(count, placeCount()));
    r.counted = true;
    finishIfRead();
}

void Query::readAt(int index)
{
    if (!m_result)
        return;
    Result &r = *m_result;
    if (index >= r.streamed && index - r.streamed < kPage) {
        // Just ahead of the stream: step on to it.
        readStream(index - r.streamed + kPage);
    } else {
        const int from = index / kPage * kPage;
        SqliteStatement &q = r.snapshot->statement(r.pagedSql);
        int place = from;
        for (q.run(r.binds + QVariantList{kPage, from}); q.row() && place < placeCount();
             q.next(), ++place) {
            if (!isRead(place))
                readInto(r, q, place);
        }
        q.reset();
    }
    finishIfRead();
}

void Query::doFieldsReady()
{
    if (m_perRow)
        return streamRows();
    convertRaw();
}

void Query::doOpen(std::vector<FieldDef> &defs)
{
    try {
        runSelect();
        describeFields(defs);
    } catch (...) {
        m_result.reset();
        throw;
    }
}

void Query::describeFields(std::vector<FieldDef> &defs)
{
    Result &r = *m_result;
    if (defs.empty()) {
        // No declarations: the result columns, typed from their table columns
        // or, for expressions, from the first value that is not null.
        for (int c = 0; c < r.columns.size(); ++c) {
            if (c == r.rowIdColumn)
                continue;
            FieldDef d;
            d.name = r.columns[c];
            const QString &type = r.types[static_cast<std::size_t>(c)];
            if (!type.isEmpty()) {
                d.kind = values::kindFromDeclaredType(type, d.size);
            } else {
                d.kind = FieldKind::Text;
                d.size = 255;
                const auto typed = [&] {
                    for (const auto &row : r.raw)
                        if (!row[c].isNull())
                            return true;
                    return false;
                };
                // The first value may lie beyond the rows read so far.
                while (!typed() && !r.ended)
                    readStream(r.raw.empty() ? kFirstRows : kMaxRows);
                for (const auto &row : r.raw) {
                    if (row[c].isNull())
                        continue;
                    const int id = row[c].metaType().id();
                    if (id == QMetaType::LongLong || id == QMetaType::Int)
                        d.kind = FieldKind::Integer;
                    else if (id == QMetaType::Double)
                        d.kind = FieldKind::Float;
                    break;
                }
            }
            defs.push_back(d);
        }
    } else {
        for (const FieldDef &d : defs) {
            bool found = !d.isStored();
            for (const QString &c : std::as_const(r.columns))
                found = found || c.compare(d.name, Qt::CaseInsensitive) == 0;
            if (!found)
                throw DatabaseError(QStringLiteral("Veld '%1' niet gevonden").arg(d.name));
        }
    }
    m_writeColumn.assign(defs.size(), QString());
    m_writeFields.clear();
    m_keyIndex.clear();
    m_insertSql.clear();
    if (isUpdatable()) {
        const QList<ColumnInfo> columns = database()->columns(m_updateTable);
        if (columns.isEmpty())
            throw DatabaseError(QStringLiteral("Tabel '%1' niet gevonden").arg(m_updateTable));
        m_quotedUpdateTable = values::quoteName(database()->actualTableName(m_updateTable));
        for (std::size_t i = 0; i < defs.size(); ++i) {
            if (!defs[i].isStored())
                continue;
            for (const ColumnInfo &c : columns)
                if (c.name.compare(defs[i].name, Qt::CaseInsensitive) == 0)
                    m_writeColumn[i] = c.name;
            if (m_writeColumn[i].isEmpty())
                defs[i].readOnly = true;
            else
                m_writeFields.push_back(static_cast<int>(i));
        }
        // What an insert that leaves a column open stores in it: nothing, the
        // row id (the table's own whole-number key) or a default of its own,
        // which the insert returns.
        const QString rowId = rowIdColumn(columns);
        m_leftOpen.assign(defs.size(), LeftOpen::Empty);
        for (const int f : m_writeFields)
            for (const ColumnInfo &c : columns)
                if (c.name == m_writeColumn[static_cast<std::size_t>(f)]) {
                    if (c.name == rowId)
                        m_leftOpen[static_cast<std::size_t>(f)] = LeftOpen::RowId;
                    else if (!c.defaultValue.isEmpty())
                        m_leftOpen[static_cast<std::size_t>(f)] = LeftOpen::Default;
                }
        QStringList returned{QStringLiteral("rowid")};
        for (const int f : m_writeFields)
            returned << values::quoteName(m_writeColumn[static_cast<std::size_t>(f)]);
        m_storedSelect = returned.join(QStringLiteral(", "));
        QStringList keys = m_keyFields;
        if (keys.isEmpty()) {
            QList<ColumnInfo> pk;
            for (const ColumnInfo &c : columns)
                if (c.primaryKey > 0)
                    pk << c;
            std::sort(pk.begin(), pk.end(), [](const ColumnInfo &a, const ColumnInfo &b) { return a.primaryKey < b.primaryKey; });
            for (const ColumnInfo &c : pk)
                keys << c.name;
        }
        if (keys.isEmpty())
            throw DatabaseError(QStringLiteral("Tabel '%1' heeft geen sleutel").arg(m_updateTable));
        for (const QString &k : keys) {
            int found = -1;
            for (std::size_t i = 0; i < defs.size(); ++i)
                if (!m_writeColumn[i].isEmpty() && m_writeColumn[i].compare(k, Qt::CaseInsensitive) == 0)
                    found = static_cast<int>(i);
            if (found < 0)
                throw DatabaseError(QStringLiteral("Sleutelveld '%1' ontbreekt in de query").arg(k));
            m_keyIndex.push_back(found);
        }
    }
}

void Query::doClose()
{
    m_result.reset();
    clearRecords();
}

bool Query::doRefresh(const Record *current, Record &out)
{
    const int position = current ? indexOf(current->rowId) : 0;
    m_result.reset();
    runSelect();
    convertRaw();
    if (!exists(0))
        return false;
    int i = std::max(position, 0);
    if (!exists(i)) {
        readCount();
        i = placeCount() - 1;
    }
    m_current = i;
    if (visible(i)) {
        copyRecord(i, out);
        return true;
    }
    const Record at = recordAt(i);
    return doNext(at, out) || doPrior(at, out);
}

void Query::checkCanModify() const
{
    if (!isUpdatable())
        throw DatabaseError(QStringLiteral("De query '%1' kan niet worden gewijzigd").arg(objectName()));
}

QStringList Query::identityWhere(const Record &record, QVariantList &binds) const
{
    // By the row id read with it. Without one the key alone may name
    // another record by now (lines renumbered): then by every column as it
    // was read.
    const QVariant rowId = record.stored.value(fieldCount());
    if (!rowId.isNull()) {
        binds << rowId;
        return {QStringLiteral("rowid = ?")};
    }
    QStringList conditions;
    for (const int f : m_writeFields)
        conditions << asRead(record, f, binds);
    return conditions;
}

QString Query::asRead(const Record &record, int f, QVariantList &binds) const
{
    binds << storedValue(record, f);
    return values::sameAsStored(values::quoteName(m_writeColumn[static_cast<std::size_t>(f)]));
}

void Query::takeReturned(const SqliteStatement &statement, Record &record, bool values) const
{
    record.stored = QVector<QVariant>(fieldCount() + 1);
    record.stored[fieldCount()] = statement.value(0);
    int c = 1;
    for (const int f : m_writeFields) {
        record.stored[f] = statement.value(c++);
        if (values)
            record.values[f] = values::fromStorage(field(f).kind(), record.stored[f]);
    }
}

bool Query::doReadStored(const Record &record, QVector<QVariant> &stored)
{
    if (!isUpdatable())
        return false;
    QVariantList binds;
    Database::CachedStatement q(connectedDatabase(), QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                                         .arg(m_storedSelect, m_quotedUpdateTable,
                                                              identityWhere(record, binds).join(QStringLiteral(" AND "))));
    q->run(binds);
    if (!q->row())
        return false;
    Record now;
    now.values = record.values;
    takeReturned(*q, now, false);
    q->reset();
    stored = std::move(now.stored);
    return true;
}

void Query::doInsert(Record &record, const std::vector<bool> &modified)
{
    readAll();
    QByteArray pattern(fieldCount(), '0');
    QVariantList binds;
    binds.reserve(fieldCount());
    for (int f = 0; f < fieldCount(); ++f) {
        if (!modified[static_cast<std::size_t>(f)] || m_writeColumn[static_cast<std::size_t>(f)].isEmpty())
            continue;
        pattern[f] = '1';
        binds << values::toStorage(field(f).kind(), record.values[f]);
    }
    auto sql = m_insertSql.find(pattern);
    if (sql == m_insertSql.end()) {
        QStringList columns;
        QStringList marks;
        for (int f = 0; f < fieldCount(); ++f) {
            if (pattern[f] != '1')
                continue;
            columns << values::quoteName(m_writeColumn[static_cast<std::size_t>(f)]);
            marks << QStringLiteral("?");
        }
        // The columns written keep the values bound (the engine compares a
        // column with a value after its own conversion); a column left open
        // with a default of its own comes back from the insert.
        QStringList returned;
        for (const int f : m_writeFields)
            if (pattern[f] != '1' && m_leftOpen[static_cast<std::size_t>(f)] == LeftOpen::Default)
                returned << values::quoteName(m_writeColumn[static_cast<std::size_t>(f)]);
        sql = m_insertSql.insert(pattern, (columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_quotedUpdateTable)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(m_quotedUpdateTable, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))))
            + (returned.isEmpty() ? QString() : QStringLiteral(" RETURNING ") + returned.join(QStringLiteral(", "))));
    }
    Database::CachedStatement q(connectedDatabase(), *sql);
    q->run(binds);
    const qint64 rowId = q->lastInsertRowId();
    // A single whole-number key left open was numbered by the table.
    if (m_keyIndex.size() == 1 && record.values[m_keyIndex.front()].isNull()
        && (field(m_keyIndex.front()).kind() == FieldKind::Integer
            || field(m_keyIndex.front()).kind() == FieldKind::SmallInt))
        record.values[m_keyIndex.front()] = rowId;
    // The new row as stored, for a change or delete of it later.
    record.stored = QVector<QVariant>(fieldCount() + 1);
    record.stored[fieldCount()] = rowId;
    int bound = 0;
    int returnedColumn = 0;
    for (const int f : m_writeFields) {
        QVariant &v = record.stored[f];
        if (pattern[f] == '1')
            v = binds[bound++];
        else if (m_leftOpen[static_cast<std::size_t>(f)] == LeftOpen::RowId)
            v = rowId;
        else if (m_leftOpen[static_cast<std::size_t>(f)] == LeftOpen::Default)
            v = q->value(returnedColumn++);
    }
    if (q->row())
        q->next();

    record.rowId = m_nextSerial++;
    Record stored = record;
    stored.key.clear();
    int at = m_appending || m_current < 0 ? placeCount() : m_current;
    at = std::clamp(at, 0, placeCount());
    insertRecord(at, stored);
    m_current = at;
}

void Query::doUpdate(const Record &old, Record &record, const std::vector<bool> &modified)
{
    readAll();
    QStringList sets;
    QVariantList binds;
    QVariantList whereBinds;
    QStringList where = identityWhere(old, whereBinds);
    for (const int f : m_writeFields) {
        if (!modified[static_cast<std::size_t>(f)])
            continue;
        sets << values::quoteName(m_writeColumn[static_cast<std::size_t>(f)]) + QStringLiteral(" = ?");
        binds << values::toStorage(field(f).kind(), record.values[f]);
        where << asRead(old, f, whereBinds);
    }
    if (sets.isEmpty())
        return;
    // The record as the file holds it after the change (another
    // workstation's changes to other fields included) comes back from the
    // update itself.
    Database::CachedStatement q(connectedDatabase(), QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4")
                                                         .arg(m_quotedUpdateTable, sets.join(QStringLiteral(", ")),
                                                              where.join(QStringLiteral(" AND ")), m_storedSelect));
    q->run(binds + whereBinds);
    if (!q->row())
        raiseConflict();
    takeReturned(*q, record, true);
    q->next();
    const int i = indexOf(old.rowId);
    if (i >= 0) {
        record.rowId = old.rowId;
        replaceRecord(i, record);
        m_current = i;
    }
}

void Query::doDelete(const Record &record)
{
    readAll();
    // Only the record as it was read, unchanged.
    QVariantList binds;
    QStringList where;
    for (const int f : m_writeFields)
        where << asRead(record, f, binds);
    if (const QVariant rowId = record.stored.value(fieldCount()); !rowId.isNull()) {
        where << QStringLiteral("rowid = ?");
        binds << rowId;
    }
    Database::CachedStatement q(connectedDatabase(), QStringLiteral("DELETE FROM %1 WHERE %2")
                                                         .arg(m_quotedUpdateTable, where.join(QStringLiteral(" AND "))));
    q->run(binds);
    if (q->changes() == 0)
        raiseConflict();
    const int i = indexOf(record.rowId);
    if (i >= 0) {
        eraseRecord(i);
        m_current = i;
    }
}

int Query::execSql()
{
    QVariantList binds;
    const QString text = boundText(binds);
    Database::CachedStatement q(connectedDatabase(), text);
    q->run(binds);
    return std::max(q->changes(), 0);
}

QStringList Query::queryPlan()
{
    QVariantList binds;
    const QString text = boundText(binds);
    SqliteStatement plan(connectedDatabase().handle(), QStringLiteral("EXPLAIN QUERY PLAN ") + text);
    QStringList steps;
    for (plan.run(binds); plan.row(); plan.next())
        steps << plan.value(3).toString();
    return steps;
}

void Query::heropen()
{
    if (!isActive())
        return;
    const int position = recordNumber();
    close();
    open();
    if (position > 1 && !setRecordNumber(position))
        last();
}

} // namespace orv::db
