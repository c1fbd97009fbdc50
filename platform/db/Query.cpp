#include "platform/db/Query.h"

#include <sqlite3.h>

#include <QSqlRecord>
#include <QSqlResult>

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"
#include "platform/db/Values.h"

Q_DECLARE_OPAQUE_POINTER(sqlite3_stmt *)

namespace orv::db {

namespace {

// The declared type of a result column, when it comes straight from a table column.
QString declaredType(const QSqlQuery &query, int column)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return {};
    auto *stmt = *static_cast<sqlite3_stmt *const *>(handle.constData());
    if (!stmt)
        return {};
    const char *type = sqlite3_column_decltype(stmt, column);
    return type ? QString::fromUtf8(type) : QString();
}

} // namespace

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

void Query::runSelect(QSqlQuery &query)
{
    if (!database() || !database()->isConnected())
        throw DatabaseError(QStringLiteral("Er is geen database geopend"));
    QVariantList binds;
    const QString text = sqltext::bindNamed(sqlText(), [this](const QString &name) {
        const auto it = m_params.find(name.toLower());
        return it == m_params.end() ? QVariant() : it->second.value();
    }, binds);
    query = QSqlQuery(database()->connection());
    query.setForwardOnly(true);
    execPrepared(query, text, binds);
}

void Query::readRaw(QSqlQuery &query)
{
    const QSqlRecord rec = query.record();
    m_rawColumns.clear();
    for (int c = 0; c < rec.count(); ++c)
        m_rawColumns << rec.fieldName(c);
    m_rawRows.clear();
    while (nextRow(query)) {
        QVector<QVariant> row(rec.count());
        for (int c = 0; c < rec.count(); ++c)
            row[c] = query.value(c);
        m_rawRows.push_back(std::move(row));
    }
    query.finish();
}

void Query::convertRaw()
{
    clearRecords();
    std::vector<int> columnOf(static_cast<std::size_t>(fieldCount()), -1);
    for (int f = 0; f < fieldCount(); ++f) {
        if (!field(f).isStored())
            continue;
        for (int c = 0; c < m_rawColumns.size(); ++c)
            if (m_rawColumns[c].compare(field(f).name(), Qt::CaseInsensitive) == 0) {
                columnOf[static_cast<std::size_t>(f)] = c;
                break;
            }
    }
    for (const auto &row : m_rawRows) {
        QVector<QVariant> values(fieldCount());
        for (int f = 0; f < fieldCount(); ++f) {
            const int c = columnOf[static_cast<std::size_t>(f)];
            if (c >= 0)
                values[f] = values::fromStorage(field(f).kind(), row[c]);
            else if (field(f).kind() == FieldKind::Boolean && field(f).isStored())
                values[f] = false;
        }
        addRecord(std::move(values));
    }
    m_rawRows.clear();
}

void Query::doFieldsReady()
{
    convertRaw();
}

void Query::doOpen(std::vector<FieldDef> &defs)
{
    QSqlQuery query;
    runSelect(query);
    if (!query.isSelect())
        throw DatabaseError(QStringLiteral("De query levert geen records op"));
    const QSqlRecord rec = query.record();
    std::vector<QString> types;
    for (int c = 0; c < rec.count(); ++c)
        types.push_back(declaredType(query, c));
    readRaw(query);

    if (defs.empty()) {
        // No declarations: the result columns, typed from their table columns
        // or, for expressions, from the first value that is not null.
        for (int c = 0; c < rec.count(); ++c) {
            FieldDef d;
            d.name = rec.fieldName(c);
            const QString &type = types[static_cast<std::size_t>(c)];
            if (!type.isEmpty()) {
                d.kind = values::kindFromDeclaredType(type, d.size);
            } else {
                d.kind = FieldKind::Text;
                d.size = 255;
                for (const auto &row : m_rawRows) {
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
        for (const FieldDef &d : defs)
            if (d.isStored() && rec.indexOf(d.name) < 0)
                throw DatabaseError(QStringLiteral("Veld '%1' niet gevonden").arg(d.name));
    }

    m_writeColumn.assign(defs.size(), QString());
    m_keyIndex.clear();
    if (isUpdatable()) {
        const QList<ColumnInfo> columns = database()->columns(m_updateTable);
        if (columns.isEmpty())
            throw DatabaseError(QStringLiteral("Tabel '%1' niet gevonden").arg(m_updateTable));
        for (std::size_t i = 0; i < defs.size(); ++i) {
            if (!defs[i].isStored())
                continue;
            for (const ColumnInfo &c : columns)
                if (c.name.compare(defs[i].name, Qt::CaseInsensitive) == 0)
                    m_writeColumn[i] = c.name;
            if (m_writeColumn[i].isEmpty())
                defs[i].readOnly = true;
        }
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
    clearRecords();
}

bool Query::doRefresh(const Record *current, Record &out)
{
    const int position = current ? indexOf(current->rowId) : 0;
    QSqlQuery query;
    runSelect(query);
    readRaw(query);
    convertRaw();
    if (m_records.empty())
        return false;
    const int i = std::clamp(position, 0, static_cast<int>(m_records.size()) - 1);
    m_current = i;
    if (visible(i)) {
        out = m_records[static_cast<std::size_t>(i)];
        return true;
    }
    const Record &at = m_records[static_cast<std::size_t>(i)];
    return doNext(at, out) || doPrior(at, out);
}

void Query::checkCanModify() const
{
    if (!isUpdatable())
        throw DatabaseError(QStringLiteral("De query '%1' kan niet worden gewijzigd").arg(objectName()));
}

QString Query::keyWhere(const Record &record, QVariantList &binds) const
{
    QStringList conditions;
    for (const int f : m_keyIndex) {
        const QVariant &v = record.values.value(f);
        if (v.isNull()) {
            conditions << values::quoteName(m_writeColumn[static_cast<std::size_t>(f)]) + QStringLiteral(" IS NULL");
        } else {
            conditions << values::quoteName(m_writeColumn[static_cast<std::size_t>(f)]) + QStringLiteral(" = ?");
            binds << values::toStorage(field(f).kind(), v);
        }
    }
    return conditions.join(QStringLiteral(" AND "));
}

void Query::doInsert(Record &record, const std::vector<bool> &modified)
{
    QStringList columns;
    QStringList marks;
    QVariantList binds;
    for (int f = 0; f < fieldCount(); ++f) {
        if (!modified[static_cast<std::size_t>(f)] || m_writeColumn[static_cast<std::size_t>(f)].isEmpty())
            continue;
        columns << values::quoteName(m_writeColumn[static_cast<std::size_t>(f)]);
        marks << QStringLiteral("?");
        binds << values::toStorage(field(f).kind(), record.values[f]);
    }
    const QString table = values::quoteName(database()->actualTableName(m_updateTable));
    const QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    QSqlQuery q(database()->connection());
    execPrepared(q, sql, binds);
    // A single whole-number key left open was numbered by the table.
    if (m_keyIndex.size() == 1 && record.values[m_keyIndex.front()].isNull()
        && (field(m_keyIndex.front()).kind() == FieldKind::Integer
            || field(m_keyIndex.front()).kind() == FieldKind::SmallInt))
        record.values[m_keyIndex.front()] = q.lastInsertId().toLongLong();

    record.rowId = m_nextSerial++;
    Record stored = record;
    stored.key.clear();
    int at = m_appending || m_current < 0 ? static_cast<int>(m_records.size()) : m_current;
    at = std::clamp(at, 0, static_cast<int>(m_records.size()));
    m_records.insert(m_records.begin() + at, stored);
    m_current = at;
}

void Query::doUpdate(const Record &old, Record &record, const std::vector<bool> &modified)
{
    QStringList sets;
    QVariantList binds;
    for (int f = 0; f < fieldCount(); ++f) {
        if (!modified[static_cast<std::size_t>(f)] || m_writeColumn[static_cast<std::size_t>(f)].isEmpty())
            continue;
        sets << values::quoteName(m_writeColumn[static_cast<std::size_t>(f)]) + QStringLiteral(" = ?");
        binds << values::toStorage(field(f).kind(), record.values[f]);
    }
    if (sets.isEmpty())
        return;
    const QString where = keyWhere(old, binds);
    QSqlQuery q(database()->connection());
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(values::quoteName(database()->actualTableName(m_updateTable)),
                                 sets.join(QStringLiteral(", ")), where);
    execPrepared(q, sql, binds);
    if (q.numRowsAffected() == 0)
        throw DatabaseError(QStringLiteral("Het record is inmiddels verwijderd"));
    const int i = indexOf(old.rowId);
    if (i >= 0) {
        record.rowId = old.rowId;
        m_records[static_cast<std::size_t>(i)] = record;
        m_current = i;
    }
}

void Query::doDelete(const Record &record)
{
    QVariantList binds;
    const QString where = keyWhere(record, binds);
    QSqlQuery q(database()->connection());
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2")
                            .arg(values::quoteName(database()->actualTableName(m_updateTable)), where);
    execPrepared(q, sql, binds);
    const int i = indexOf(record.rowId);
    if (i >= 0) {
        m_records.erase(m_records.begin() + i);
        m_current = i;
    }
}

int Query::execSql()
{
    QSqlQuery query;
    runSelect(query);
    const int affected = query.numRowsAffected();
    return affected < 0 ? 0 : affected;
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
