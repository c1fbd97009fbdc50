/*
 * Creates the table cursors and data sources of the data modules, each a child of the owner given
 * and named through its objectName.
 */
#include "data/Cursors.h"

#include "data/Schema.h"

namespace orv {

db::Table *maakCursor(QObject *eigenaar, db::Database *database, const QString &naam,
                      const QString &tabel, bool declareer)
{
    const schema::Tabel *t = schema::tabel(tabel);
    Q_ASSERT_X(t, "maakCursor", qPrintable(tabel));
    // The cursor takes the schema's sort list; the table name must be in the schema description.
    auto *cursor = new db::Table(database, t->naam, t->sortering, eigenaar);
    cursor->setObjectName(naam);
    if (declareer)
        cursor->setFieldDefs(schema::veldDeclaraties(*t));
    return cursor;
}

db::DataSource *maakDataSource(QObject *eigenaar, const QString &naam, db::Dataset *cursor,
                               bool autoEdit)
{
    auto *bron = new db::DataSource(cursor, eigenaar);
    bron->setObjectName(naam);
    bron->setAutoEdit(autoEdit);
    return bron;
}

} // namespace orv
