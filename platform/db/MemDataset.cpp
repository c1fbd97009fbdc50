/*
 * Gives a dataset held only in memory its storage steps: open and close just empty the record
 * list, while insert, update and delete change that list directly and leave m_current on the place
 * they touched.
 */
#include "platform/db/MemDataset.h"

namespace orv::db {

MemDataset::MemDataset(QObject *parent) : BufferedDataset(parent) {}

MemDataset::~MemDataset() = default;

void MemDataset::doOpen(std::vector<FieldDef> &defs)
{
    if (defs.empty())
        throw DatabaseError(QStringLiteral("Dataset '%1' heeft geen velden").arg(objectName()));
    clearRecords();
}

void MemDataset::doClose()
{
    clearRecords();
}

void MemDataset::emptyDataset()
{
    if (!isActive())
        return;
    if (isEditing())
        cancel();
    clearRecords();
    first();
}

void MemDataset::doInsert(Record &record, const std::vector<bool> &)
{
    record.rowId = m_nextSerial++;
    // Appending, or having no current record, adds at the end; otherwise the new record takes the
    // current place.
    int at = m_appending || m_current < 0 ? placeCount() : m_current;
    at = std::clamp(at, 0, placeCount());
    insertRecord(at, record);
    m_current = at;
}

void MemDataset::doUpdate(const Record &old, Record &record, const std::vector<bool> &)
{
    // Found by the serial given at insert; a missing record raises DatabaseError.
    const int i = indexOf(old.rowId);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Het record is inmiddels verwijderd"));
    record.rowId = old.rowId;
    replaceRecord(i, record);
    m_current = i;
}

void MemDataset::doDelete(const Record &record)
{
    const int i = indexOf(record.rowId);
    if (i >= 0) {
        eraseRecord(i);
        m_current = i;
    }
}

} // namespace orv::db
