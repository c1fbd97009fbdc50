#pragma once
// The set-up of the tests of the long runs: the administration of the order
// tests (invoicing year 2026, articles A1, B2, M1 and Tekst, currency 1 at
// 0.92, debtors 1 to 3) with its log book cursor bound, so that what a run
// logs lands in the file; its log lines, and everything but the log book.

#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include "common/Logboek.h"
#include "data/Schema.h"
#include "platform/db/Table.h"
#include "documents/GereedmeldFixture.h"

namespace orv::testhulp {

class RunAdministratie : public OrderAdministratie {
public:
    explicit RunAdministratie(const QString &pad = {}) : OrderAdministratie(pad)
    {
        const schema::Tabel *tabel = schema::tabel(QStringLiteral("Logboek"));
        m_log = std::make_unique<db::Table>(&db, tabel->naam, tabel->sortering);
        m_log->setFieldDefs(schema::veldDeclaraties(*tabel));
        m_log->open();
        m_vorigLogboek = gekoppeldLogboek();
        koppelLogboek(m_log.get());
        zetLogboekGebruiker(QStringLiteral("Factuur"));
    }
    // The log book bound before (of an administration still in use) is bound again.
    ~RunAdministratie() { koppelLogboek(m_vorigLogboek); }

    QStringList logregels() { return rijen(QStringLiteral("SELECT Tekst FROM Logboek ORDER BY rowid")); }

    // Everything the file holds but the log book.
    QStringList gegevens()
    {
        QStringList uit = inhoud();
        const qsizetype begin = uit.indexOf(QStringLiteral("== Logboek"));
        qsizetype eind = begin + 1;
        while (eind < uit.size() && !uit.at(eind).startsWith(QLatin1String("== ")))
            ++eind;
        uit.remove(begin, eind - begin);
        return uit;
    }

private:
    std::unique_ptr<db::Table> m_log;
    db::Table *m_vorigLogboek = nullptr;
};

} // namespace orv::testhulp

namespace orv::testhulp {

// A second workstation that holds the write lock of an administration: the
// test binary started again with "--schrijfslot <path>" (see
// houdSchrijfslot). It takes the lock, says so, and lets go when it is
// freed or its input closes.
class Schrijfslot {
public:
    explicit Schrijfslot(const QString &pad)
    {
        m_proces.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--schrijfslot"), pad});
        // However long a loaded machine takes to start it, until it has
        // said so or ended.
        QDeadlineTimer binnen(240000);
        if (m_proces.waitForStarted())
            while (!m_proces.canReadLine() && m_proces.state() != QProcess::NotRunning && !binnen.hasExpired())
                m_proces.waitForReadyRead(1000);
        m_bezet = m_proces.readAllStandardOutput().trimmed() == "bezet";
    }
    ~Schrijfslot() { vrij(); }
    bool bezet() const { return m_bezet; }
    void vrij()
    {
        if (m_proces.state() == QProcess::NotRunning)
            return;
        m_proces.closeWriteChannel();
        m_proces.waitForFinished(30000);
    }

private:
    QProcess m_proces;
    bool m_bezet = false;
};

// The second workstation's side: call from main() when argv[1] is
// "--schrijfslot"; holds the lock until its input closes.
inline int houdSchrijfslot(const QString &pad)
{
    db::Database database;
    database.open(pad);
    database.startTransaction();
    std::cout << "bezet" << std::endl;
    std::string regel;
    while (std::getline(std::cin, regel)) {
    }
    database.rollback();
    return 0;
}

// main() of a test on widgets whose binary is also the second workstation.
template <class Test>
int widgettestMetSchrijfslot(int argc, char **argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--schrijfslot") == 0) {
        QCoreApplication app(argc, argv);
        return houdSchrijfslot(app.arguments().at(2));
    }
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace orv::testhulp

namespace orv::testhulp {

// A text as the log book holds it: in rows of 80 characters.
inline QStringList logStukken(const QString &tekst)
{
    QStringList stukken;
    for (qsizetype i = 0; i < tekst.size(); i += 80)
        stukken << tekst.mid(i, 80);
    return stukken;
}

// A run failed at its n-th write (n = 1 .. schrijfacties in turn, then at
// random), 100 times: each time the data of the file is exactly as before,
// and the log book gained `log` (the lines written before the transaction,
// the error and the abort line).
inline void foutProeven(RunAdministratie &a, int schrijfacties, const QStringList &log,
                        const std::function<void(int n)> &draai)
{
    QVERIFY(schrijfacties > 0);
    const QStringList voor = a.gegevens();
    QRandomGenerator toeval(20261214);
    for (int proef = 0; proef < 100; ++proef) {
        const int n = proef < schrijfacties ? proef + 1 : int(toeval.bounded(1, schrijfacties + 1));
        const QStringList logVoor = a.logregels();
        draai(n);
        QVERIFY2(a.gegevens() == voor, qPrintable(QStringLiteral("fout bij schrijfactie %1").arg(n)));
        QCOMPARE(a.logregels().mid(logVoor.size()), log);
        QVERIFY(!a.db.inTransaction());
    }
}

} // namespace orv::testhulp

namespace orv::testhulp {

// Runs a run while a second workstation holds the write lock of `a` (the
// run's connection `database` waits 200 ms for it): `draai` gives back the
// run's error text, which must say that the database is busy, and the file
// must be unchanged. The lock is free again afterwards.
inline void bijBezetSchrijfslot(RunAdministratie &a, db::Database &database, const std::function<QString()> &draai)
{
    const QStringList voor = a.inhoud();
    database.setBusyTimeout(200);
    Schrijfslot slot(a.pad());
    QVERIFY(slot.bezet());
    const QString fout = draai();
    QVERIFY2(fout.startsWith(QStringLiteral("De database is bezet door een andere werkplek")), qPrintable(fout));
    QCOMPARE(a.inhoud(), voor);
    QVERIFY(!database.inTransaction());
}

} // namespace orv::testhulp
