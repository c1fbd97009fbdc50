/*
 * Adapts a dataset-layer data source to the report Pipeline. Navigation and values go through
 * openDataset(), which yields a dataset only when the source exists and is active. While the
 * dataset is closed, navigation does nothing, eof() is true and values are empty.
 */
#include "platform/report/DataSourcePipeline.h"

namespace orv::report {

DataSourcePipeline::DataSourcePipeline(QString name, db::DataSource *source, Mode mode)
    : Pipeline(std::move(name), mode), m_source(source)
{
}

db::Dataset *DataSourcePipeline::openDataset() const
{
    db::Dataset *ds = m_source ? m_source->dataset() : nullptr;
    // Being a QPointer, m_source becomes null once the data source is destroyed, so a deleted
    // source behaves like a closed one.
    return ds && ds->isActive() ? ds : nullptr;
}

void DataSourcePipeline::first()
{
    if (db::Dataset *ds = openDataset())
        ds->first();
}

void DataSourcePipeline::next()
{
    if (db::Dataset *ds = openDataset())
        ds->next();
}

bool DataSourcePipeline::eof() const
{
    db::Dataset *ds = openDataset();
    // An empty dataset counts as ended even before eof() says so, so a traversal over zero records
    // yields no rows.
    return !ds || ds->eof() || ds->isEmpty();
}

QStringList DataSourcePipeline::fieldNames() const
{
    db::Dataset *ds = m_source ? m_source->dataset() : nullptr;
    if (!ds)
        return {};
    // A closed dataset still gives names, from its field definitions, so fields can be listed
    // without opening it.
    if (ds->isActive())
        return ds->fieldNames();
    QStringList names;
    for (const db::FieldDef &def : ds->fieldDefs())
        names.append(def.name);
    return names;
}

QVariant DataSourcePipeline::fieldValue(const QString &field) const
{
    db::Dataset *ds = openDataset();
    if (!ds || ds->isEmpty())
        return {};
    const db::Field *f = ds->findField(field);
    return f ? f->value() : QVariant();
}

} // namespace orv::report
