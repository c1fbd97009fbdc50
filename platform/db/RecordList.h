#pragma once
// The records of a dataset by their place in its order, for a control that
// shows many at once (a grid). Records are read as the control asks for
// them, and reading them never moves the dataset's cursor nor sends a
// signal. While the list lives it shows the same records at each call: a
// table's list reads from a snapshot of the file taken when the list was
// made, a query's list is the query's own result. What is posted meanwhile
// shows in the next list (a grid makes one each time it reloads).
//
// at() gives a record's stored values; Dataset::readThrough shows it through
// the fields with its calculated and lookup values.

#include "platform/db/Dataset.h"

namespace orv::db {

class RecordList {
public:
    virtual ~RecordList() = default;
    virtual int count() = 0;
    virtual const Record &at(int place) = 0;   // 0 <= place < count()
    // The place of the record the bookmark stands for; -1 when the list does not hold it.
    virtual int placeOf(const Bookmark &bookmark) = 0;
};

} // namespace orv::db
