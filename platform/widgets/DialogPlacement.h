#pragma once
// Every dialog opens over the window it belongs to and inside the screen,
// title bar included:
// - its owner is its parent's window; a dialog without a parent belongs to
//   the active window, else to the one visible main window (it is then kept
//   in front of it), and is centred on the screen when there is neither;
// - a dialog larger than the screen's free area is made to fit it (as far
//   as its minimum size allows; the title bar stays on the screen);
// - it is centred over its owner, then moved as little as needed to lie
//   inside the owner's screen.
// The frame the window system puts around a dialog is taken from the dialog
// itself once it has been shown, else from its owner.
//
// install() places every dialog as it is shown, whichever way it is run; a
// message box (which sizes itself only as it shows) is left to Qt's own
// centring, which does the same for it.

#include <QObject>

class QWidget;

namespace orv::ui {

class DialogPlacement : public QObject {
    Q_OBJECT
public:
    // Places every dialog of the application from now on; once is enough,
    // a later call does nothing.
    static void install();
    // Sizes and places one dialog as described above.
    static void place(QWidget &dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace orv::ui
