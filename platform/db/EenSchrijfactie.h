#pragma once
// Runs `werk` as one write on `database`: inside the transaction that is
// open already (its owner commits or rolls back), or else in a transaction
// of its own that is committed when `werk` returns and rolled back when it
// throws; the exception goes on to the caller.

#include <utility>

#include "platform/db/Database.h"

namespace orv::db {

template<typename Werk>
void alsEenSchrijfactie(Database &database, Werk &&werk)
{
    if (database.inTransaction()) {
        std::forward<Werk>(werk)();
        return;
    }
    database.startTransaction();
    try {
        std::forward<Werk>(werk)();
        database.commit();
    } catch (...) {
        if (database.inTransaction())
            database.rollbackQuietly();
        throw;
    }
}

} // namespace orv::db
