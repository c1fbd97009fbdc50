#include "platform/db/Errors.h"

namespace orv::db {

Error::Error(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

QString FieldError::className() const
{
    return m_kind == Kind::Range ? QStringLiteral("ERangeError") : QStringLiteral("EConvertError");
}

} // namespace orv::db
