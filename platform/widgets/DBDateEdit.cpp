/*
 * Binds a date edit to a field: a calendar pick is accepted only when the link allows a change,
 * and the picked date is then committed as text.
 */
#include "platform/widgets/DBDateEdit.h"

namespace orv::ui {

DBDateEdit::DBDateEdit(QWidget *parent)
    : DateEdit(parent)
    , DataControl(new FieldLink(this))
    , m_binding(this, link())
{
    connect(this, &DateEdit::datePicked, this, [this] { m_binding.commitText(); });
}

bool DBDateEdit::acceptPick()
{
    return link()->beginChange();
}

} // namespace orv::ui
