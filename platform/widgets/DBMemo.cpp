/*
 * Keeps a plain text edit and its field link in step: reloads copy the link's edit text in, and
 * typing writes back once beginChange allows it, else the field's text returns.
 */
#include "platform/widgets/DBMemo.h"

#include <QScopedValueRollback>

namespace orv::ui {

DBMemo::DBMemo(QWidget *parent)
    : QPlainTextEdit(parent)
    , DataControl(new FieldLink(this))
{
    connect(link(), &FieldLink::reload, this, &DBMemo::load);
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::changed);
}

void DBMemo::load()
{
    QScopedValueRollback<bool> loading(m_loading, true);
    const QString text = link()->editText();
    if (text != toPlainText())
        setPlainText(text);
}

void DBMemo::changed()
{
    // Skips the textChanged raised by load's own setPlainText.
    if (m_loading)
        return;
    if (!link()->beginChange()) {
        load();
        return;
    }
    link()->writeText(toPlainText());
}

} // namespace orv::ui
