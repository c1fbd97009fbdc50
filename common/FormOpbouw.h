#pragma once
// Building blocks shared by the forms: the status bar at the foot and the
// stack of panels that fills a form.

#include <initializer_list>

class QStatusBar;
class QVBoxLayout;
class QWidget;

namespace orv::formopbouw {

// The form's status bar, named "StatusBar", without a size grip.
QStatusBar *maakStatusBar(QWidget *form);

// The panels stacked from top to bottom over the whole form, without margins
// or spacing; `rekbaar` takes all spare height.
QVBoxLayout *stapelPanelen(QWidget *form, std::initializer_list<QWidget *> panelen, QWidget *rekbaar);

} // namespace orv::formopbouw
