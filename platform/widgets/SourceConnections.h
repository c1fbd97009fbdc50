#pragma once
// The connections of a control to its data source, kept together so that
// they can all be dropped when the control turns to another source.

#include <initializer_list>

#include <QList>
#include <QObject>

#include "platform/db/DataSource.h"

namespace orv::ui {

class SourceConnections {
public:
    using Signal = void (db::DataSource::*)();

    // Disconnects everything connected so far.
    void clear()
    {
        for (const auto &c : m_connections)
            QObject::disconnect(c);
        m_connections.clear();
    }

    // Connects slot to every signal that replaces the records as a whole
    // (another dataset, opened, closed, refreshed), then to the extra signals.
    template <class Receiver, class Slot>
    void onWholeChange(db::DataSource *source, Receiver *receiver, Slot slot, std::initializer_list<Signal> extra = {})
    {
        for (Signal signal : {&db::DataSource::datasetChanged, &db::DataSource::opened, &db::DataSource::closed,
                              &db::DataSource::refreshed})
            m_connections << QObject::connect(source, signal, receiver, slot);
        for (Signal signal : extra)
            m_connections << QObject::connect(source, signal, receiver, slot);
    }

    template <class SourceSignal, class Receiver, class Slot>
    void on(db::DataSource *source, SourceSignal signal, Receiver *receiver, Slot slot)
    {
        m_connections << QObject::connect(source, signal, receiver, slot);
    }

private:
    QList<QMetaObject::Connection> m_connections;
};

} // namespace orv::ui
