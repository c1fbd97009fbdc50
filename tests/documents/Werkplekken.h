#pragma once
// Workstations for the numbering tests: copies of the test binary, started
// with --werkplek, that make new documents on one administration at the
// same moment.

#include <iostream>

#include <QFileInfo>
#include <QSet>

#include "core/Werkplekstart.h"
#include "platform/db/Errors.h"

namespace orv::test {

// A workstation: `aantal` new documents of one line (one A1) for debtor 100.
// Prints each number, or FOUT and the message.
template <class Omgeving>
int werkplek(const QString &pad, int aantal)
{
    Omgeving o(pad);
    wachtOpAlleWerkplekken(QFileInfo(pad).path());
    for (int i = 0; i < aantal; ++i) {
        try {
            o.invoer.toonDebiteur(100);
            if (!o.invoer.nieuw()) {
                std::cout << "FOUT " << o.meldingen.join(u'|').toStdString() << '\n';
                continue;
            }
            o.regel(QStringLiteral("A1"), 1);
            const qint64 nummer = o.invoer.huidigDocument();
            if (!o.invoer.sluit())
                std::cout << "FOUT niet gesloten\n";
            std::cout << nummer << '\n';
        } catch (const db::Error &e) {
            std::cout << "FOUT " << e.message().toStdString() << '\n';
        }
    }
    std::cout.flush();
    return 0;
}

// Starts `processen` workstations making `aantal` documents each on the file
// `pad` and lets them go at once, when every one is ready. Returns what went
// wrong (empty: nothing); `nummers` receives every number issued.
inline QString draaiWerkplekken(const QString &pad, int processen, int aantal, QSet<qint64> &nummers)
{
    Werkplekstart werkplekken(QFileInfo(pad).path());
    for (int p = 0; p < processen; ++p)
        if (!werkplekken.start({"--werkplek", pad, QString::number(aantal)}))
            return QStringLiteral("werkplek start niet");
    if (const QString fout = werkplekken.laatGaan(); !fout.isEmpty())
        return fout;
    for (auto &proces : werkplekken.processen()) {
        if (!proces->waitForFinished(240000) || proces->exitCode() != 0)
            return QStringLiteral("werkplek eindigt niet goed");
        for (const QByteArray &regel : proces->readAllStandardOutput().trimmed().split('\n')) {
            if (regel.startsWith("FOUT") || nummers.contains(regel.toLongLong()))
                return QString::fromUtf8(regel);
            nummers.insert(regel.toLongLong());
        }
    }
    return {};
}

} // namespace orv::test
