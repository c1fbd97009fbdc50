#pragma once
// Data-aware combo box. Its items are texts; with values set, item i stands
// for values[i] in the field, otherwise the field holds the item's text. An
// editable combo box also takes typed text.

#include <QComboBox>
#include <QVariantList>

#include "platform/widgets/DataControl.h"

namespace orv::ui {

class DBComboBox : public QComboBox, public DataControl {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit DBComboBox(QWidget *parent = nullptr);

    void setItems(const QStringList &texts, const QVariantList &values = {});
    // Puts a value into the field as a choice of the user does (after a pick
    // from a selection dialog); false when the record cannot be changed.
    bool setValueByUser(const QVariant &value);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void reloadItems();   // for descendants that fill the items themselves
    virtual void load();
    virtual void chosen(int index);
    bool m_loading = false;

private:
    void typed(const QString &text);

    QVariantList m_values;
    bool m_readOnly = false;
};

} // namespace orv::ui
