/*
 * Binds a line edit to a field through its binding member.
 */
#include "platform/widgets/DBEdit.h"

namespace orv::ui {

DBEdit::DBEdit(QWidget *parent)
    : QLineEdit(parent)
    , DataControl(new FieldLink(this))
    , m_binding(this, link())
{
}

} // namespace orv::ui
