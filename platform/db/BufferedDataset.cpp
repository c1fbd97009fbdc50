#include "platform/db/BufferedDataset.h"

#include <algorithm>

#include "platform/db/RecordList.h"

namespace orv::db {

// The dataset's own records, the shown ones by their place among them.
class BufferedDataset::List : public RecordList {
public:
    explicit List(BufferedDataset &dataset) : m_dataset(dataset)
    {
        if (m_dataset.isFiltered()) {
            for (int i = 0; m_dataset.exists(i); ++i)
                if (m_dataset.visible(i))
                    m_shown.push_back(i);
        }
    }
    int count() override
    {
        return m_dataset.isFiltered() ? static_cast<int>(m_shown.size()) : m_dataset.doRecordCount();
    }
    const Record &at(int place) override
    {
        return m_dataset.recordAt(m_dataset.isFiltered() ? m_shown.at(static_cast<std::size_t>(place)) : place);
    }
    int placeOf(const Bookmark &bookmark) override
    {
        if (!bookmark.valid)
            return -1;
        const int index = m_dataset.indexOf(bookmark.rowId);
        if (index < 0 || !m_dataset.isFiltered())
            return index;
        const auto it = std::lower_bound(m_shown.begin(), m_shown.end(), index);
        return it != m_shown.end() && *it == index ? static_cast<int>(it - m_shown.begin()) : -1;
    }

private:
    BufferedDataset &m_dataset;
    std::vector<int> m_shown;   // with a filter: the indexes of the shown records
};

BufferedDataset::BufferedDataset(QObject *parent) : Dataset(parent) {}

BufferedDataset::~BufferedDataset() = default;

std::unique_ptr<RecordList> BufferedDataset::recordList()
{
    if (!isActive())
        return nullptr;
    return std::make_unique<List>(*this);
}

void BufferedDataset::setFilter(Filter filter)
{
    m_filter = std::move(filter);
    if (isActive() && m_filtered) {
        readAll();
        first();
    }
}

void BufferedDataset::setFiltered(bool filtered)
{
    if (m_filtered == filtered)
        return;
    m_filtered = filtered;
    if (isActive()) {
        if (isFiltered())
            readAll();
        first();
    }
}

void BufferedDataset::clearRecords()
{
    m_records.clear();
    m_current = -1;
    m_serialBase = m_nextSerial;
    m_positional = true;
}

qint64 BufferedDataset::addRecord(QVector<QVariant> values)
{
    const qint64 serial = serialAt(static_cast<int>(m_records.size()));
    m_records.push_back(Record{serial, std::move(values), {}});
    m_nextSerial = std::max(m_nextSerial, serial + 1);
    return serial;
}

void BufferedDataset::storeRecord(int index, QVector<QVariant> values)
{
    Record &r = m_records[static_cast<std::size_t>(index)];
    r.rowId = serialAt(index);
    r.values = std::move(values);
    m_nextSerial = std::max(m_nextSerial, r.rowId + 1);
}

void BufferedDataset::resizeRecords(int count)
{
    m_records.resize(static_cast<std::size_t>(count));
    m_nextSerial = std::max(m_nextSerial, serialAt(count));
}

void BufferedDataset::insertRecord(int at, const Record &record)
{
    at = std::clamp(at, 0, static_cast<int>(m_records.size()));
    m_positional = m_positional && at == static_cast<int>(m_records.size()) && record.rowId == serialAt(at);
    m_records.insert(m_records.begin() + at, record);
    m_nextSerial = std::max(m_nextSerial, record.rowId + 1);
}

void BufferedDataset::eraseRecord(int index)
{
    m_positional = m_positional && index == static_cast<int>(m_records.size()) - 1;
    m_records.erase(m_records.begin() + index);
}

int BufferedDataset::indexOf(qint64 serial) const
{
    const int count = static_cast<int>(m_records.size());
    if (m_positional) {
        const qint64 index = serial - m_serialBase;
        return index >= 0 && index < count && m_records[static_cast<std::size_t>(index)].rowId == serial
            ? static_cast<int>(index)
            : -1;
    }
    // The record last moved to, or one beside it: a walk finds it at once.
    for (const int i : {m_current, m_current + 1, m_current - 1})
        if (i >= 0 && i < count && m_records[static_cast<std::size_t>(i)].rowId == serial)
            return i;
    for (int i = 0; i < count; ++i)
        if (m_records[static_cast<std::size_t>(i)].rowId == serial)
            return i;
    return -1;
}

bool BufferedDataset::isRead(int index) const
{
    return !m_records[static_cast<std::size_t>(index)].values.isEmpty();
}

bool BufferedDataset::exists(int index)
{
    if (index < 0)
        return false;
    while (index >= static_cast<int>(m_records.size())) {
        if (!countUnknown())
            return false;
        // Far ahead: count first, then read only that place.
        if (index - static_cast<int>(m_records.size()) > 4096) {
            readCount();
            continue;
        }
        if (!readMore())
            return false;
    }
    return true;
}

const Record &BufferedDataset::recordAt(int index)
{
    if (!isRead(index))
        readAt(index);
    return m_records[static_cast<std::size_t>(index)];
}

void BufferedDataset::readAll()
{
    if (allRead())
        return;
    readCount();
    for (int i = 0; i < static_cast<int>(m_records.size()); ++i)
        recordAt(i);
}

bool BufferedDataset::visible(int index)
{
    if (!exists(index))
        return false;
    const Record &record = recordAt(index);
    if (!isFiltered())
        return true;
    // The filter reads the candidate through the fields.
    bool shown = false;
    readThrough(record, [&] { shown = m_filter(*this); });
    return shown;
}

bool BufferedDataset::searchForward(int from, Record &out)
{
    for (int i = std::max(from, 0); exists(i); ++i) {
        if (visible(i)) {
            m_current = i;
            out = recordAt(i);
            return true;
        }
    }
    return false;
}

bool BufferedDataset::searchBackward(int from, Record &out)
{
    for (int i = std::min(from, static_cast<int>(m_records.size()) - 1); i >= 0; --i) {
        if (visible(i)) {
            m_current = i;
            out = recordAt(i);
            return true;
        }
    }
    return false;
}

bool BufferedDataset::doFirst(Record &out)
{
    return searchForward(0, out);
}

bool BufferedDataset::doLast(Record &out)
{
    readCount();
    return searchBackward(static_cast<int>(m_records.size()) - 1, out);
}

bool BufferedDataset::doNext(const Record &current, Record &out)
{
    int i = indexOf(current.rowId);
    if (i < 0)
        i = m_current;
    return searchForward(i + 1, out);
}

bool BufferedDataset::doPrior(const Record &current, Record &out)
{
    int i = indexOf(current.rowId);
    if (i < 0)
        i = m_current;
    return i > 0 && searchBackward(i - 1, out);
}

bool BufferedDataset::doReread(const Record &current, Record &out)
{
    const int i = indexOf(current.rowId);
    if (i < 0)
        return false;
    out = recordAt(i);
    return true;
}

void BufferedDataset::doForgetInsert(const Record &record)
{
    const int i = indexOf(record.rowId);
    if (i < 0)
        return;
    eraseRecord(i);
    m_current = std::min(m_current, static_cast<int>(m_records.size()) - 1);
}

bool BufferedDataset::doRefresh(const Record *current, Record &out)
{
    const int i = current ? indexOf(current->rowId) : -1;
    if (i >= 0 && visible(i)) {
        m_current = i;
        out = recordAt(i);
        return true;
    }
    return doFirst(out);
}

int BufferedDataset::doRecordCount()
{
    if (!isFiltered()) {
        readCount();
        return static_cast<int>(m_records.size());
    }
    int n = 0;
    for (int i = 0; exists(i); ++i)
        n += visible(i) ? 1 : 0;
    return n;
}

bool BufferedDataset::doAfterDelete(const Record &, Record &out)
{
    // m_current holds the place of the removed record: show the one after it, or before.
    if (searchForward(std::max(m_current, 0), out))
        return true;
    return doLast(out);
}

bool BufferedDataset::doLocate(const std::vector<int> &fields, const QVariantList &wanted, LocateOptions options,
                               Record &out)
{
    for (int i = 0; exists(i); ++i) {
        const Record &r = recordAt(i);
        bool all = true;
        for (std::size_t f = 0; f < fields.size() && all; ++f)
            all = matches(field(fields[f]), r.values.value(fields[f]), wanted[static_cast<int>(f)], options);
        if (all && visible(i)) {
            m_current = i;
            out = recordAt(i);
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
    out = recordAt(i);
    return true;
}

int BufferedDataset::recordNumber() const
{
    if (!isActive() || !m_hasRecord)
        return 0;
    const int index = indexOf(m_buffer.rowId);
    if (!isFiltered())
        return index + 1;
    int n = 0;
    for (int i = 0; i <= index; ++i)
        n += const_cast<BufferedDataset *>(this)->visible(i) ? 1 : 0;
    return n;
}

bool BufferedDataset::setRecordNumber(int number)
{
    checkBrowseMode();
    if (!isFiltered())
        return exists(number - 1) && gotoBookmark(Bookmark{recordAt(number - 1).rowId, true});
    int n = 0;
    for (int i = 0; exists(i); ++i) {
        if (visible(i) && ++n == number)
            return gotoBookmark(Bookmark{recordAt(i).rowId, true});
    }
    return false;
}

} // namespace orv::db
