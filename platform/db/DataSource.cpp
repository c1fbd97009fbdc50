/*
 * Relays one dataset's signals as its own and passes edit and control-disable requests on to that
 * dataset. setDataset drops the old dataset's connections before linking the new one, and a
 * destroyed dataset resets the source to none.
 */
#include "platform/db/DataSource.h"

namespace orv::db {

DataSource::DataSource(QObject *parent) : QObject(parent) {}

DataSource::DataSource(Dataset *dataset, QObject *parent) : QObject(parent)
{
    setDataset(dataset);
}

void DataSource::setDataset(Dataset *dataset)
{
    // Setting the same dataset again changes nothing and emits no datasetChanged.
    if (m_dataset == dataset)
        return;
    // The old connections go first, so the previous dataset's signals stop reaching this source.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataset = dataset;
    if (dataset) {
        // When the dataset is destroyed, setDataset(nullptr) clears these connections and emits
        // datasetChanged.
        m_connections << connect(dataset, &Dataset::opened, this, &DataSource::opened)
                      << connect(dataset, &Dataset::closed, this, &DataSource::closed)
                      << connect(dataset, &Dataset::refreshed, this, &DataSource::refreshed)
                      << connect(dataset, &Dataset::stateChanged, this, &DataSource::stateChanged)
                      << connect(dataset, &Dataset::recordChanged, this, &DataSource::recordChanged)
                      << connect(dataset, &Dataset::fieldChanged, this, &DataSource::fieldChanged)
                      << connect(dataset, &QObject::destroyed, this, [this] { setDataset(nullptr); });
    }
    emit datasetChanged();
}

bool DataSource::edit()
{
    if (!m_dataset || !m_dataset->isActive())
        return false;
    // An edit already running counts as success, even with autoEdit off.
    if (m_dataset->isEditing())
        return true;
    if (!m_autoEdit)
        return false;
    m_dataset->edit();
    // The result is read back from the dataset, since edit() may leave it not editing.
    return m_dataset->isEditing();
}

void DataSource::disableControls()
{
    if (m_dataset)
        m_dataset->disableControls();
}

void DataSource::enableControls()
{
    if (m_dataset)
        m_dataset->enableControls();
}

} // namespace orv::db
