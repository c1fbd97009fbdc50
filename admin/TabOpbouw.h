#pragma once
// Building blocks of the tabs that run a long job: the parameters at the
// top, the group box "Status verwerking" with its status line and progress
// bar below them and the start button centred at the foot; and letting the
// window repaint while the job runs.

#include <QString>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QProgressBar;
class QToolButton;
class QWidget;

namespace orv {

// The speed button SpdButtonStart with this caption.
QToolButton *maakStartknop(QWidget *tab, const QString &tekst);

// Stacks `parameters`, a new GroupBoxStatus (its LabelStatus empty, its
// ProgressBarStatus at 0, given back through the last three arguments) and
// `start` in the tab.
void stapelTab(QWidget *tab, QGroupBox *parameters, QAbstractButton *start, QGroupBox *&groepStatus,
               QLabel *&labelStatus, QProgressBar *&voortgang);

// Lets the window repaint (status line, progress bar) without taking the
// user's input: a click cannot start anything while a job runs.
void herteken(QWidget *widget);

} // namespace orv
