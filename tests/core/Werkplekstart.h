#pragma once
// Workstations that meet for certain: copies of the test binary, each a
// process of its own, that run side by side however loaded the machine is.
//
// - In the workstation: once it has opened the administration and prepared
//   its first step, wachtOpAlleWerkplekken(map) says it is ready (a file
//   "klaar-<pid>" in the administration's folder) and waits there.
// - In the test: Werkplekstart starts the workstations and laatGaan() lets
//   them go (the file "start") only when every one of them is ready, so no
//   workstation can be done before another has begun. A workstation that
//   ends before it is ready is told, not waited for.

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

namespace orv::test {

inline QString startbestand(const QString &map)
{
    return map + QStringLiteral("/start");
}

// The workstation's side of the barrier.
inline void wachtOpAlleWerkplekken(const QString &map)
{
    QFile klaar(map + QStringLiteral("/klaar-%1").arg(QCoreApplication::applicationPid()));
    if (klaar.open(QIODevice::WriteOnly))
        klaar.close();
    while (!QFile::exists(startbestand(map)))
        QThread::usleep(200);
}

// The test's side: the workstations of one meeting in the folder `map`.
class Werkplekstart {
public:
    explicit Werkplekstart(const QString &map) : m_map(map)
    {
        // A meeting before in the same folder leaves nothing behind.
        QDir dir(m_map);
        for (const QString &naam : dir.entryList({QStringLiteral("klaar-*"), QStringLiteral("start")}, QDir::Files))
            dir.remove(naam);
    }

    // Starts the test binary again with `argumenten`; false when it does not start.
    bool start(const QStringList &argumenten)
    {
        auto proces = std::make_unique<QProcess>();
        proces->start(QCoreApplication::applicationFilePath(), argumenten);
        if (!proces->waitForStarted())
            return false;
        m_processen.push_back(std::move(proces));
        return true;
    }

    // Waits until every workstation is ready, then lets them all go at once.
    // Returns what went wrong; empty when they were let go.
    QString laatGaan(int wachtMs = 240000)
    {
        QDeadlineTimer binnen(wachtMs);
        while (klaar() < int(m_processen.size())) {
            for (const auto &proces : m_processen)
                if (proces->waitForFinished(1) || proces->state() == QProcess::NotRunning)
                    return QStringLiteral("werkplek eindigt voor hij klaar is: ")
                           + QString::fromLocal8Bit(proces->readAllStandardError());
            if (binnen.hasExpired())
                return QStringLiteral("werkplekken niet klaar");
        }
        QFile start(startbestand(m_map));
        if (!start.open(QIODevice::WriteOnly))
            return QStringLiteral("geen startbestand");
        start.close();
        return {};
    }

    std::vector<std::unique_ptr<QProcess>> &processen() { return m_processen; }

private:
    int klaar() const
    {
        return int(QDir(m_map).entryList({QStringLiteral("klaar-*")}, QDir::Files).size());
    }

    QString m_map;
    std::vector<std::unique_ptr<QProcess>> m_processen;
};

} // namespace orv::test
