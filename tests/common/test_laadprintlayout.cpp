// The layout step of the prints that load a layout file, on a real
// administration: which file is loaded, what the invoicing control record
// remembers, and what a file that cannot be read gives.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/LaadPrintLayout.h"
#include "data/AdministratieMaker.h"
#include "data/DataModules.h"
#include "platform/db/Table.h"
#include "platform/report/LayoutFile.h"
#include "platform/widgets/Dialogs.h"

using namespace orv;

namespace {

void schrijfLayout(const QString &pad, const QString &naam)
{
    report::ReportLayout layout;
    layout.name = naam;
    QVERIFY(report::LayoutFile::save(layout, pad));
}

// The control record of `m`, remembering "vorige.rtm" as the packing slip layout.
db::Table *vorigeKeuze(testhulp::Modules &m)
{
    db::Table *ctr = m.fac.TableFCtr;
    ctr->edit();
    ctr->fieldByName("Pakbonlayout").setAsString("vorige.rtm");
    ctr->post();
    return ctr;
}

} // namespace

class TestLaadPrintLayout : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_admin;
    QString m_map;   // the program folder, with a trailing slash

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_admin = m_dir.filePath("admin.mdb");
        AdministratieMaker::maakDemo(m_admin);
        m_map = m_dir.path() + QLatin1Char('/');
        schrijfLayout(m_map + "Pakbon.rtm", "standaard");
        schrijfLayout(m_dir.filePath("eigen.rtm"), "eigen");
        QFile kapot(m_dir.filePath("kapot.rtm"));
        QVERIFY(kapot.open(QIODevice::WriteOnly));
        kapot.write("{ geen layout");
    }

    // Which layout is loaded and which name the control record keeps.
    void keuze_data()
    {
        QTest::addColumn<QString>("bestand");
        QTest::addColumn<QString>("geladen");
        QTest::addColumn<QString>("onthouden");
        const QString eigen = m_dir.filePath("eigen.rtm");
        QTest::newRow("eigen bestand") << eigen << "eigen" << eigen;
        QTest::newRow("leeg") << "" << "standaard" << "";
        QTest::newRow("alleen spaties") << "   " << "standaard" << "";
        QTest::newRow("bestaat niet") << m_dir.filePath("weg.rtm") << "standaard" << "";
        QTest::newRow("een map") << m_dir.path() << "standaard" << "";
    }
    void keuze()
    {
        QFETCH(QString, bestand);
        QFETCH(QString, geladen);
        QFETCH(QString, onthouden);
        ui::ScriptedDialogs dialogen;
        testhulp::Modules m(m_admin);
        db::Table *ctr = vorigeKeuze(m);

        const auto layout = LaadPrintLayout(ctr, "Pakbonlayout", bestand, m_map, "Pakbon.rtm");
        QVERIFY(layout);
        QCOMPARE(layout->name, geladen);
        QVERIFY(dialogen.messageTexts().isEmpty());
        QCOMPARE(ctr->fieldByName("Pakbonlayout").asString(), onthouden);
        // Saved, not only in the buffer.
        testhulp::Modules ander(m_admin);
        QCOMPARE(ander.fac.TableFCtr->fieldByName("Pakbonlayout").asString(), onthouden);
    }

    // A chosen file that cannot be read, and a default that is missing: the
    // message names the file, nothing is loaded and the remembered name stays.
    void nietTeLezen_data()
    {
        QTest::addColumn<QString>("bestand");
        QTest::addColumn<QString>("standaard");
        QTest::addColumn<QString>("genoemd");
        QTest::newRow("gekozen bestand kapot") << m_dir.filePath("kapot.rtm") << "Pakbon.rtm"
                                               << m_dir.filePath("kapot.rtm");
        QTest::newRow("standaard ontbreekt") << "" << "Orderbevestiging.rtm" << m_map + "Orderbevestiging.rtm";
    }
    void nietTeLezen()
    {
        QFETCH(QString, bestand);
        QFETCH(QString, standaard);
        QFETCH(QString, genoemd);
        ui::ScriptedDialogs dialogen;
        testhulp::Modules m(m_admin);
        db::Table *ctr = vorigeKeuze(m);

        QVERIFY(!LaadPrintLayout(ctr, "Pakbonlayout", bestand, m_map, standaard));
        QCOMPARE(dialogen.messageTexts(), QStringList{"Layout " + genoemd + " kon niet geopend worden"});
        QCOMPARE(ctr->fieldByName("Pakbonlayout").asString(), QString("vorige.rtm"));
    }
};

QTEST_MAIN(TestLaadPrintLayout)
#include "test_laadprintlayout.moc"
