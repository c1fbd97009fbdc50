#include "platform/widgets/TextWidth.h"

#include <QLineEdit>

namespace orv::ui {

int lineEditWidthFor(const QLineEdit *edit, const QString &text)
{
    // The edit's own size hint is seventeen 'x' wide plus what lies around
    // them; that rest is what any text needs beside its own width.
    const QFontMetrics metrics = edit->fontMetrics();
    const int around = edit->QLineEdit::sizeHint().width() - metrics.horizontalAdvance(QLatin1Char('x')) * 17;
    return metrics.horizontalAdvance(text) + around + 1;
}

} // namespace orv::ui
