#include "platform/widgets/DataControl.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QLineEdit>

#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/EditHandOver.h"
#include "platform/widgets/TextWidth.h"

namespace orv::ui {

namespace {

// The widest text a number field shows through a mask: its range when it
// has one, else eight whole digits.
QString widestText(const db::Field &field, const QString &mask)
{
    const db::FieldDef &def = field.def();
    if (def.maxValue) {
        const double largest = std::max(std::abs(*def.maxValue), std::abs(def.minValue.value_or(0.0)));
        const double value = def.minValue.value_or(0.0) < 0 ? -largest : largest;
        return mask.isEmpty() ? QString::number(value, 'f', field.kind() == db::FieldKind::Float ? 2 : 0)
                              : fmt::formatFloat(mask, value);
    }
    return fmt::widestNumberText(mask, 8);
}

} // namespace

LineEditBinding::LineEditBinding(QLineEdit *edit, FieldLink *link)
    : m_edit(edit)
    , m_link(link)
{
    edit->installEventFilter(this);
    connect(link, &FieldLink::reload, this, &LineEditBinding::load);
    connect(edit, &QLineEdit::textEdited, this, &LineEditBinding::edited);
    load();
}

LineEditBinding::~LineEditBinding()
{
    m_edit->removeEventFilter(this);
}

void LineEditBinding::load()
{
    m_typing = false;
    db::Field *field = m_link->field();
    if (field) {
        // A text field limits the length; the length of a number's text is
        // the edit's own (a key edit may allow six digits).
        if (field->kind() == db::FieldKind::Text)
            m_edit->setMaxLength(field->size());
        m_edit->setAlignment(field->isNumeric() ? Qt::AlignRight | Qt::AlignVCenter
                                                : Qt::AlignLeft | Qt::AlignVCenter);
        // A number's edit shows the widest value its formats give whole.
        if (field->isNumeric()) {
            const int width = std::max(lineEditWidthFor(m_edit, widestText(*field, field->def().displayFormat)),
                                       lineEditWidthFor(m_edit, widestText(*field, field->def().editFormat)));
            if (m_edit->minimumWidth() < width)
                m_edit->setMinimumWidth(width);
        }
    }
    const QString text = m_edit->hasFocus() ? m_link->editText() : m_link->displayText();
    if (text != m_edit->text())
        m_edit->setText(text);
    // Not being typed in, a value longer than the edit shows its beginning
    // (setting the text or the length puts the cursor at the end).
    if (!m_edit->hasFocus())
        m_edit->setCursorPosition(0);
}

bool LineEditBinding::commitText()
{
    if (!m_link->beginChange()) {
        load();
        return false;
    }
    m_link->writeText(m_edit->text());
    return true;
}

bool LineEditBinding::refused() const
{
    const db::Field *field = m_link->field();
    return field && m_edit->text() != m_link->editText() && !field->textError(m_edit->text()).isEmpty();
}

void LineEditBinding::edited(const QString &text)
{
    // Any typing starts the change, whether or not the text is a value for
    // the field yet: the record is being edited from the first key on, so
    // saving or leaving it hands the text over (and shows a refusal). A
    // change that is not allowed is undone.
    db::Field *field = m_link->field();
    if (!field || !m_link->beginChange()) {
        load();
        return;
    }
    if (!m_typing) {
        m_before = field->value();
        m_typing = true;
    }
    if (!field->textError(text).isEmpty()) {
        // Not a value for the field (yet): it keeps what it held before.
        if (field->value() != m_before)
            m_link->writeValue(m_before);
        return;
    }
    m_link->writeText(text);
}

bool LineEditBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
        return QObject::eventFilter(watched, event);
    if (!refused()) {
        if (event->type() == QEvent::FocusOut)
            m_typing = false;
        load();
        return QObject::eventFilter(watched, event);
    }
    // The typed text stays. Leaving for another control of the window is
    // refused with the reason; the window losing the focus is no leaving.
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    if (event->type() == QEvent::FocusOut && !m_telling && reason != Qt::ActiveWindowFocusReason
        && reason != Qt::PopupFocusReason) {
        m_telling = true;
        noteEditRefused();
        const QString why = m_link->field()->textError(m_edit->text());
        dialogs().message(MessageKind::Information, QStringLiteral("Informatie"), why, m_edit->window());
        m_telling = false;
        QPointer<QLineEdit> edit(m_edit);
        QTimer::singleShot(0, m_edit, [edit] {
            if (edit && edit->isVisible() && edit->isEnabled())
                edit->setFocus(Qt::OtherFocusReason);
        });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orv::ui
