#pragma once
// A bound on the temporary files of the engine (sorts that spill, temporary
// b-trees of DISTINCT, GROUP BY, UNION and recursive queries) for the
// connections opened through it.
//
// It registers a file layer of its own (vfsName()) over the engine's default
// one: the database file, its journal and its write-ahead log pass straight
// through; the temporary files are counted as they grow. A write that would
// take all temporary files together past limit() is refused as a full disk,
// the statement ends, and the engine gives the space back as it closes the
// files (they are deleted when closed). failure() turns that refusal into a
// DatabaseError of kind TooLarge whose message names the bound. A limit of 0
// bounds nothing.
//
// The bound outlives the connections opened through it; it is used on the
// thread of those connections only.

#include <memory>
#include <optional>

#include <QString>

#include "platform/db/Errors.h"

struct sqlite3;

namespace orv::db {

class TempStorageBound {
public:
    TempStorageBound();
    ~TempStorageBound();
    TempStorageBound(const TempStorageBound &) = delete;
    TempStorageBound &operator=(const TempStorageBound &) = delete;

    QString vfsName() const;
    qint64 limit() const;
    void setLimit(qint64 bytes);
    qint64 used() const;   // bytes the open temporary files hold now

    // When the last refusal on connection came from a bound: the error that
    // says so (asked once: the mark is cleared).
    static std::optional<DatabaseError> failure(sqlite3 *connection);

    struct State;

private:
    std::unique_ptr<State> m_state;
};

} // namespace orv::db
