#include "platform/widgets/DataControl.h"

#include <QEvent>
#include <QLineEdit>

#include "platform/db/Field.h"

namespace orv::ui {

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
    db::Field *field = m_link->field();
    if (field) {
        // A text field limits the length; the length of a number's text is
        // the edit's own (a key edit may allow six digits).
        if (field->kind() == db::FieldKind::Text)
            m_edit->setMaxLength(field->size());
        m_edit->setAlignment(field->isNumeric() ? Qt::AlignRight | Qt::AlignVCenter
                                                : Qt::AlignLeft | Qt::AlignVCenter);
    }
    const QString text = m_edit->hasFocus() ? m_link->editText() : m_link->displayText();
    if (text != m_edit->text())
        m_edit->setText(text);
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

void LineEditBinding::edited(const QString &)
{
    commitText();
}

bool LineEditBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        load();
    return QObject::eventFilter(watched, event);
}

} // namespace orv::ui
