#pragma once
// Data-aware multi-line text (memo fields).

#include <QPlainTextEdit>

#include "platform/widgets/DataControl.h"

namespace orv::ui {

class DBMemo : public QPlainTextEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr);

private:
    void load();
    void changed();

    bool m_loading = false;
};

} // namespace orv::ui
