/*
 * Looks in the schema of an opened database for objects the program never makes: a view or virtual
 * table carrying the name of one of its tables, or any trigger. It returns a Dutch message for the
 * first one found, or an empty string when there is none.
 */
#include "data/Openingscontrole.h"

#include <algorithm>
#include <vector>

#include "data/Schema.h"

namespace orv::openingscontrole {

QString schemaBezwaar(db::Database &database)
{
    const QList<db::SchemaObject> objecten = database.schemaObjects();
    for (const db::SchemaObject &object : objecten) {
        // All views and virtual tables are checked before any trigger, whatever their order in the
        // schema. Names match without regard to case, and the message uses the program's spelling.
        if (object.kind != db::SchemaObject::Kind::View && object.kind != db::SchemaObject::Kind::VirtualTable)
            continue;
        const std::vector<schema::Tabel> &tabellen = schema::administratieTabellen();
        const auto tabel = std::find_if(tabellen.cbegin(), tabellen.cend(), [&object](const schema::Tabel &t) {
            return t.naam.compare(object.name, Qt::CaseInsensitive) == 0;
        });
        if (tabel == tabellen.cend())
            continue;
        return object.kind == db::SchemaObject::Kind::View
            ? QStringLiteral("%1 is geen tabel maar een view").arg(tabel->naam)
            : QStringLiteral("%1 is geen gewone tabel maar een virtuele tabel").arg(tabel->naam);
    }
    for (const db::SchemaObject &object : objecten)
        if (object.kind == db::SchemaObject::Kind::Trigger)
            return QStringLiteral("het bestand bevat een trigger (%1) op %2; een administratie heeft geen triggers")
                .arg(object.name, object.table);
    return {};
}

} // namespace orv::openingscontrole
