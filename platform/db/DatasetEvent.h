#pragma once
// One event of a dataset (beforePost, afterScroll, ...): any number of
// handlers, so that a form's own handler never replaces the table rules a
// data module put on the same cursor.
//
// - add(handler) appends a handler; add(context, handler) does the same and
//   drops the handler when the context object is destroyed (a form's
//   handlers go with the form). Both return an id for remove().
// - Order: handlers added with HandlerOrder::Rules (the table rules of a data
//   module) run first, the others after them; within each group in the order
//   they were added. So a rule refuses a post before any form's beforePost
//   runs, and a form's afterPost sees the cursor where the rules put it.
// - A handler that throws stops the event there: the handlers after it do
//   not run and the exception travels on (beforePost and beforeDelete refuse
//   by throwing Abort).
// - While blocked (block()/unblock(), counted) the event runs nothing.
// A handler may add or remove handlers while the event runs; that takes
// effect the next time the event runs.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>

namespace orv::db {

enum class HandlerOrder { Rules, Normal };

template <class... Args>
class DatasetEvent {
public:
    using Handler = std::function<void(Args...)>;

    DatasetEvent() = default;
    DatasetEvent(const DatasetEvent &) = delete;
    DatasetEvent &operator=(const DatasetEvent &) = delete;

    int add(Handler handler, HandlerOrder order = HandlerOrder::Normal)
    {
        return insert(Entry{++m_lastId, std::move(handler), order, {}, false});
    }
    int add(QObject *context, Handler handler, HandlerOrder order = HandlerOrder::Normal)
    {
        return insert(Entry{++m_lastId, std::move(handler), order, context, true});
    }
    void remove(int id)
    {
        change([id](std::vector<Entry> &entries) { std::erase_if(entries, [id](const Entry &e) { return e.id == id; }); });
    }
    bool isEmpty() const
    {
        return !m_entries || std::none_of(m_entries->begin(), m_entries->end(), [](const Entry &e) { return e.alive(); });
    }

    void block() { ++m_blocked; }
    void unblock() { m_blocked = m_blocked > 0 ? m_blocked - 1 : 0; }
    bool isBlocked() const { return m_blocked > 0; }

    void operator()(Args... args) const
    {
        if (m_blocked > 0 || !m_entries)
            return;
        // The list as it is now: handlers may change the event meanwhile.
        const std::shared_ptr<const std::vector<Entry>> entries = m_entries;
        for (const Entry &e : *entries)
            if (e.alive())
                e.handler(args...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
        HandlerOrder order;
        QPointer<QObject> context;
        bool hasContext;
        bool alive() const { return !hasContext || !context.isNull(); }
    };

    // A changed copy replaces the list; handlers of destroyed contexts drop out.
    template <class Change>
    void change(Change apply)
    {
        auto entries = m_entries ? std::make_shared<std::vector<Entry>>(*m_entries)
                                 : std::make_shared<std::vector<Entry>>();
        std::erase_if(*entries, [](const Entry &e) { return !e.alive(); });
        apply(*entries);
        if (entries->empty())
            m_entries.reset();
        else
            m_entries = std::move(entries);
    }

    int insert(Entry entry)
    {
        const int id = entry.id;
        change([&entry](std::vector<Entry> &entries) {
            // After the last handler of the same or an earlier group.
            auto at = std::find_if(entries.begin(), entries.end(),
                                   [&](const Entry &e) { return e.order > entry.order; });
            entries.insert(at, std::move(entry));
        });
        return id;
    }

    std::shared_ptr<const std::vector<Entry>> m_entries;
    int m_lastId = 0;
    int m_blocked = 0;
};

} // namespace orv::db
