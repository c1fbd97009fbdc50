#pragma once
// Data-aware lookup combo box: the list shows listField of the records of
// the list source; choosing one puts its keyField value into the data field.
// The list is read again when the list source opens or is refreshed.

#include <QPointer>

#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/SourceConnections.h"

namespace orv::ui {

class DBLookupComboBox : public DBComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);

    void setListSource(db::DataSource *source, const QString &keyField, const QString &listField);
    void fillList();

private:
    QPointer<db::DataSource> m_listSource;
    QString m_keyField;
    QString m_listField;
    SourceConnections m_connections;
};

} // namespace orv::ui
