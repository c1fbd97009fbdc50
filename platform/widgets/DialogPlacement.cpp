#include "platform/widgets/DialogPlacement.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace orv::ui {

namespace {

QMargins frameOf(const QWidget &w)
{
    const QRect outer = w.frameGeometry();
    const QRect inner = w.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QWidget *ownerOf(const QWidget &dialog)
{
    if (QWidget *parent = dialog.parentWidget())
        return parent->window();
    QWidget *active = QApplication::activeWindow();
    if (active && active != &dialog && active->isVisible())
        return active;
    // No window is active (the one that was has just closed a dialog): the
    // program's one visible main window, when there is one.
    QWidget *main = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == &dialog || !w->isVisible() || w->windowType() != Qt::Window)
            continue;
        if (main)
            return nullptr;
        main = w;
    }
    return main;
}

// A dialog without a parent stays in front of the window it belongs to.
void keepInFront(QWidget &dialog, const QWidget *owner)
{
    if (owner && !dialog.parentWidget() && dialog.windowHandle() && owner->windowHandle()
        && !dialog.windowHandle()->transientParent())
        dialog.windowHandle()->setTransientParent(owner->windowHandle());
}

} // namespace

void DialogPlacement::install()
{
    static QPointer<DialogPlacement> installed;
    if (installed || !qApp)
        return;
    installed = new DialogPlacement(qApp);
    qApp->installEventFilter(installed);
}

void DialogPlacement::place(QWidget &dialog)
{
    if (dialog.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    QWidget *owner = ownerOf(dialog);
    keepInFront(dialog, owner);

    QScreen *screen = owner && owner->isVisible() ? owner->screen() : dialog.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    QMargins frame = frameOf(dialog);
    if (frame.isNull() && owner)
        frame = frameOf(*owner);

    // The size the dialog's layout gives it before it shows.
    if (QLayout *layout = dialog.layout())
        layout->activate();
    const QSize most = room.size().shrunkBy(frame);
    if (dialog.width() > most.width() || dialog.height() > most.height())
        dialog.resize(dialog.size().boundedTo(most));
    const QSize outer = dialog.size().grownBy(frame);

    const QPoint centre = owner && owner->isVisible() ? owner->frameGeometry().center() : room.center();
    QPoint topLeft(centre.x() - outer.width() / 2, centre.y() - outer.height() / 2);
    // Inside the room; where the dialog is larger than it, its top left
    // corner (the title bar) shows.
    topLeft.setX(std::max(room.left(), std::min(topLeft.x(), room.right() + 1 - outer.width())));
    topLeft.setY(std::max(room.top(), std::min(topLeft.y(), room.bottom() + 1 - outer.height())));
    // A window's position is that of its frame.
    dialog.move(topLeft);
}

bool DialogPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && dialog->isWindow()) {
            if (qobject_cast<QMessageBox *>(dialog)) {
                // Only kept in front of its window; Qt centres it once it
                // knows its size.
                keepInFront(*dialog, ownerOf(*dialog));
            } else {
                place(*dialog);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orv::ui
