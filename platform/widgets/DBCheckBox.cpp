/*
 * Ties the check state to a Boolean field: reload signals refresh it, and a click writes the
 * toggled state back only when the link allows a change.
 */
#include "platform/widgets/DBCheckBox.h"

#include "platform/db/Field.h"

namespace orv::ui {

DBCheckBox::DBCheckBox(QWidget *parent)
    : DBCheckBox(QString(), parent)
{
}

DBCheckBox::DBCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
    , DataControl(new FieldLink(this))
{
    connect(link(), &FieldLink::reload, this, &DBCheckBox::load);
}

void DBCheckBox::load()
{
    db::Field *field = link()->field();
    // With no field the box shows unchecked.
    setChecked(field && field->asBoolean());
}

void DBCheckBox::nextCheckState()
{
    // A refused change returns before the base toggles, so the box keeps its state.
    if (!link()->beginChange())
        return;
    QCheckBox::nextCheckState();
    link()->writeValue(isChecked());
}

} // namespace orv::ui
