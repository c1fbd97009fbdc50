#pragma once
// A named parameter of a query (":ParFactuur" in the SQL text). Its value is
// always bound, never pasted into the text; a parameter left unset binds null.

#include <cstdint>

#include <QString>
#include <QVariant>

#include "platform/core/DateTime.h"
#include "platform/core/Money.h"

namespace orv::db {

class Param {
public:
    explicit Param(QString name = {}) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }
    bool isNull() const { return m_value.isNull(); }
    QVariant value() const { return m_value; }   // as bound (dates as text)

    void setValue(const QVariant &value);          // QDate/QDateTime/orv::DateTime/orv::Money accepted
    void setAsString(const QString &value) { m_value = value; }
    void setAsInteger(qint64 value) { m_value = qlonglong(value); }
    void setAsFloat(double value) { m_value = value; }
    void setAsMoney(Money value) { m_value = value.toDouble(); }
    void setAsBoolean(bool value) { m_value = qlonglong(value ? 1 : 0); }
    void setAsDateTime(DateTime value);
    void clear() { m_value = QVariant(); }

private:
    QString m_name;
    QVariant m_value;
};

} // namespace orv::db
