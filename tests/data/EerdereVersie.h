#pragma once
// An administration as an earlier version left it: its Yes/No columns were
// made without NOT NULL DEFAULT 0, a "no" in them is empty (NULL), and the
// program's own tables (FactuurBTWBerekening) are not there.

#include <QStringList>

#include "data/Schema.h"
#include "platform/db/Database.h"

namespace orv::test {

// Rebuilds the named tables (every table with a Yes/No column when none
// are named) with their Yes/No columns as an earlier version made them,
// keeping rows and indexes, and empties each Yes/No value that is "no";
// drops the program's own tables.
inline void zoalsEerdereVersie(db::Database &d, const QStringList &tabellen = {})
{
    for (const schema::Tabel &t : schema::administratieTabellen()) {
        if (schema::isEigenTabel(t.naam)) {
            if (d.hasTable(t.naam))
                d.execute(QStringLiteral("DROP TABLE %1").arg(schema::quoteNaam(t.naam)));
            continue;
        }
        if (!tabellen.isEmpty() && !tabellen.contains(t.naam))
            continue;
        QStringList kolommen, janee;
        for (const schema::Veld &v : t.opgeslagenVelden()) {
            kolommen << schema::quoteNaam(v.naam);
            if (v.soort == schema::Soort::JaNee)
                janee << schema::quoteNaam(v.naam);
        }
        if (janee.isEmpty() || !d.hasTable(t.naam))
            continue;
        const QString naam = schema::quoteNaam(t.naam);
        const QString nu = schema::quoteNaam(t.naam + QStringLiteral("Nu"));
        QStringList opdrachten = schema::ddl(t);
        d.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(naam, nu));
        d.execute(opdrachten.takeFirst().replace(QStringLiteral(" NOT NULL DEFAULT 0"), QString()));
        d.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(naam, kolommen.join(u','), nu));
        d.execute(QStringLiteral("DROP TABLE %1").arg(nu));
        for (const QString &index : opdrachten)
            d.execute(index);
        for (const QString &kolom : janee)
            d.execute(QStringLiteral("UPDATE %1 SET %2=NULL WHERE %2=0").arg(naam, kolom));
    }
    d.forgetSchema();
}

} // namespace orv::test
