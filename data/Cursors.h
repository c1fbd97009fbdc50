#pragma once
// Building the cursors of the data modules from the schema description: a
// table cursor carries the table's sort list and the declared fields of its
// main cursor; a data source has its automatic edit set explicitly.

#include <cstddef>

#include <QObject>
#include <QString>

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace orv {

// A cursor on `tabel` named `naam` (its objectName), owned by `eigenaar`.
// With declareer false it declares no fields and so has every column.
db::Table *maakCursor(QObject *eigenaar, db::Database *database, const QString &naam,
                      const QString &tabel, bool declareer = true);

db::DataSource *maakDataSource(QObject *eigenaar, const QString &naam, db::Dataset *cursor,
                               bool autoEdit);

// One cursor of a data module: "Table" + letter + code on `tabel`, with the
// data source "DataSource" + letter + code (none when `bron` is null).
template <class Module>
struct CursorDef {
    const char *code;
    const char *tabel;
    db::Table *Module::*cursor;
    db::DataSource *Module::*bron;
    bool autoEdit = false;
};

// Builds the cursors of `module` in the order given. With declareer false
// they declare no fields (every column of the table).
template <class Module, std::size_t N>
void maakCursors(Module &module, db::Database *database, const QString &letter,
                 const CursorDef<Module> (&defs)[N], bool declareer = true)
{
    for (const CursorDef<Module> &d : defs) {
        const QString code = QString::fromLatin1(d.code);
        db::Table *cursor = maakCursor(&module, database, QStringLiteral("Table") + letter + code,
                                       QString::fromLatin1(d.tabel), declareer);
        module.*d.cursor = cursor;
        if (d.bron)
            module.*d.bron = maakDataSource(&module, QStringLiteral("DataSource") + letter + code,
                                            cursor, d.autoEdit);
    }
}

} // namespace orv
