/*
 * Binds a button edit to a field; setTextByUser asks the link for a change first and then commits
 * the new text through the binding.
 */
#include "platform/widgets/DBButtonEdit.h"

namespace orv::ui {

DBButtonEdit::DBButtonEdit(QWidget *parent, int buttonCount)
    : ButtonEdit(parent, buttonCount)
    , DataControl(new FieldLink(this))
    , m_binding(this, link())
{
}

bool DBButtonEdit::setTextByUser(const QString &text)
{
    if (!link()->beginChange())
        return false;
    setText(text);
    return m_binding.commitText();
}

} // namespace orv::ui
