#pragma once
// Reads every record of an open dataset for a control (the rows of a grid,
// the lines of a lookup list) and returns to the record it stood on. The
// walk is no scroll of the user: the dataset's controls stay quiet and its
// afterScroll handler does not run for it.

#include <functional>

#include "platform/db/Dataset.h"

namespace orv::ui {

inline void walkDataset(db::Dataset &ds, const std::function<void(db::Dataset &)> &perRecord)
{
    if (!ds.isActive() || ds.isEditing())
        return;
    struct Quiet {
        db::Dataset &ds;
        db::Bookmark here;
        explicit Quiet(db::Dataset &d) : ds(d), here(d.bookmark())
        {
            ds.afterScroll.block();
            ds.disableControls();
        }
        ~Quiet()
        {
            try {
                if (here.valid)
                    ds.gotoBookmark(here);
            } catch (...) {
            }
            ds.afterScroll.unblock();
            ds.enableControls();
        }
        Quiet(const Quiet &) = delete;
        Quiet &operator=(const Quiet &) = delete;
    } quiet(ds);
    for (ds.first(); !ds.eof(); ds.next())
        perRecord(ds);
}

} // namespace orv::ui
