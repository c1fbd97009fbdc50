#include "platform/widgets/NumEdit.h"

#include <memory>

#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include "platform/core/Format.h"

namespace orv::ui {

QKeyEvent *decimalCommaKey(QKeyEvent *event, std::unique_ptr<QKeyEvent> &replacement)
{
    if (fmt::DecimalSeparator != u',' || event->text() != QStringLiteral("."))
        return event;
    replacement = std::make_unique<QKeyEvent>(event->type(), Qt::Key_Comma, event->modifiers(),
                                              QString(fmt::DecimalSeparator), event->isAutoRepeat(),
                                              ushort(event->count()));
    return replacement.get();
}

NumEdit::NumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*(,[0-9]*)?")), this));
    setAlignment(Qt::AlignRight);
}

void NumEdit::keyPressEvent(QKeyEvent *event)
{
    std::unique_ptr<QKeyEvent> replacement;
    QKeyEvent *key = decimalCommaKey(event, replacement);
    QLineEdit::keyPressEvent(key);
    event->setAccepted(key->isAccepted());
}

} // namespace orv::ui
