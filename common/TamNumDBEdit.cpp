/*
 * Sends each key press through the shared number-key translation first.
 */
#include "common/TamNumDBEdit.h"

#include <memory>

#include <QKeyEvent>

#include "platform/widgets/NumEdit.h"

namespace orv {

TTamNumDBEdit::TTamNumDBEdit(QWidget *parent)
    : ui::DBEdit(parent)
{
}

void TTamNumDBEdit::keyPressEvent(QKeyEvent *event)
{
    std::unique_ptr<QKeyEvent> replacement;
    QKeyEvent *key = ui::numberKey(this, event, replacement);
    ui::DBEdit::keyPressEvent(key);
    // The handled event may be a replacement, so its acceptance is copied back to the event Qt
    // delivered.
    event->setAccepted(key->isAccepted());
}

} // namespace orv
