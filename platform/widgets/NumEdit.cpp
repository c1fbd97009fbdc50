#include "platform/widgets/NumEdit.h"

#include <memory>

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/core/Format.h"
#include "platform/widgets/NumberValidator.h"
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

QKeyEvent *numberKey(QLineEdit *edit, QKeyEvent *event, std::unique_ptr<QKeyEvent> &replacement)
{
    groupingBeforeComma(edit, event);
    return decimalCommaKey(event, replacement);
}

NumEdit::NumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    m_validator = new NumberValidator(this);
    setValidator(m_validator);
    setAmount(false);
    setAlignment(Qt::AlignRight);
}

void NumEdit::setAmount(bool amount)
{
    m_amount = amount;
    m_validator->setAmount(amount);
}

std::optional<Money> NumEdit::money() const
{
    return fmt::parseMoney(text(), m_amount ? fmt::Notation::Amount : fmt::Notation::Plain);
}

std::optional<std::int64_t> NumEdit::fixed(int decimals) const
{
    return fmt::parseFixed(text(), decimals, m_amount ? fmt::Notation::Amount : fmt::Notation::Plain);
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
    QKeyEvent *key = numberKey(this, event, replacement);
    QLineEdit::keyPressEvent(key);
    event->setAccepted(key->isAccepted());
}

} // namespace orv::ui
