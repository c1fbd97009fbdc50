/*
 * Hands the focused editor's text over before an action by moving the focus to its window and
 * back, and guards tab widgets and no-focus buttons with event filters that run that hand-over
 * before a tab changes or a click lands. Three file-level flags are shared: a refusal count that
 * editors raise through noteEditRefused, a flag that a hand-over is running, and whether it comes
 * before a save. The running flag blocks nested hand-overs, and warnsOnLeaving reads both flags. A
 * guard is parented to the widget it watches, so it is deleted with it.
 */
#include "platform/widgets/EditHandOver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>

namespace orv::ui {

namespace {

// Never reset: a hand-over takes a snapshot of it, and any rise during the focus move counts as a
// refusal.
int g_refusals = 0;        // refusals noted so far
// True only inside handOverFocusedEdit and restored on its exit; a hand-over started meanwhile,
// from an event a message box lets through, answers false.
bool g_handingOver = false;
// Read only by warnsOnLeaving, and only together with g_handingOver.
bool g_beforeSave = false;   // the hand-over under way comes before a save

// Where the focus goes back to when the editor itself is gone or hidden by
// being left (a grid's cell editor closes): the nearest ancestor that takes
// the focus.
QWidget *focusHome(QWidget *editor)
{
    // Stops below the window, so a window itself is never returned; null when no ancestor under
    // the window takes the focus.
    for (QWidget *w = editor->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (w->focusPolicy() != Qt::NoFocus)
            return w;
    return nullptr;
}

bool mayTakeFocus(const QWidget *w)
{
    // A QPointer whose widget was deleted during the hand-over converts to null here and yields
    // false.
    return w && w->isVisible() && w->isEnabled();
}

// Hands over before a tab of a tab widget is chosen by the user.
class TabGuard : public QObject {
public:
    // Filters both the tab widget, for its Ctrl key combinations, and the bar, for mouse, wheel
    // and shortcut events.
    TabGuard(QTabWidget *tabs, QTabBar *bar)
        : QObject(tabs), m_tabs(tabs), m_bar(bar)
    {
        tabs->installEventFilter(this);
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The hand-over runs only for events that would change the tab; on a refusal the event is
        // accepted and consumed, so the bar never sees it and the current tab stays.
        if (changesTab(watched, event) && !handOverFocusedEdit(m_tabs->window())) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // On the bar, shortcut and wheel events always count, whichever tab they would pick. On the
    // tab widget only Ctrl with Tab, Backtab, PageUp or PageDown counts.
    bool changesTab(QObject *watched, QEvent *event) const
    {
        if (watched == m_bar) {
            switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: {
                const auto *mouse = static_cast<QMouseEvent *>(event);
                const int index = m_bar->tabAt(mouse->position().toPoint());
                // A left press on tab 2 while tab 2 is current gives false, so clicking the
                // current tab never hands over; a press beside any tab gives index -1 and false as
                // well.
                return mouse->button() == Qt::LeftButton && index >= 0 && index != m_bar->currentIndex();
            }
            case QEvent::Shortcut:
            case QEvent::Wheel:
                return true;
            default:
                return false;
            }
        }
        if (watched == m_tabs && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!(key->modifiers() & Qt::ControlModifier))
                return false;
            switch (key->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                return true;
            default:
                return false;
            }
        }
        return false;
    }

    QTabWidget *m_tabs;
    QTabBar *m_bar;
};

// Hands over before a button that takes no focus is pressed.
class ClickGuard : public QObject {
public:
    explicit ClickGuard(QAbstractButton *button) : QObject(button), m_button(button)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A disabled button is passed through untouched; the hand-over runs only for a left press,
        // a left double click or the button's shortcut.
        if (watched == m_button && m_button->isEnabled() && pressed(event)
            && !handOverFocusedEdit(m_button->window())) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool pressed(QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        case QEvent::Shortcut:
            return true;
        default:
            return false;
        }
    }

    QAbstractButton *m_button;
};

} // namespace

void noteEditRefused()
{
    ++g_refusals;
}

bool warnsOnLeaving(const QEvent *event)
{
    if (!event || event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    // The window losing activation or a popup or menu taking the focus is no real leave; the focus
    // comes back, so there is no warning.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // A focus-out caused by a hand-over before a save stays silent, since the record's check
    // follows; ordinary leaves and hand-overs before other actions warn.
    return !(g_handingOver && g_beforeSave);
}

bool handOverFocusedEdit(QWidget *scope, HandOver purpose)
{
    QWidget *focused = QApplication::focusWidget();
    // Nothing to hand over: no focus widget, a window itself focused, or the focus outside scope.
    // The answer is true, so the action goes on.
    if (!scope || !focused || focused->isWindow() || (focused != scope && !scope->isAncestorOf(focused)))
        return true;
    // A nested call, for instance from a message shown by the editor's check, refuses so that no
    // second action starts.
    if (g_handingOver)
        return false;
    // Both flags return to their earlier values on every return path.
    const QScopedValueRollback busy(g_handingOver, true);
    const QScopedValueRollback save(g_beforeSave, purpose == HandOver::BeforeSave);
    const int refusals = g_refusals;
    // Guarded pointers, because the focus-out handlers may delete the editor or its ancestors, as
    // when a grid closes its cell editor.
    QPointer<QWidget> editor(focused);
    QPointer<QWidget> home(focusHome(focused));
    // Leaving for the window itself: the same focus-out as leaving for
    // another control, without entering one (whose own handlers would run).
    focused->window()->setFocus(Qt::OtherFocusReason);
    // A refusal is either noted through noteEditRefused during the move, or shown by the editor
    // still holding the focus.
    const bool refused = g_refusals != refusals || (editor && editor->hasFocus());
    // The focus goes back to the editor after a successful hand-over too. If the editor is gone or
    // hidden, it goes to the nearest focusable ancestor. If neither can take it, it stays on the
    // window.
    if (mayTakeFocus(editor))
        editor->setFocus(Qt::OtherFocusReason);
    else if (mayTakeFocus(home))
        home->setFocus(Qt::OtherFocusReason);
    return !refused;
}

void guardTabChanges(QTabWidget *tabs)
{
    new TabGuard(tabs, tabs->tabBar());
}

void handOverBeforeClick(QAbstractButton *button)
{
    new ClickGuard(button);
}

} // namespace orv::ui
