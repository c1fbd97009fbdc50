#pragma once
// Data-aware spin edit on a whole-number field (a null field shows 0).

#include <QColor>
#include <QSpinBox>

#include "platform/widgets/DataControl.h"

namespace orv::ui {

class DBSpinEdit : public QSpinBox, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QColor readOnlyColor READ readOnlyColor WRITE setReadOnlyColor)
public:
    explicit DBSpinEdit(QWidget *parent = nullptr);

    QColor readOnlyColor() const { return m_readOnlyColor; }
    void setReadOnlyColor(const QColor &color) { m_readOnlyColor = color; }

private:
    void load();
    void changed(int value);

    bool m_loading = false;
    QColor m_readOnlyColor;
};

} // namespace orv::ui
