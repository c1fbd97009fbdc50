#include "platform/widgets/DBLookupComboBox.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/widgets/DatasetWalk.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv::ui {

DBLookupComboBox::DBLookupComboBox(QWidget *parent)
    : DBComboBox(parent)
{
}

void DBLookupComboBox::setListSource(db::DataSource *source, const QString &keyField, const QString &listField)
{
    m_connections.clear();
    m_listSource = source;
    m_keyField = keyField;
    m_listField = listField;
    if (source)
        m_connections.onWholeChange(source, this, guarded(this, [this] { fillList(); }));
    fillList();
}

void DBLookupComboBox::fillList()
{
    QStringList texts;
    QVariantList keys;
    db::Dataset *list = m_listSource ? m_listSource->dataset() : nullptr;
    if (list && list->isActive() && list->findField(m_keyField) && list->findField(m_listField)) {
        walkDataset(*list, [&](db::Dataset &record) {
            keys << record.fieldByName(m_keyField).value();
            texts << record.fieldByName(m_listField).text();
        });
    }
    setItems(texts, keys);
}

} // namespace orv::ui
