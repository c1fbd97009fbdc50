#pragma once
// Data-aware lookup combo box: the list shows the list fields of the records
// of the list source; choosing one puts its keyField value into the data
// field. The list is read again when the list source opens or is refreshed.
//
// - listField names one field, or several separated by ';' (as
//   "Nummer;Naam"); a line then shows their texts side by side.
// - An empty item (setEmptyItem) stands first in the list for the value
//   that means "none" (as 0); a field holding that value, or nothing, shows it.

#include <QPointer>

#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/SourceConnections.h"

namespace orv::ui {

class DBLookupComboBox : public DBComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);

    void setListSource(db::DataSource *source, const QString &keyField, const QString &listField);
    void setEmptyItem(const QString &text, const QVariant &value);
    void fillList();

protected:
    void load() override;

private:
    QPointer<db::DataSource> m_listSource;
    QString m_keyField;
    QStringList m_listFields;
    QString m_emptyText;
    QVariant m_emptyValue;
    SourceConnections m_connections;
};

} // namespace orv::ui
