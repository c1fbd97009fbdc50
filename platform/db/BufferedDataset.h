#pragma once
// A dataset whose records are held in memory, in a fixed order: the common
// part of Query (its result) and MemDataset. An optional record filter hides
// records: the filter sees the candidate record through the dataset's fields
// and answers whether it is shown.
//
// The records may be read lazily (a query's large result): the dataset then
// holds the records read so far, by their place in the result, and asks the
// implementation for more as navigation, a search or a count reaches them.
// Every step costs the same whatever the place of the record: a record is
// found by its place, not searched for. The records' values are held side by
// side; the record a step moves to is a copy of them.

#include <functional>
#include <vector>

#include "platform/db/Dataset.h"

namespace orv::db {

class BufferedDataset : public Dataset {
    Q_OBJECT
public:
    using Filter = std::function<bool(Dataset &)>;

    explicit BufferedDataset(QObject *parent = nullptr);
    ~BufferedDataset() override;

    void setFilter(Filter filter);
    void setFiltered(bool filtered);
    bool isFiltered() const { return m_filtered && m_filter; }
    int recordNumber() const;   // 1-based position among the shown records; 0 when none
    bool setRecordNumber(int number);

    std::unique_ptr<RecordList> recordList() override;

protected:
    bool doFirst(Record &out) override;
    bool doLast(Record &out) override;
    bool doNext(const Record &current, Record &out) override;
    bool doPrior(const Record &current, Record &out) override;
    bool doReread(const Record &current, Record &out) override;
    bool doRefresh(const Record *current, Record &out) override;
    int doRecordCount() override;
    bool doAfterDelete(const Record &deleted, Record &out) override;
    void doForgetInsert(const Record &record) override;
    bool doLocate(const std::vector<int> &fields, const QVariantList &values, LocateOptions options,
                  Record &out) override;
    bool doGoto(const Bookmark &bookmark, Record &out) override;

    // Lazily read results. The implementation reads records into their
    // places (appendPlace, valuesOf and markRead); a place not read yet has no
    // record yet.
    // readMore: appends further records at the end; false when the result has no more.
    virtual bool readMore() { return false; }
    // Reads the place index (and its neighbours); it lies within the known records.
    virtual void readAt(int) {}
    // Makes every place of the result known (the ones not read stay empty).
    virtual void readCount() {}
    // Whether places beyond the known ones may exist.
    virtual bool countUnknown() const { return false; }
    // Whether every record is read.
    virtual bool allRead() const { return true; }
    // Reads every record.
    void readAll();

    // For the implementations. Each place of the result holds a record's
    // values (fieldCount() of them, in field order) and its serial; a place
    // not read yet has serial 0 and null values.
    void clearRecords();
    int placeCount() const { return static_cast<int>(m_serials.size()); }
    void addRecord(const QVector<QVariant> &values, const QVector<QVariant> &stored = {});   // at the end
    // Values a place holds beyond its fields: a record's stored values
    // (Record::stored), valuesOf(index) + fieldCount() on; fixed when the
    // first place is made.
    virtual int storedWidth() const { return 0; }
    // A new place at the end, read (its values to be written); its index.
    int appendPlace();
    void dropLastPlace();
    // The values of place index, to be written for a place not read yet;
    // markRead then makes it read (forgetValues puts them back when not).
    QVariant *valuesOf(int index);
    void markRead(int index);
    void forgetValues(int index);
    void resizeRecords(int count);                // places not read yet stay empty
    void insertRecord(int at, const Record &record);
    void replaceRecord(int index, const Record &record);
    void eraseRecord(int index);
    qint64 serialAt(int index) const { return m_serialBase + index; }
    int indexOf(qint64 serial) const;
    bool exists(int index);                // the place exists (reading further when needed)
    // The record of a place, read when needed (the place must exist); the
    // reference holds until the next call.
    const Record &recordAt(int index);
    void copyRecord(int index, Record &out);   // the same, into out
    bool isRead(int index) const;
    bool visible(int index);
    qint64 m_nextSerial = 1;
    int m_current = -1;     // the current record's place

private:
    bool searchForward(int from, Record &out);
    bool searchBackward(int from, Record &out);
    void makePlaces(int count);
    void writeValues(int index, const QVector<QVariant> &values, const QVector<QVariant> &stored);
    class List;

    // The values of the places, side by side in blocks of kBlockPlaces
    // places (the last block grows as places are added), so that a large
    // result takes no memory block of its own per record.
    static constexpr int kBlockPlaces = 256;
    int m_width = 0;                                // values per place
    int m_fieldWidth = 0;                           // of which the fields'
    std::vector<std::vector<QVariant>> m_blocks;
    std::vector<qint64> m_serials;                  // per place; 0 while not read
    Record m_shown;                                 // the record recordAt gave last

    Filter m_filter;
    bool m_filtered = false;
    qint64 m_serialBase = 1;     // the serial of the record at place 0 while no record moved
    bool m_positional = true;    // every record's serial is m_serialBase + its place
};

} // namespace orv::db
