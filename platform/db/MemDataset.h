#pragma once
// A dataset in memory with declared fields (invoice VAT lines, sales
// statistics). open() starts it empty; records are added with append/insert
// and post like a table; close() drops them. insert() places the new record
// before the current one, append() at the end. setFilter()/setFiltered() hide
// records (BufferedDataset).

#include "platform/db/BufferedDataset.h"

namespace orv::db {

class MemDataset : public BufferedDataset {
    Q_OBJECT
public:
    explicit MemDataset(QObject *parent = nullptr);
    ~MemDataset() override;

    void emptyDataset();

protected:
    void doOpen(std::vector<FieldDef> &defs) override;
    void doClose() override;
    void doInsert(Record &record, const std::vector<bool> &modified) override;
    void doUpdate(const Record &old, Record &record, const std::vector<bool> &modified) override;
    void doDelete(const Record &record) override;
};

} // namespace orv::db
