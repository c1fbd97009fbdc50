#pragma once
// A pipeline over a data source of the dataset layer. Traversing, it walks
// the dataset's cursor from the first record; single-record, it reads the
// record the cursor is on. Its fields are those of the open dataset; while
// it is closed, its declared fields (or those it had when last open).

#include <QPointer>

#include "platform/db/DataSource.h"
#include "platform/report/Pipeline.h"

namespace orv::report {

class DataSourcePipeline : public Pipeline {
public:
    DataSourcePipeline(QString name, db::DataSource *source, Mode mode = Mode::Traversing);

    db::DataSource *dataSource() const { return m_source; }
    void setDataSource(db::DataSource *source) { m_source = source; }

    void first() override;
    void next() override;
    bool eof() const override;

protected:
    QStringList fieldNames() const override;
    QVariant fieldValue(const QString &field) const override;

private:
    db::Dataset *openDataset() const;

    QPointer<db::DataSource> m_source;
};

} // namespace orv::report
