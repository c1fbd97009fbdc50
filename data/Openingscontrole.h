#pragma once
// What an administration must be before the program (or orvanta-beheer)
// opens it, beyond being a database of the engine.
//
// The program makes no views and no triggers. In an administration a table
// of the program's (any of schema::administratieTabellen()) that is a view
// or a virtual table, or a trigger on any table, is a crafted or foreign
// file: a view's query or a trigger's statements could run as long as they
// like, and the program would index or write through them.
// schemaBezwaar() tells the first such object in Dutch, naming it ("Groepen
// is geen tabel maar een view"); empty when there is none. It only reads the
// schema.
//
// Tijdslimiet: how long the check and the opening of an administration may
// take, each (ms). A file of this program answers in a fraction of a second;
// a crafted one must not hold up the program, and a file another program
// holds a write lock on is told within it.

#include <QString>

#include "platform/db/Database.h"

namespace orv::openingscontrole {

inline constexpr int Tijdslimiet = 5000;   // ms

QString schemaBezwaar(db::Database &database);

} // namespace orv::openingscontrole
