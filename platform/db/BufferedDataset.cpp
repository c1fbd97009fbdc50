/*
 * Holds a dataset's records in memory by place. Each place's field values and then its stored
 * values sit side by side in blocks of kBlockPlaces places, with a parallel vector of serials that
 * is 0 for a place not read yet. The implementation's hooks (readMore, readAt, readCount) fill
 * places lazily as exists, visible and the searches reach them. The navigation overrides go
 * through searchForward and searchBackward, which set m_current and copy the found place into the
 * caller's record. While m_positional holds, a serial maps straight to its place as serial minus
 * m_serialBase; inserts, replacements and erasures that break that rule make indexOf walk instead.
 */
#include "platform/db/BufferedDataset.h"

#include <algorithm>

#include "platform/db/RecordList.h"

namespace orv::db {

// The dataset's own records, the shown ones by their place among them.
class BufferedDataset::List : public RecordList {
public:
    // Under a filter the shown places are gathered once here, which reads the whole result, so in
    // that case the view does not follow places added or removed afterwards.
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
        // The reference is the dataset's m_shown, so the next recordAt overwrites it, including
        // the one visible makes under a filter.
        return m_dataset.recordAt(m_dataset.isFiltered() ? m_shown.at(static_cast<std::size_t>(place)) : place);
    }
    int placeOf(const Bookmark &bookmark) override
    {
        if (!bookmark.valid)
            return -1;
        const int index = m_dataset.indexOf(bookmark.rowId);
        if (index < 0 || !m_dataset.isFiltered())
            return index;
        // m_shown is ascending because the constructor pushes places in order, so a binary search
        // finds the place; a record that exists but is hidden gives -1.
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
    // Replacing the filter while filtering is on reads every record and goes back to the first
    // shown one; with filtering off only the filter is stored.
    if (isActive() && m_filtered) {
        readAll();
        first();
    }
}

void BufferedDataset::setFiltered(bool filtered)
{
    // Turning filtering on reads the whole result first; either way an active dataset moves back
    // to its first shown record.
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
    m_blocks.clear();
    m_serials.clear();
    m_width = 0;
    m_fieldWidth = 0;
    m_shown = Record{};
    m_current = -1;
    // Serials given out after the clear continue past every serial given before it, so an old
    // serial does not land on a new place by position.
    m_serialBase = m_nextSerial;
    m_positional = true;
}

void BufferedDataset::makePlaces(int count)
{
    // The width is the field count when the first place is made.
    if (m_blocks.empty()) {
        // The width is fixed here, so later changes to fieldCount() or storedWidth() only take
        // effect after clearRecords empties the blocks.
        m_fieldWidth = fieldCount();
        m_width = m_fieldWidth + storedWidth();
    }
    const auto width = static_cast<std::size_t>(m_width);
    // The loop starts at the block holding the first place not made yet and sizes each block up to
    // count. Example: with 300 places and count 301, b starts at 1, places is 45, and block 1
    // grows from 44 to 45 × m_width values.
    for (int b = placeCount() / kBlockPlaces; b * kBlockPlaces < count; ++b) {
        const auto places = static_cast<std::size_t>(std::min(count - b * kBlockPlaces, kBlockPlaces));
        if (b == static_cast<int>(m_blocks.size())) {
            // The first block grows with a small result; the ones after it
            // are made at their full size at once.
            m_blocks.emplace_back();
            // Blocks after the first get their full capacity here, so their later resizes do not
            // reallocate.
            if (b > 0)
                m_blocks.back().reserve(static_cast<std::size_t>(kBlockPlaces) * width);
        }
        std::vector<QVariant> &block = m_blocks[static_cast<std::size_t>(b)];
        if (block.size() < places * width)
            block.resize(places * width);
    }
}

QVariant *BufferedDataset::valuesOf(int index)
{
    // With a width of 5, place 300 is block 1 at offset 44 × 5 = 220.
    return m_blocks[static_cast<std::size_t>(index / kBlockPlaces)].data()
        + static_cast<std::ptrdiff_t>(index % kBlockPlaces) * m_width;
}

void BufferedDataset::writeValues(int index, const QVector<QVariant> &values, const QVector<QVariant> &stored)
{
    QVariant *to = valuesOf(index);
    // Fewer values than fields leave the rest null; values beyond the fields and stored values
    // beyond storedWidth are dropped.
    const int given = std::min(static_cast<int>(values.size()), m_fieldWidth);
    for (int f = 0; f < given; ++f)
        to[f] = values[f];
    for (int f = given; f < m_fieldWidth; ++f)
        to[f] = QVariant();
    const int hidden = m_width - m_fieldWidth;
    const int kept = std::min(static_cast<int>(stored.size()), hidden);
    for (int f = 0; f < kept; ++f)
        to[m_fieldWidth + f] = stored[f];
    for (int f = kept; f < hidden; ++f)
        to[m_fieldWidth + f] = QVariant();
}

void BufferedDataset::addRecord(const QVector<QVariant> &values, const QVector<QVariant> &stored)
{
    writeValues(appendPlace(), values, stored);
}

int BufferedDataset::appendPlace()
{
    const int index = placeCount();
    makePlaces(index + 1);
    // The serial starts at 0, and markRead then gives it serialAt(index), so the new place counts
    // as read.
    m_serials.push_back(0);
    markRead(index);
    return index;
}

void BufferedDataset::dropLastPlace()
{
    // The block keeps its size; only the last place's values are nulled.
    forgetValues(placeCount() - 1);
    m_serials.pop_back();
}

void BufferedDataset::markRead(int index)
{
    m_serials[static_cast<std::size_t>(index)] = serialAt(index);
    m_nextSerial = std::max(m_nextSerial, serialAt(index) + 1);
}

void BufferedDataset::forgetValues(int index)
{
    QVariant *values = valuesOf(index);
    for (int f = 0; f < m_width; ++f)
        values[f] = QVariant();
}

void BufferedDataset::resizeRecords(int count)
{
    for (int i = count; i < placeCount(); ++i)
        forgetValues(i);
    makePlaces(count);
    m_serials.resize(static_cast<std::size_t>(count), 0);
    // This keeps later serials clear of the positional serials of places not read yet: with base 1
    // and 10 places it is at least 11.
    m_nextSerial = std::max(m_nextSerial, serialAt(count));
}

void BufferedDataset::insertRecord(int at, const Record &record)
{
    const int count = placeCount();
    at = std::clamp(at, 0, count);
    // Positional lookup survives an insert only when it appends at the end with exactly the serial
    // markRead would give that place.
    m_positional = m_positional && at == count && record.rowId == serialAt(at);
    makePlaces(count + 1);
    // The places from `at` on move up one.
    for (int i = count; i > at; --i) {
        QVariant *to = valuesOf(i);
        QVariant *from = valuesOf(i - 1);
        for (int f = 0; f < m_width; ++f)
            to[f] = std::move(from[f]);
    }
    m_serials.insert(m_serials.begin() + at, record.rowId);
    writeValues(at, record.values, record.stored);
    m_nextSerial = std::max(m_nextSerial, record.rowId + 1);
}

void BufferedDataset::replaceRecord(int index, const Record &record)
{
    m_serials[static_cast<std::size_t>(index)] = record.rowId;
    writeValues(index, record.values, record.stored);
    // A serial other than base plus place ends positional lookup for good, until clearRecords.
    m_positional = m_positional && record.rowId == serialAt(index);
    m_nextSerial = std::max(m_nextSerial, record.rowId + 1);
}

void BufferedDataset::eraseRecord(int index)
{
    const int count = placeCount();
    // Erasing any place but the last shifts the later places, so their serials no longer equal
    // base plus place.
    m_positional = m_positional && index == count - 1;
    // The places after it move down one.
    for (int i = index; i < count - 1; ++i) {
        QVariant *to = valuesOf(i);
        QVariant *from = valuesOf(i + 1);
        for (int f = 0; f < m_width; ++f)
            to[f] = std::move(from[f]);
    }
    // After the shift, the old last place holds moved-from values, which are nulled here.
    forgetValues(count - 1);
    m_serials.erase(m_serials.begin() + index);
}

int BufferedDataset::indexOf(qint64 serial) const
{
    const int count = placeCount();
    if (m_positional) {
        const qint64 index = serial - m_serialBase;
        // A place not read yet holds serial 0, so its positional serial gives -1 here.
        return index >= 0 && index < count && m_serials[static_cast<std::size_t>(index)] == serial
            ? static_cast<int>(index)
            : -1;
    }
    // The record last moved to, or one beside it: a walk finds it at once.
    for (const int i : {m_current, m_current + 1, m_current - 1})
        if (i >= 0 && i < count && m_serials[static_cast<std::size_t>(i)] == serial)
            return i;
    // The fallback walk costs one step per place.
    for (int i = 0; i < count; ++i)
        if (m_serials[static_cast<std::size_t>(i)] == serial)
            return i;
    return -1;
}

bool BufferedDataset::isRead(int index) const
{
    return m_serials[static_cast<std::size_t>(index)] != 0;
}

bool BufferedDataset::exists(int index)
{
    if (index < 0)
        return false;
    // Example: with 100 places known and index 5000, the gap of 4900 exceeds 4096, so readCount is
    // asked for instead of a run of readMore batches.
    while (index >= placeCount()) {
        if (!countUnknown())
            return false;
        // Far ahead: count first, then read only that place.
        if (index - placeCount() > 4096) {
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
    copyRecord(index, m_shown);
    return m_shown;
}

void BufferedDataset::copyRecord(int index, Record &out)
{
    if (!isRead(index))
        readAt(index);
    out.rowId = m_serials[static_cast<std::size_t>(index)];
    // The copied record never carries a key.
    out.key.clear();
    // Into the values out has when they are its own and as many.
    if (out.values.size() != m_fieldWidth || !out.values.isDetached())
        out.values = QVector<QVariant>(m_fieldWidth);
    const QVariant *from = valuesOf(index);
    std::copy_n(from, m_fieldWidth, out.values.data());
    const int hidden = m_width - m_fieldWidth;
    if (hidden == 0) {
        out.stored.clear();
        return;
    }
    if (out.stored.size() != hidden || !out.stored.isDetached())
        out.stored = QVector<QVariant>(hidden);
    std::copy_n(from + m_fieldWidth, hidden, out.stored.data());
}

void BufferedDataset::readAll()
{
    if (allRead())
        return;
    // readCount first makes every place exist; isRead is checked per place because readAt may also
    // read its neighbours.
    readCount();
    for (int i = 0; i < placeCount(); ++i)
        if (!isRead(i))
            readAt(i);
}

bool BufferedDataset::visible(int index)
{
    if (!exists(index))
        return false;
    if (!isFiltered()) {
        if (!isRead(index))
            readAt(index);
        return true;
    }
    // The filter reads the candidate through the fields.
    bool shown = false;
    // This goes through recordAt, so it replaces m_shown and any reference recordAt gave before.
    readThrough(recordAt(index), [&] { shown = m_filter(*this); });
    return shown;
}

bool BufferedDataset::searchForward(int from, Record &out)
{
    for (int i = std::max(from, 0); exists(i); ++i) {
        if (visible(i)) {
            m_current = i;
            copyRecord(i, out);
            return true;
        }
    }
    return false;
}

bool BufferedDataset::searchBackward(int from, Record &out)
{
    // A backward search only looks at known places and never reads further.
    for (int i = std::min(from, placeCount() - 1); i >= 0; --i) {
        if (visible(i)) {
            m_current = i;
            copyRecord(i, out);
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
    // readCount first, so that placeCount covers the whole result and the last place really is the
    // last.
    readCount();
    return searchBackward(placeCount() - 1, out);
}

bool BufferedDataset::doNext(const Record &current, Record &out)
{
    int i = indexOf(current.rowId);
    // If the current record's serial is no longer found, the step starts from the place last moved
    // to.
    if (i < 0)
        i = m_current;
    return searchForward(i + 1, out);
}

bool BufferedDataset::doPrior(const Record &current, Record &out)
{
    int i = indexOf(current.rowId);
    if (i < 0)
        i = m_current;
    // At place 0, or with no place moved to (-1), there is no prior record.
    return i > 0 && searchBackward(i - 1, out);
}

bool BufferedDataset::doReread(const Record &current, Record &out)
{
    const int i = indexOf(current.rowId);
    if (i < 0)
        return false;
    copyRecord(i, out);
    return true;
}

void BufferedDataset::doForgetInsert(const Record &record)
{
    const int i = indexOf(record.rowId);
    if (i < 0)
        return;
    eraseRecord(i);
    // After the erase m_current may lie past the end, so it is clamped to the last place, or -1
    // when none remain.
    m_current = std::min(m_current, placeCount() - 1);
}

bool BufferedDataset::doRefresh(const Record *current, Record &out)
{
    const int i = current ? indexOf(current->rowId) : -1;
    if (i >= 0 && visible(i)) {
        m_current = i;
        copyRecord(i, out);
        return true;
    }
    return doFirst(out);
}

int BufferedDataset::doRecordCount()
{
    // Without a filter the count includes places not read yet once readCount has made them known;
    // with one, the filter runs over every place, which reads the whole result.
    if (!isFiltered()) {
        readCount();
        return placeCount();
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
    static const QVariant null;
    // Field values are compared where they are held, without copying a record, and the filter runs
    // only on places whose fields match. A field index outside the width compares as null, and
    // wanted needs an entry for each entry of fields.
    for (int i = 0; exists(i); ++i) {
        if (!isRead(i))
            readAt(i);
        const QVariant *values = valuesOf(i);
        bool all = true;
        for (std::size_t f = 0; f < fields.size() && all; ++f) {
            const int at = fields[f];
            all = matches(field(at), at >= 0 && at < m_width ? values[at] : null, wanted[static_cast<int>(f)], options);
        }
        if (all && visible(i)) {
            m_current = i;
            copyRecord(i, out);
            return true;
        }
    }
    return false;
}

bool BufferedDataset::doGoto(const Bookmark &bookmark, Record &out)
{
    const int i = indexOf(bookmark.rowId);
    // A bookmark fails both when its serial has no place and when the filter hides that place.
    if (i < 0 || !visible(i))
        return false;
    m_current = i;
    copyRecord(i, out);
    return true;
}

int BufferedDataset::recordNumber() const
{
    if (!isActive() || !m_hasRecord)
        return 0;
    const int index = indexOf(m_buffer.rowId);
    // Without a filter this is place + 1, so 0 when the serial is not found. With one, shown
    // places up to the current one are counted: shown places 0, 2 and 3 with the current at 3 give
    // 3. visible may read, hence the const_cast.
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
    // Number n is place n - 1, so a number of 0 or less fails at exists.
    if (!isFiltered())
        return exists(number - 1) && gotoBookmark(Bookmark{recordAt(number - 1).rowId, true});
    int n = 0;
    // Under a filter the walk counts shown places until the n-th; a number beyond the last shown
    // one reads the whole result and gives false.
    for (int i = 0; exists(i); ++i) {
        if (visible(i) && ++n == number)
            return gotoBookmark(Bookmark{recordAt(i).rowId, true});
    }
    return false;
}

} // namespace orv::db
