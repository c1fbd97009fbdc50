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
    LineEditBinding *binding() const { return m_binding; }

private:
    LineEditBinding *m_binding;
};

} // namespace orv::ui
