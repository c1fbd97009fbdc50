#pragma once
// A dataset whose records are held in memory, in a fixed order: the common
// part of Query (its result is read at open) and MemDataset. An optional
// record filter hides records: the filter sees the candidate record through
// the dataset's fields and answers whether it is shown.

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

    // For the implementations.
    void clearRecords();
    qint64 addRecord(QVector<QVariant> values);   // at the end; returns its serial
    int indexOf(qint64 serial) const;
    bool visible(int index);
    std::vector<Record> m_records;
    qint64 m_nextSerial = 1;
    int m_current = -1;     // index in m_records

private:
    Filter m_filter;
    bool m_filtered = false;
};

} // namespace orv::db
