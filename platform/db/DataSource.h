#pragma once
// The link between one dataset and the data-aware controls and report
// pipelines that show it. It relays the dataset's signals (none while the
// dataset's controls are disabled). With autoEdit on, a control that is
// about to change a field calls edit(), which starts an edit of a browsed
// record; with autoEdit off, edit() changes nothing and answers whether the
// dataset is already editing.

#include <QObject>
#include <QPointer>

#include "platform/db/Dataset.h"

namespace orv::db {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    explicit DataSource(Dataset *dataset, QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }
    void setDataset(Dataset *dataset);
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on) { m_autoEdit = on; }
    bool isActive() const { return m_dataset && m_dataset->isActive(); }
    Dataset::State state() const { return m_dataset ? m_dataset->state() : Dataset::State::Inactive; }

    bool edit();   // may throw like Dataset::edit

    void disableControls();
    void enableControls();

signals:
    void datasetChanged();
    void opened();
    void closed();
    void refreshed();
    void stateChanged();
    void recordChanged();
    void fieldChanged(orv::db::Field *field);

private:
    QPointer<Dataset> m_dataset;
    QList<QMetaObject::Connection> m_connections;
    bool m_autoEdit = true;
};

} // namespace orv::db
