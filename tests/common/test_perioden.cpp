/*
 * Tests the period lines and period dates taken from the invoicing control record. CtrFixture
 * makes a new database with one Controlebestand row, where periods 1 to 12 are the months of 2024,
 * 13 is a single day, 14 is empty and 61 to 66 are single days of 2025. It then registers its jet
 * with ZetStandJet, so each function is checked in both of its forms: the one given the table and
 * the one that reads the registered jet. regels also checks that the lookup dialog opened by
 * MaakPeriodeLijst lists the same lines, and that SluitPeriodeLijst sets FrmLookupPeriode back to
 * null. zonderBronLeeg expects that no jet is registered when it runs.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/FrmLookupPeriode.h"
#include "common/Perioden.h"
#include "data/Schema.h"
#include "data/StandJet.h"

using namespace orv;

namespace {

// Periods 1 to 12 are the months of 2024, 13 is the last day of the year,
// 14 has no dates, 61 to 66 are the first six days of 2025 (each one day).
const QStringList alleRegulier{
    "00: Beginbalans per 01-01-2024",       "01: 01-01-2024 t/m 31-01-2024",
    "02: 01-02-2024 t/m 29-02-2024",       "03: 01-03-2024 t/m 31-03-2024",
    "04: 01-04-2024 t/m 30-04-2024",       "05: 01-05-2024 t/m 31-05-2024",
    "06: 01-06-2024 t/m 30-06-2024",       "07: 01-07-2024 t/m 31-07-2024",
    "08: 01-08-2024 t/m 31-08-2024",       "09: 01-09-2024 t/m 30-09-2024",
    "10: 01-10-2024 t/m 31-10-2024",       "11: 01-11-2024 t/m 30-11-2024",
    "12: 01-12-2024 t/m 31-12-2024",       "13: 31-12-2024 t/m 31-12-2024",
    "14:  t/m ",
};
// Lines for periods 61 to 66, appended after the regular lines unless the row asks for the list
// without them.
const QStringList extra{
    "61: 01-01-2025 t/m 01-01-2025", "62: 02-01-2025 t/m 02-01-2025", "63: 03-01-2025 t/m 03-01-2025",
    "64: 04-01-2025 t/m 04-01-2025", "65: 05-01-2025 t/m 05-01-2025", "66: 06-01-2025 t/m 06-01-2025",
};

// Builds one control record per test; the Maximumperiode given decides how many regular period
// lines are listed.
struct CtrFixture {
    QTemporaryDir dir;
    TStandJet jet;
    // References into the jet's own database and table, so the fixture fills the objects that the
    // code under test reads through StandJet.
    db::Database &database = *jet.DAODatabaseHelvora;
    db::Table &ctr = *jet.TableACtr;

    explicit CtrFixture(int maximumperiode)
    {
        database.create(dir.filePath(QStringLiteral("admin.db")));
        // Only the Controlebestand table is created, from the schema's own DDL.
        for (const QString &s : schema::ddl(*schema::tabel(QStringLiteral("Controlebestand"))))
            database.execute(s);
        QStringList kolommen{QStringLiteral("Maximumperiode")};
        QStringList waarden{QString::number(maximumperiode)};
        const auto zet = [&](const QString &veld, const QDate &d) {
            kolommen << veld;
            waarden << QLatin1Char('\'') + d.toString(Qt::ISODate) + QLatin1Char('\'');
        };
        // For n = 2 the begin is 2024-02-01 and the end is 2024-03-01 minus one day, 2024-02-29.
        for (int n = 1; n <= 12; ++n) {
            const QDate begin(2024, n, 1);
            // Field names are padded to two digits, e.g. Begindatum01.
            zet(QStringLiteral("Begindatum%1").arg(n, 2, 10, QLatin1Char('0')), begin);
            zet(QStringLiteral("Einddatum%1").arg(n, 2, 10, QLatin1Char('0')), begin.addMonths(1).addDays(-1));
        }
        // Period 14 gets no dates, which gives the line "14:  t/m ".
        zet(QStringLiteral("Begindatum13"), QDate(2024, 12, 31));
        zet(QStringLiteral("Einddatum13"), QDate(2024, 12, 31));
        for (int n = 61; n <= 66; ++n) {
            // For n = 61 the day is 61 - 60 = 1, so both dates are 2025-01-01.
            zet(QStringLiteral("Begindatum%1").arg(n), QDate(2025, 1, n - 60));
            zet(QStringLiteral("Einddatum%1").arg(n), QDate(2025, 1, n - 60));
        }
        database.execute(QStringLiteral("INSERT INTO Controlebestand (%1) VALUES (%2)")
                             .arg(kolommen.join(QLatin1Char(',')), waarden.join(QLatin1Char(','))));
        // Opened after the insert so that the table holds the row.
        ctr.open();
        ZetStandJet(&jet);
    }
};

// Reduces a DateTime to its calendar date so it can be compared with QDate.
QDate datum(DateTime d)
{
    return d.toDateTime().date();
}

} // namespace

class TestPerioden : public QObject {
    Q_OBJECT
private slots:
    void regels_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("zonder");
        QTest::addColumn<QStringList>("verwacht");
        for (bool zonder : {false, true}) {
            const QStringList staart = zonder ? QStringList() : extra;
            const char *z = zonder ? " zonder 61-66" : " met 61-66";
            QTest::newRow(QByteArray("0").append(z)) << 0 << zonder << alleRegulier.mid(0, 2) + staart;
            QTest::newRow(QByteArray("1").append(z)) << 1 << zonder << alleRegulier.mid(0, 2) + staart;
            QTest::newRow(QByteArray("12").append(z)) << 12 << zonder << alleRegulier.mid(0, 13) + staart;
            QTest::newRow(QByteArray("14").append(z)) << 14 << zonder << alleRegulier + staart;
            QTest::newRow(QByteArray("20").append(z)) << 20 << zonder << alleRegulier + staart;
        }
    }
    void regels()
    {
        QFETCH(int, maximum);
        QFETCH(bool, zonder);
        QFETCH(QStringList, verwacht);
        CtrFixture f(maximum);
        QCOMPARE(PeriodeRegels(f.ctr, zonder), verwacht);
        if (maximum == 12 && !zonder)
            QCOMPARE(verwacht.size(), 19);

        // The list dialog gets the same lines.
        MaakPeriodeLijst(zonder);
        // MaakPeriodeLijst fills the global FrmLookupPeriode, which the checks below read
        // directly.
        QVERIFY(FrmLookupPeriode);
        QCOMPARE(FrmLookupPeriode->objectName(), QStringLiteral("FrmLookupPeriode"));
        QStringList inDialoog;
        for (int i = 0; i < FrmLookupPeriode->ListBoxZoeken->count(); ++i)
            inDialoog << FrmLookupPeriode->ListBoxZoeken->item(i)->text();
        QCOMPARE(inDialoog, verwacht);
        // Closing must reset the global pointer, because the next row opens a new dialog.
        SluitPeriodeLijst();
        QVERIFY(!FrmLookupPeriode);
    }

    // Numbers outside 1 to 13 and 61 to 66, including the borders 60 and 67, fall back to the
    // begin of period 1, even when the end is asked for.
    void periodeDatum_data()
    {
        QTest::addColumn<int>("periode");
        QTest::addColumn<bool>("einde");
        QTest::addColumn<QDate>("verwacht");
        QTest::newRow("1 begin") << 1 << false << QDate(2024, 1, 1);
        QTest::newRow("1 einde") << 1 << true << QDate(2024, 1, 31);
        QTest::newRow("2 einde") << 2 << true << QDate(2024, 2, 29);
        QTest::newRow("13 begin") << 13 << false << QDate(2024, 12, 31);
        QTest::newRow("13 einde") << 13 << true << QDate(2024, 12, 31);
        QTest::newRow("61 begin") << 61 << false << QDate(2025, 1, 1);
        QTest::newRow("66 einde") << 66 << true << QDate(2025, 1, 6);
        // Any other number: the begin of period 1, also for the end.
        QTest::newRow("0 einde") << 0 << true << QDate(2024, 1, 1);
        QTest::newRow("15 einde") << 15 << true << QDate(2024, 1, 1);
        QTest::newRow("20 einde") << 20 << true << QDate(2024, 1, 1);
        QTest::newRow("60 begin") << 60 << false << QDate(2024, 1, 1);
        QTest::newRow("67 einde") << 67 << true << QDate(2024, 1, 1);
        QTest::newRow("-1 einde") << -1 << true << QDate(2024, 1, 1);
    }
    void periodeDatum()
    {
        QFETCH(int, periode);
        QFETCH(bool, einde);
        QFETCH(QDate, verwacht);
        CtrFixture f(12);
        QCOMPARE(datum(PeriodeDatum(periode, einde)), verwacht);
        // The global form, which reads the registered jet, and the form given the table must
        // agree.
        QCOMPARE(datum(PeriodeDatum(f.ctr, periode, einde)), verwacht);
    }

    // Typing "00" and clicking Selecteren accepts the line "00: Beginbalans ...". Its first two
    // characters give period 0, which PeriodeDatum maps to the begin of period 1, 2024-01-01.
    void gekozenRegelGeeftPeriode()
    {
        CtrFixture f(12);
        MaakPeriodeLijst(false);
        FrmLookupPeriode->EditZoeken->setText(QStringLiteral("00"));
        QTest::mouseClick(FrmLookupPeriode->ButtonSelecteren, Qt::LeftButton);
        QCOMPARE(FrmLookupPeriode->result(), int(QDialog::Accepted));
        const int periode = FrmLookupPeriode->Gekozen().left(2).toInt();
        QCOMPARE(periode, 0);
        QCOMPARE(datum(PeriodeDatum(periode, true)), QDate(2024, 1, 1));
        SluitPeriodeLijst();
    }

    // With no jet registered, PeriodeDatum gives a DateTime of 0 days and the lookup list stays
    // empty.
    void zonderBronLeeg()
    {
        QVERIFY(!StandJet());
        QCOMPARE(PeriodeDatum(5, true).days(), 0.0);
        MaakPeriodeLijst(false);
        QCOMPARE(FrmLookupPeriode->ListBoxZoeken->count(), 0);
        SluitPeriodeLijst();
    }
};

QTEST_MAIN(TestPerioden)
#include "test_perioden.moc"
