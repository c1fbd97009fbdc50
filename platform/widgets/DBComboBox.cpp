/*
 * Keeps the combo box in step with a field: load selects the item whose value or text matches the
 * field, and picks or typed text go back to the field once the link allows a change. m_loading is
 * set during each programmatic update, and the activated and textEdited handlers return early
 * while it is set. Keys, wheel and popup are held back while the record cannot be changed.
 */
#include "platform/widgets/DBComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include "platform/db/Field.h"

namespace orv::ui {

DBComboBox::DBComboBox(QWidget *parent)
    : QComboBox(parent)
    , DataControl(new FieldLink(this))
{
    // As wide as its longest item, also when the items come later.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(link(), &FieldLink::reload, this, [this] { load(); });
    connect(this, &QComboBox::activated, this, [this](int index) { chosen(index); });
}

void DBComboBox::setItems(const QStringList &texts, const QVariantList &values)
{
    {
        // Clearing and refilling run with m_loading set; load then selects the item for the
        // field's current value.
        QScopedValueRollback<bool> loading(m_loading, true);
        clear();
        addItems(texts);
        m_values = values;
    }
    load();
}

bool DBComboBox::setValueByUser(const QVariant &value)
{
    if (!link()->beginChange()) {
        // A refused change reloads, so the box shows the field's value again.
        load();
        return false;
    }
    link()->writeValue(value);
    load();
    return true;
}

void DBComboBox::reloadItems()
{
    load();
}

void DBComboBox::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (QLineEdit *edit = lineEdit())
        edit->setReadOnly(readOnly);
}

void DBComboBox::load()
{
    QScopedValueRollback<bool> loading(m_loading, true);
    db::Field *field = link()->field();
    int index = -1;
    if (field && !field->isNull()) {
        if (m_values.isEmpty()) {
            index = findText(field->text());
        } else {
            // Values are compared as strings, so a field value 3 matches an entry 3 or "3"; the
            // first match wins.
            const QString value = field->value().toString();
            for (int i = 0; i < m_values.size() && index < 0; ++i)
                if (m_values.at(i).toString() == value)
                    index = i;
        }
    }
    setCurrentIndex(index);
    // An editable box with no matching item shows the field's text itself, or nothing when there
    // is no field.
    if (isEditable() && index < 0)
        setEditText(field ? field->text() : QString());
    // The line edit exists only once the box is editable, so it is connected here on the first
    // load that finds it, and a property marks it so it is never connected twice.
    if (QLineEdit *edit = lineEdit(); edit && !edit->property("orvTyped").toBool()) {
        connect(edit, &QLineEdit::textEdited, this, &DBComboBox::typed);
        edit->setProperty("orvTyped", true);
    }
}

void DBComboBox::chosen(int index)
{
    if (m_loading)
        return;
    if (!link()->beginChange()) {
        load();
        return;
    }
    // An index inside the value list writes that value; otherwise the item's text, or the current
    // text when nothing is picked.
    if (index >= 0 && index < m_values.size())
        link()->writeValue(m_values.at(index));
    else
        link()->writeText(index >= 0 ? itemText(index) : currentText());
}

void DBComboBox::typed(const QString &text)
{
    if (m_loading)
        return;
    if (!link()->beginChange()) {
        load();
        return;
    }
    link()->writeText(text);
}

void DBComboBox::showPopup()
{
    if (link()->canModify())
        QComboBox::showPopup();
}

void DBComboBox::keyPressEvent(QKeyEvent *event)
{
    const bool moves = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Tab and Backtab still move the focus while the record cannot be changed.
    if (!moves && !link()->canModify()) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBComboBox::wheelEvent(QWheelEvent *event)
{
    if (!link()->canModify()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace orv::ui
