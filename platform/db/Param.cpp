/*
 * Stores values in bound form; dates become ISO text from their day count.
 */
#include "platform/db/Param.h"

#include "platform/db/Values.h"

namespace orv::db {

void Param::setValue(const QVariant &value)
{
    m_value = values::toBindable(value);
}

void Param::setAsDateTime(DateTime value)
{
    m_value = values::isoFromDays(value.days());
}

} // namespace orv::db
