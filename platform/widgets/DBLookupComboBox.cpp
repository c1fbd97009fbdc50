/*
 * Fills a combo box from the records of a list source, each item's key being the record's
 * key-field value and its text the list fields' trimmed texts joined by two spaces, with an
 * optional empty item first. setListSource and setEmptyItem each rebuild the list, and so does a
 * whole change of the list source. load adds one step to the base class: when no item matched and
 * the field is null, it picks the empty item.
 */
#include "platform/widgets/DBLookupComboBox.h"

#include <QScopedValueRollback>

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
    // Drops the old list source's connection, so that source no longer rebuilds this list.
    m_connections.clear();
    m_listSource = source;
    m_keyField = keyField;
    // "Nummer;Naam" gives two names; SkipEmptyParts drops empty pieces, so an empty listField
    // gives none and the list keeps only the empty item.
    m_listFields = listField.split(u';', Qt::SkipEmptyParts);
    if (source)
        m_connections.onWholeChange(source, this, guarded(this, [this] { fillList(); }));
    fillList();
}

void DBLookupComboBox::setEmptyItem(const QString &text, const QVariant &value)
{
    m_emptyText = text;
    m_emptyValue = value;
    fillList();
}

void DBLookupComboBox::fillList()
{
    QStringList texts;
    QVariantList keys;
    // A default QVariant means no empty item was set.
    if (m_emptyValue.isValid()) {
        texts << m_emptyText;
        keys << m_emptyValue;
    }
    db::Dataset *list = m_listSource ? m_listSource->dataset() : nullptr;
    // The key field and every list field must exist on an active dataset; one missing name leaves
    // only the empty item.
    bool fieldsPresent = list && list->isActive() && list->findField(m_keyField) && !m_listFields.isEmpty();
    for (const QString &name : std::as_const(m_listFields))
        fieldsPresent = fieldsPresent && list->findField(name);
    if (fieldsPresent) {
        walkDataset(*list, [&](db::Dataset &record) {
            keys << record.fieldByName(m_keyField).value();
            QStringList parts;
            for (const QString &name : std::as_const(m_listFields))
                parts << record.fieldByName(name).text().trimmed();
            texts << parts.join(QStringLiteral("  "));
        });
    }
    setItems(texts, keys);
}

void DBLookupComboBox::load()
{
    DBComboBox::load();
    // The empty item is picked only when the base load chose nothing and one exists.
    if (currentIndex() >= 0 || !m_emptyValue.isValid())
        return;
    const db::Field *field = link()->field();
    if (field && field->isNull()) {
        // Index 0 is the empty item, since fillList puts it first; m_loading reverts when the
        // block ends.
        QScopedValueRollback<bool> loading(m_loading, true);
        setCurrentIndex(0);
    }
}

} // namespace orv::ui
