#pragma once
// Data-aware check box on a Yes/No field. Read-only keeps it enabled but
// refuses every change.

#include <QCheckBox>

#include "platform/widgets/DataControl.h"

namespace orv::ui {

class DBCheckBox : public QCheckBox, public DataControl {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit DBCheckBox(QWidget *parent = nullptr);
    explicit DBCheckBox(const QString &text, QWidget *parent = nullptr);

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

protected:
    void nextCheckState() override;

private:
    void load();

    bool m_readOnly = false;
};

} // namespace orv::ui
