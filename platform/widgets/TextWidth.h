#pragma once
// The width a single-line edit needs to show a text whole: the text in the
// edit's font and what the edit keeps around it (frame, margins, the
// buttons inside its edge).

#include <QString>

class QLineEdit;

namespace orv::ui {

int lineEditWidthFor(const QLineEdit *edit, const QString &text);

} // namespace orv::ui
