#pragma once
// Makes an input control editable or read-only, with the matching colour:
// the window colour when editable, the button-face colour when not. A plain
// check box is enabled or disabled instead; a data-aware check box turns
// read-only without a change of colour. Controls of other kinds are left alone.

class QWidget;

namespace orv {

void ZetInvoerbaar(QWidget *control, bool invoerbaar);

} // namespace orv
