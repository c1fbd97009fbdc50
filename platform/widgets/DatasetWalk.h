#pragma once
// Reads every record of an open dataset for a control (the rows of a grid,
// the lines of a lookup list) and returns to the record it stood on. The
// walk is no scroll of the user: the dataset's controls stay quiet and its
// afterScroll handler does not run for it. isLastRecord answers, just as
// quietly, whether the current record is the last one.

#include <functional>

#include "platform/db/Dataset.h"

namespace orv::ui {

// While it lives the dataset's controls and afterScroll are quiet; at its
// end the dataset is back on the record it stood on.
class QuietVisit {
public:
    explicit QuietVisit(db::Dataset &ds) : m_ds(ds), m_here(ds.bookmark())
    {
        m_ds.afterScroll.block();
        m_ds.disableControls();
    }
    ~QuietVisit()
    {
        try {
            if (m_here.valid)
                m_ds.gotoBookmark(m_here);
        } catch (...) {
        }
        m_ds.afterScroll.unblock();
        m_ds.enableControls();
    }
    QuietVisit(const QuietVisit &) = delete;
    QuietVisit &operator=(const QuietVisit &) = delete;

private:
    db::Dataset &m_ds;
    db::Bookmark m_here;
};

inline void walkDataset(db::Dataset &ds, const std::function<void(db::Dataset &)> &perRecord)
{
    if (!ds.isActive() || ds.isEditing())
        return;
    QuietVisit quiet(ds);
    for (ds.first(); !ds.eof(); ds.next())
        perRecord(ds);
}

inline bool isLastRecord(db::Dataset &ds)
{
    if (!ds.isActive() || ds.isEditing() || ds.isEmpty())
        return false;
    QuietVisit quiet(ds);
    ds.next();   // on the last record it stays there and sets eof
    return ds.eof();
}

} // namespace orv::ui
