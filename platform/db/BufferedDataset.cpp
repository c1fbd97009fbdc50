#include "platform/db/BufferedDataset.h"

#include <algorithm>

namespace orv::db {

BufferedDataset::BufferedDataset(QObject *parent) : Dataset(parent) {}

BufferedDataset::~BufferedDataset() = default;

void BufferedDataset::setFilter(Filter filter)
{
    m_filter = std::move(filter);
    if (isActive() && m_filtered)
        first();
}

void BufferedDataset::setFiltered(bool filtered)
{
    if (m_filtered == filtered)
        return;
    m_filtered = filtered;
    if (isActive())
        first();
}

void BufferedDataset::clearRecords()
{
    m_records.clear();
    m_current = -1;
}

qint64 BufferedDataset::addRecord(QVector<QVariant> values)
{
    Record r;
    r.rowId = m_nextSerial++;
    r.values = std::move(values);
    m_records.push_back(std::move(r));
    return m_records.back().rowId;
}

int BufferedDataset::indexOf(qint64 serial) const
{
    for (std::size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i].rowId == serial)
            return static_cast<int>(i);
    return -1;
}

void BufferedDataset::doForgetInsert(const Record &record)
{
    const int i = indexOf(record.rowId);
    if (i < 0)
        return;
    m_records.erase(m_records.begin() + i);
    m_current = std::min(m_current, static_cast<int>(m_records.size()) - 1);
}

bool BufferedDataset::visible(int index)
{
    if (index < 0 || index >= static_cast<int>(m_records.size()))
        return false;
    if (!isFiltered())
        return true;
    // The filter reads the candidate through the fields.
    const Record saved = m_buffer;
    const bool savedHas = m_hasRecord;
    m_buffer = m_records[static_cast<std::size_t>(index)];
    m_buffer.values.resize(fieldCount());
    m_hasRecord = true;
    bool shown = false;
    try {
        shown = m_filter(*this);
    } catch (...) {
        m_buffer = saved;
        m_hasRecord = savedHas;
        throw;
    }
    m_buffer = saved;
    m_hasRecord = savedHas;
    return shown;
}

bool BufferedDataset::doFirst(Record &out)
{
    for (int i = 0; i < static_cast<int>(m_records.size()); ++i) {
        if (visible(i)) {
            m_current = i;
            out = m_records[static_cast<std::size_t>(i)];
            return true;
        }
    }
    return false;
}

bool BufferedDataset::doLast(Record &out)
{
    for (int i = static_cast<int>(m_records.size()) - 1; i >= 0; --i) {
        if (visible(i)) {
            m_current = i;
            out = m_records[static_cast<std::size_t>(i)];
            return true;
        }
    }
    return false;
}

bool BufferedDataset::doNext(const Record &current, Record &out)
{
    int i = indexOf(current.rowId);
    if (i < 0)
        i = m_current;
    for (++i; i < static_cast<int>(m_records.size()); ++i) {
        if (visible(i)) {
            m_current = i;
            out = m_records[static_cast<std::size_t>(i)];
            return true;
        }
    }
    return false;
}

bool BufferedDataset::doPrior(const Record &current, Record &out)
{
    int i = indexOf(current.rowId);
    if (i < 0)
        i = m_current;
    for (--i; i >= 0; --i) {
        if (visible(i)) {
            m_current = i;
            out = m_records[static_cast<std::size_t>(i)];
            return true;
        }
    }
    return false;
}

bool BufferedDataset::doReread(const Record &current, Record &out)
{
    const int i = indexOf(current.rowId);
    if (i < 0)
        return false;
    out = m_records[static_cast<std::size_t>(i)];
    return true;
}

bool BufferedDataset::doRefresh(const Record *current, Record &out)
{
    const int i = current ? indexOf(current->rowId) : -1;
    if (i >= 0 && visible(i)) {
        m_current = i;
        out = m_records[static_cast<std::size_t>(i)];
        return true;
    }
    return doFirst(out);
}

int BufferedDataset::doRecordCount()
{
    if (!isFiltered())
        return static_cast<int>(m_records.size());
    int n = 0;
    for (int i = 0; i < static_cast<int>(m_records.size()); ++i)
        n += visible(i) ? 1 : 0;
    return n;
}

bool BufferedDataset::doAfterDelete(const Record &, Record &out)
{
    // m_current holds the place of the removed record: show the one after it, or before.
    for (int i = std::max(m_current, 0); i < static_cast<int>(m_records.size()); ++i) {
        if (visible(i)) {
            m_current = i;
            out = m_records[static_cast<std::size_t>(i)];
            return true;
        }
    }
    return doLast(out);
}

bool BufferedDataset::doLocate(const std::vector<int> &fields, const QVariantList &wanted, LocateOptions options,
                               Record &out)
{
    for (int i = 0; i < static_cast<int>(m_records.size()); ++i) {
        const Record &r = m_records[static_cast<std::size_t>(i)];
        bool all = true;
        for (std::size_t f = 0; f < fields.size() && all; ++f)
            all = matches(field(fields[f]), r.values.value(fields[f]), wanted[static_cast<int>(f)], options);
        if (all && visible(i)) {
            m_current = i;
            out = r;
            return true;
        }
    }
    return false;
}

bool BufferedDataset::doGoto(const Bookmark &bookmark, Record &out)
{
    const int i = indexOf(bookmark.rowId);
    if (i < 0 || !visible(i))
        return false;
    m_current = i;
    out = m_records[static_cast<std::size_t>(i)];
    return true;
}

int BufferedDataset::recordNumber() const
{
    if (!isActive() || !m_hasRecord)
        return 0;
    const int index = indexOf(m_buffer.rowId);
    int n = 0;
    for (int i = 0; i <= index; ++i)
        n += const_cast<BufferedDataset *>(this)->visible(i) ? 1 : 0;
    return n;
}

bool BufferedDataset::setRecordNumber(int number)
{
    checkBrowseMode();
    int n = 0;
    for (int i = 0; i < static_cast<int>(m_records.size()); ++i) {
        if (visible(i) && ++n == number)
            return gotoBookmark(Bookmark{m_records[static_cast<std::size_t>(i)].rowId, true});
    }
    return false;
}

} // namespace orv::db
