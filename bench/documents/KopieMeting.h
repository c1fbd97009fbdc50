#pragma once
// Runs a piece of work and its bare counterpart, each on a fresh copy of the
// same administration, interleaved so that a change of load falls on both;
// the copying is not timed. Each function gets the path of its copy and
// answers its time.

#include <functional>
#include <vector>

#include <QFile>
#include <QString>

#include "platform/db/Database.h"

namespace bench {

// Removes a copy with its write-ahead log and index.
inline void verwijderKopie(const QString &pad)
{
    for (const char *staart : {"", "-wal", "-shm"})
        QFile::remove(pad + QLatin1String(staart));
}

struct KopieMeting {
    std::vector<double> run, kaal;
};

inline KopieMeting meetOpKopieen(const QString &sjabloon, int runs, const std::function<double(const QString &)> &run,
                                 const std::function<double(const QString &)> &kaal)
{
    KopieMeting m;
    for (int i = 0; i < runs; ++i) {
        const QString a = sjabloon + QStringLiteral(".run-%1").arg(i);
        const QString b = sjabloon + QStringLiteral(".kaal-%1").arg(i);
        orv::db::Database::backup(sjabloon, a);
        orv::db::Database::backup(sjabloon, b);
        if (i % 2) {
            m.kaal.push_back(kaal(b));
            m.run.push_back(run(a));
        } else {
            m.run.push_back(run(a));
            m.kaal.push_back(kaal(b));
        }
        verwijderKopie(a);
        verwijderKopie(b);
    }
    return m;
}

} // namespace bench
