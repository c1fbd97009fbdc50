#pragma once
// A read transaction on a connection of its own to an administration file
// (Database::takeSnapshot): every statement run through it sees the file as
// it was committed when the snapshot was taken, whatever this or another
// connection writes meanwhile. A cursor that reads a large result lazily
// keeps one while part of the result is still unread, so what it reads later
// belongs to the same result as what it read first.
//
// The snapshot's end (its destruction) gives the connection back to the
// database for a later snapshot. When the database closes first, the
// snapshot's statements raise DatabaseError ("Er is geen database geopend").

#include <memory>

#include <QString>

#include "platform/db/Database.h"

namespace orv::db {

class SqliteStatement;

class ReadSnapshot {
public:
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;

    // The statement of sql prepared on the snapshot's connection; the same
    // object for the same text and slot while the connection lasts (a
    // result stepped through in one slot while the same text runs in another).
    SqliteStatement &statement(const QString &sql, int slot = 0);

private:
    friend class Database;
    ReadSnapshot(Database &database, std::shared_ptr<Database::Reader> reader);

    QPointer<Database> m_database;
    std::shared_ptr<Database::Reader> m_reader;
};

} // namespace orv::db
