/*
 * Keeps a spin box and its field in step. load sets the range, then the field's value, with
 * m_loading on so that the valueChanged this causes is not written back. A user change starts the
 * edit and writes the value; when the start is refused, the field's value is loaded again.
 */
#include "platform/widgets/DBSpinEdit.h"

#include <limits>

#include <QScopedValueRollback>

#include "platform/db/Field.h"

namespace orv::ui {

DBSpinEdit::DBSpinEdit(QWidget *parent)
    : QSpinBox(parent)
    , DataControl(new FieldLink(this))
{
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    connect(link(), &FieldLink::reload, this, &DBSpinEdit::load);
    connect(this, &QSpinBox::valueChanged, this, &DBSpinEdit::changed);
}

void DBSpinEdit::setValueRange(int minimum, int maximum)
{
    m_ownRange = std::pair(minimum, maximum);
    load();
}

void DBSpinEdit::load()
{
    QScopedValueRollback<bool> loading(m_loading, true);
    db::Field *field = link()->field();
    if (m_ownRange) {
        setRange(m_ownRange->first, m_ownRange->second);
    } else if (field) {
        const auto &def = field->def();
        // A maximum alone makes 0 the lower bound: with only 99 set, the range is 0 to 99; with
        // neither bound set, it is the whole int range.
        const double low = def.minValue.value_or(def.maxValue ? 0.0 : double(std::numeric_limits<int>::min()));
        const double high = def.maxValue.value_or(double(std::numeric_limits<int>::max()));
        setRange(int(low), int(high));
    }
    setValue(field ? int(field->asInteger()) : 0);
}

void DBSpinEdit::changed(int value)
{
    if (m_loading)
        return;
    if (!link()->beginChange()) {
        load();
        return;
    }
    link()->writeValue(qlonglong(value));
}

} // namespace orv::ui
