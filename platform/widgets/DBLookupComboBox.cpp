#include "platform/widgets/DBLookupComboBox.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"

namespace orv::ui {

DBLookupComboBox::DBLookupComboBox(QWidget *parent)
    : DBComboBox(parent)
{
}

void DBLookupComboBox::setListSource(db::DataSource *source, const QString &keyField, const QString &listField)
{
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_listSource = source;
    m_keyField = keyField;
    m_listField = listField;
    if (source) {
        for (auto signal : {&db::DataSource::datasetChanged, &db::DataSource::opened, &db::DataSource::closed,
                            &db::DataSource::refreshed})
            m_connections << connect(source, signal, this, &DBLookupComboBox::fillList);
    }
    fillList();
}

void DBLookupComboBox::fillList()
{
    QStringList texts;
    QVariantList keys;
    db::Dataset *list = m_listSource ? m_listSource->dataset() : nullptr;
    if (list && list->isActive() && list->findField(m_keyField) && list->findField(m_listField)
        && !list->isEditing()) {
        const db::Bookmark here = list->bookmark();
        list->disableControls();
        try {
            for (list->first(); !list->eof(); list->next()) {
                keys << list->fieldByName(m_keyField).value();
                texts << list->fieldByName(m_listField).text();
            }
            if (here.valid)
                list->gotoBookmark(here);
        } catch (...) {
            list->enableControls();
            throw;
        }
        list->enableControls();
    }
    setItems(texts, keys);
}

} // namespace orv::ui
