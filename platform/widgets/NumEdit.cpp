#include "platform/widgets/NumEdit.h"

#include <memory>

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "platform/core/Format.h"
#include "platform/widgets/TextWidth.h"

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

void groupingBeforeComma(QLineEdit *edit, const QKeyEvent *event)
{
    if (!edit || fmt::DecimalSeparator != u',' || event->text() != QString(fmt::DecimalSeparator))
        return;
    const int cursor = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QString text = edit->text();
    QString before = text.left(cursor);
    if (!before.contains(fmt::DecimalSeparator))
        return;
    before.replace(fmt::DecimalSeparator, fmt::ThousandSeparator);
    const int end = edit->hasSelectedText() ? edit->selectionEnd() : cursor;
    edit->setText(before + text.mid(cursor));
    edit->setSelection(cursor, end - cursor);   // what was selected is typed over as before
    if (end == cursor)
        edit->setCursorPosition(cursor);
}

NumEdit::NumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    m_validator = new QRegularExpressionValidator(this);
    setValidator(m_validator);
    setAmount(false);
    setAlignment(Qt::AlignRight);
}

void NumEdit::setAmount(bool amount)
{
    m_amount = amount;
    const QString pattern = amount ? QStringLiteral("-?[0-9]*(,([0-9]*|-{1,2}))?") : QStringLiteral("-?[0-9]*(,[0-9]*)?");
    m_validator->setRegularExpression(QRegularExpression(pattern));
}

QSize NumEdit::minimumSizeHint() const
{
    const QSize base = QLineEdit::minimumSizeHint();
    if (maxLength() <= 0 || maxLength() > 30)
        return base;
    return {std::max(base.width(), lineEditWidthFor(this, QString(maxLength(), QLatin1Char('9')))), base.height()};
}

void NumEdit::keyPressEvent(QKeyEvent *event)
{
    std::unique_ptr<QKeyEvent> replacement;
    QKeyEvent *key = decimalCommaKey(event, replacement);
    QLineEdit::keyPressEvent(key);
    event->setAccepted(key->isAccepted());
}

} // namespace orv::ui
