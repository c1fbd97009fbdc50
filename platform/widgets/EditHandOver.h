#pragma once
// Before an action that saves, leaves or acts on a record, the editor that
// has the focus hands its text over exactly as leaving it for another
// control does: its check runs (a refusal shows the reason, the text stays
// as typed and the focus returns to it), and then everything that leaving
// the field sets going (a form's handlers on leaving an edit, a grid's cell
// editor handing its text to the field). The buttons and short-cuts that
// start such actions take no focus themselves, so without this the edit
// would never be left.
//
// - handOverFocusedEdit(scope) moves the focus from the focused widget
//   inside scope to its window and back. It answers false when the editor
//   refused to be left (the action must not go on), and also while another
//   hand-over is under way (a message it shows does not let a second action
//   start). Nothing focused inside scope: true.
//   Before a save (HandOver::BeforeSave) the record's own check follows and
//   reports what is wrong with the field, so a form's warning on leaving it
//   keeps silent then: one refusal, one message.
// - warnsOnLeaving(event) tells a form's handler on leaving a field whether
//   this focus-out is one to check and warn on: the field left for another
//   control or handed over before an action other than a save; not the
//   window giving the focus to a message box or a menu (the focus comes
//   back, and a box opened from there would stand on the box that took it).
// - noteEditRefused() is called by an editor that refuses to be left.
// - guardTabChanges(tabs) hands over before a tab is chosen by a click,
//   its mnemonic, the mouse wheel or Ctrl+Tab / Ctrl+PageUp / Ctrl+PageDown;
//   a refusal keeps the tab.
// - handOverBeforeClick(button) hands over before a press or the short-cut
//   of a button that takes no focus; a refusal swallows the click.

class QAbstractButton;
class QEvent;
class QTabWidget;
class QWidget;

namespace orv::ui {

enum class HandOver { BeforeAction, BeforeSave };

bool handOverFocusedEdit(QWidget *scope, HandOver purpose = HandOver::BeforeAction);
bool warnsOnLeaving(const QEvent *event);
void noteEditRefused();
void guardTabChanges(QTabWidget *tabs);
void handOverBeforeClick(QAbstractButton *button);

} // namespace orv::ui
