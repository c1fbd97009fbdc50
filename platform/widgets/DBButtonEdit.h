#pragma once
// Data-aware edit with one or two buttons and a key hook.

#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataControl.h"

namespace orv::ui {

class DBButtonEdit : public ButtonEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBButtonEdit(QWidget *parent = nullptr, int buttonCount = 1);

    // Puts text in the edit and in the field, as a button handler does
    // after a choice; false when the record cannot be changed.
    bool setTextByUser(const QString &text);

private:
    LineEditBinding m_binding;   // destroyed before the edit, see DataControl.h
};

} // namespace orv::ui
