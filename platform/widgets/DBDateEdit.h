#pragma once
// Data-aware date edit with a calendar.

#include "platform/widgets/DataControl.h"
#include "platform/widgets/DateEdit.h"

namespace orv::ui {

class DBDateEdit : public DateEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget *parent = nullptr);

protected:
    bool acceptPick() override;

private:
    LineEditBinding m_binding;   // destroyed before the edit, see DataControl.h
};

} // namespace orv::ui
