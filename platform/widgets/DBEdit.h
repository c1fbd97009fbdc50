#pragma once
// Data-aware single-line edit.

#include <QLineEdit>

#include "platform/widgets/DataControl.h"

namespace orv::ui {

class DBEdit : public QLineEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr);

protected:
    LineEditBinding *binding() { return &m_binding; }

private:
    LineEditBinding m_binding;   // destroyed before the edit, see DataControl.h
};

} // namespace orv::ui
