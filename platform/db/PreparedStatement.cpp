/*
 * Prepares a statement once, recording each ':Name' placeholder in order, then binds values to
 * those positions on every execute. Names match exactly first, then without regard to case.
 * scalar() runs the statement, reads the first column of the first row and finishes the statement.
 */
#include "platform/db/PreparedStatement.h"

#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"
#include "platform/db/Values.h"

namespace orv::db {

PreparedStatement::PreparedStatement(Database &database, const QString &sql) : m_query(database.connection())
{
    QVariantList unused;
    // bindNamed runs here only to collect names: the callback records each placeholder and returns
    // no value, so the bind list is thrown away.
    m_sql = sqltext::bindNamed(sql, [this](const QString &name) {
        m_names << name;
        return QVariant();
    }, unused);
    if (!m_query.prepare(m_sql))
        throw engineError(m_query);
}

int PreparedStatement::execute(const QVariantHash &params)
{
    // Ends any SELECT still being read before new values are bound.
    m_query.finish();
    for (int i = 0; i < m_names.size(); ++i) {
        const QString &name = m_names[i];
        auto it = params.constFind(name);
        if (it == params.cend()) {
            for (it = params.cbegin(); it != params.cend(); ++it)
                if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                    break;
            if (it == params.cend())
                throw DatabaseError(QStringLiteral("Parameter '%1' heeft geen waarde").arg(name));
        }
        m_query.bindValue(i, values::toBindable(it.value()));
    }
    if (!m_query.exec())
        throw engineError(m_query);
    const int affected = m_query.numRowsAffected();
    // The driver reports -1 when the count is unknown; that reads as 0.
    return affected < 0 ? 0 : affected;
}

bool PreparedStatement::next()
{
    return nextRow(m_query);
}

QVariant PreparedStatement::scalar(const QVariantHash &params)
{
    execute(params);
    QVariant v = next() ? value(0) : QVariant();
    finish();
    return v;
}

} // namespace orv::db
