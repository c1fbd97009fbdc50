#pragma once
// Data-aware spin edit on a whole-number field (a null field shows 0). It
// steps within the field's range, or within a range of its own when one is
// set with setValueRange.

#include <optional>
#include <utility>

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
    // The values the spin edit offers, whatever the field's range.
    void setValueRange(int minimum, int maximum);

private:
    void load();
    void changed(int value);

    bool m_loading = false;
    QColor m_readOnlyColor;
    std::optional<std::pair<int, int>> m_ownRange;
};

} // namespace orv::ui
