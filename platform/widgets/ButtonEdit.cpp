/*
 * Turns the line edit's trailing actions into one or two buttons that report their index through
 * buttonClicked, and lets an optional key hook take keys before the edit sees them.
 */
#include "platform/widgets/ButtonEdit.h"

#include <QAction>
#include <QKeyEvent>
#include <QStyle>

namespace orv::ui {

ButtonEdit::ButtonEdit(QWidget *parent, int buttonCount)
    : QLineEdit(parent)
{
    const QStyle::StandardPixmap icons[] = {QStyle::SP_ArrowDown, QStyle::SP_FileDialogContentsView};
    // The count is clamped to 1..2 to match the two icons, so 0 gives one button and 5 gives two.
    for (int i = 0; i < qBound(1, buttonCount, 2); ++i) {
        QAction *action = addAction(style()->standardIcon(icons[i]), QLineEdit::TrailingPosition);
        action->setObjectName(QStringLiteral("button%1").arg(i));
        connect(action, &QAction::triggered, this, [this, i] { emit buttonClicked(i); });
        m_buttons << action;
    }
}

void ButtonEdit::clickButton(int index)
{
    // An index with no button yields nullptr, so nothing is triggered.
    if (QAction *action = m_buttons.value(index))
        action->trigger();
}

void ButtonEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_keyHook && m_keyHook(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace orv::ui
