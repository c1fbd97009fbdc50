// Two to four workstations on one administration at once, each a process of
// its own (this test binary started again with "--werkplek"): new debtors
// and numbers from the invoicing control record.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <iostream>

#include "core/Werkplekstart.h"
#include "data/AdministratieMaker.h"
#include "data/FactuurControlebestand.h"
#include "data/RegelKoppeling.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"
#include "platform/db/Errors.h"

using namespace orv;

namespace {

// Adds debtors as the debtors tab does: the proposed number, a name typed
// meanwhile, the post; the tab's own beforePost takes a moment after the
// rules have checked the number. The first debtor is proposed before the
// workstations meet, so all of them propose the same number and post it at
// once. Prints: posted, refused as taken, refused otherwise, engine errors.
int debiteurenWerkplek(const QString &pad, int aantal)
{
    TStandJet jet;
    TStandQrp qrp(jet);
    QStringList meldingen;
    jet.Regels().zetMelder([&meldingen](const QString &tekst) { meldingen << tekst; });
    jet.DAODatabaseHelvora->open(pad);
    db::Table &deb = *jet.TableADeb;
    int pauze = 0;
    deb.beforePost.add([&pauze](db::Dataset &) { QThread::usleep(static_cast<unsigned long>(100 + pauze % 300)); });
    deb.open();
    qrp.TableKDeb->open();
    int geplaatst = 0, bezet = 0, anders = 0, fouten = 0;
    for (int i = 0; i < aantal; ++i) {
        try {
            deb.append();
            deb.fieldByName(QStringLiteral("Naam")).setAsString(QStringLiteral("Werkplek %1").arg(i));
            if (i == 0)
                test::wachtOpAlleWerkplekken(QFileInfo(pad).path());
            pauze = i * 37;
            QThread::usleep(static_cast<unsigned long>(pauze % 200));
            deb.post();
            ++geplaatst;
        } catch (const db::Abort &) {
            if (meldingen.value(meldingen.size() - 1) == QLatin1String("Record reeds aanwezig; "))
                ++bezet;
            else
                ++anders;
        } catch (const db::Error &e) {
            ++fouten;
            std::cerr << e.message().toStdString() << '\n';
        }
        if (deb.isEditing())
            deb.cancel();
    }
    std::cout << geplaatst << ' ' << bezet << ' ' << anders << ' ' << fouten << std::endl;
    return 0;
}

// Takes invoice numbers inside transactions of its own making, as a
// processing run does. Prints each number, or FOUT and the message.
int nummersWerkplek(const QString &pad, int aantal)
{
    db::Database database;
    database.open(pad);
    test::wachtOpAlleWerkplekken(QFileInfo(pad).path());
    for (int i = 0; i < aantal; ++i) {
        try {
            database.startTransaction();
            const auto nummer = regels::neemNummer(database, QStringLiteral("Factuurnummer"));
            database.commit();
            std::cout << (nummer ? *nummer : -1) << '\n';
        } catch (const db::Error &e) {
            if (database.inTransaction())
                database.rollback();
            std::cout << "FOUT " << e.message().toStdString() << '\n';
        }
    }
    std::cout.flush();
    return 0;
}

int werkplek(const QStringList &argumenten)
{
    const QString soort = argumenten.value(0);
    const QString pad = argumenten.value(1);
    const int aantal = argumenten.value(2).toInt();
    if (soort == QLatin1String("debiteuren"))
        return debiteurenWerkplek(pad, aantal);
    if (soort == QLatin1String("nummers"))
        return nummersWerkplek(pad, aantal);
    return 2;
}

} // namespace

class TestWerkplekken : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Starts `processen` workstations of `soort` on a new administration and
    // returns what each printed.
    QList<QByteArray> voerUit(const QString &soort, int processen, int aantal, QString &pad)
    {
        const QString map = m_dir.filePath(soort + QString::number(processen));
        if (!QDir().mkpath(map))
            return {};
        pad = map + QStringLiteral("/administratie.mdb");
        AdministratieMaker::maakLeeg(pad);
        if (soort == QLatin1String("nummers")) {
            db::Database database;
            database.open(pad);
            database.execute(R"(INSERT INTO "FactuurControlebestand" ("Factuurnummer") VALUES (0))");
        }
        test::Werkplekstart werkplekken(map);
        for (int p = 0; p < processen; ++p)
            if (!werkplekken.start({"--werkplek", soort, pad, QString::number(aantal)}))
                return {};
        if (const QString fout = werkplekken.laatGaan(); !fout.isEmpty()) {
            qWarning("%s", qPrintable(fout));
            return {};
        }
        QList<QByteArray> uitvoer;
        for (auto &proces : werkplekken.processen()) {
            if (!proces->waitForFinished(240000) || proces->exitCode() != 0)
                return {};
            uitvoer << proces->readAllStandardOutput();
            const QByteArray fouten = proces->readAllStandardError();
            if (!fouten.isEmpty())
                qWarning("%s", fouten.constData());
        }
        return uitvoer;
    }

private slots:
    // Debtors added at once: a number taken by another workstation meanwhile
    // is refused by the rule, never by the engine, and no number is doubled.
    void debiteurenTegelijk_data()
    {
        QTest::addColumn<int>("processen");
        QTest::newRow("two workstations") << 2;
        QTest::newRow("four workstations") << 4;
    }
    void debiteurenTegelijk()
    {
        QFETCH(int, processen);
        constexpr int aantal = 150;
        QString pad;
        const QList<QByteArray> uitvoer = voerUit("debiteuren", processen, aantal, pad);
        QCOMPARE(uitvoer.size(), processen);
        int geplaatst = 0, bezet = 0;
        for (const QByteArray &regel : uitvoer) {
            const QList<QByteArray> tellers = regel.trimmed().split(' ');
            QCOMPARE(tellers.size(), 4);
            geplaatst += tellers[0].toInt();
            bezet += tellers[1].toInt();
            QCOMPARE(tellers[2].toInt(), 0);   // no other refusal
            QCOMPARE(tellers[3].toInt(), 0);   // no error of the engine
        }
        QCOMPARE(geplaatst + bezet, processen * aantal);
        // Every workstation but one had its first number taken by another.
        QVERIFY2(bezet >= processen - 1, "the workstations never met");
        db::Database database;
        database.open(pad);
        QCOMPARE(database.scalar(R"(SELECT count(*) FROM "Debiteuren")").toInt(), geplaatst);
        QCOMPARE(database.scalar(R"(SELECT count(DISTINCT "Nummer") FROM "Debiteuren")").toInt(), geplaatst);
    }

    // Numbers taken inside the callers' own transactions: no "database is
    // locked", no number issued twice, none skipped.
    void nummersBinnenTransactie()
    {
        constexpr int processen = 4;
        constexpr int aantal = 150;
        QString pad;
        const QList<QByteArray> uitvoer = voerUit("nummers", processen, aantal, pad);
        QCOMPARE(uitvoer.size(), processen);
        QSet<qint64> nummers;
        for (const QByteArray &tekst : uitvoer) {
            for (const QByteArray &regel : tekst.trimmed().split('\n')) {
                QVERIFY2(!regel.startsWith("FOUT"), regel.constData());
                const qint64 nummer = regel.toLongLong();
                QVERIFY(nummer > 0);
                QVERIFY2(!nummers.contains(nummer), qPrintable(QString::number(nummer)));
                nummers.insert(nummer);
            }
        }
        QCOMPARE(nummers.size(), processen * aantal);
        QCOMPARE(*std::max_element(nummers.cbegin(), nummers.cend()), qint64(processen * aantal));
        db::Database database;
        database.open(pad);
        QCOMPARE(database.scalar(R"(SELECT "Factuurnummer" FROM "FactuurControlebestand")").toInt(),
                 processen * aantal);
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--werkplek") == 0) {
        QCoreApplication app(argc, argv);
        return werkplek(app.arguments().mid(2));
    }
    QCoreApplication app(argc, argv);
    TestWerkplekken test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_werkplekken.moc"
