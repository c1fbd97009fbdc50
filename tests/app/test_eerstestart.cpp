// The first start and the report generator: on an empty data folder the
// start makes the report store there and fills the setting Rapportbestand,
// so that the generator opens its explorer at once and saves a report in
// it; a setting already there is kept; a folder where the store cannot be
// made leaves the setting empty, and the generator then says what to do.

#include <memory>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "admin/BeheerScherm.h"
#include "admin/FrmRapportNaam.h"
#include "admin/FrmRapportVerkenner.h"
#include "admin/Rapportopslag.h"
#include "admin/TbsRapportgenerator.h"
#include "app/Opstart.h"
#include "app/Register.h"

using namespace orv;

namespace {

const QString Instelling = QStringLiteral("Rapportbestand");

void maakBestand(const QString &pad, const QByteArray &inhoud)
{
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

QByteArray inhoud(const QString &pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The data folder as the start script leaves it: the users database and an
// administration made by the tool.
QString richtDatamapIn(const QString &map)
{
    test::maakGebruikersbestand(TInloggen::gebruikersBestand(map),
                          {{QStringLiteral("Factuur"), QStringLiteral("geheim"), QString(50, u'1')}});
    const QString administratie = QDir(map).filePath(QStringLiteral("Nieuw.mdb"));
    AdministratieMaker::maakNieuw(administratie);
    registreerBeheerTabbladen();
    return administratie;
}

// The program started in the data folder as the start script leaves it,
// with its administration open on the report generator tab (`tab`; null
// when that failed).
std::unique_ptr<test::BeheerScherm> startGenerator(const QString &data, TTbsRapportgenerator *&tab)
{
    tab = nullptr;
    if (!QDir::setCurrent(data))
        return nullptr;
    const QString administratie = richtDatamapIn(data);
    auto scherm = std::make_unique<test::BeheerScherm>(data);
    if (scherm->open(administratie)) {
        test::klikTab(scherm->scherm->PCHoofd, 7);
        tab = qobject_cast<TTbsRapportgenerator *>(scherm->scherm->HuidigTabblad.data());
    }
    return scherm;
}

} // namespace

class TestEersteStart : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;

    QString map(const QString &naam)
    {
        const QString pad = m_root.filePath(naam);
        QDir().mkpath(pad);
        return pad;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_root.filePath(QStringLiteral("instellingen")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_root.filePath(QStringLiteral("instellingen")));
    }

    void init() { Register::schrijf(Instelling, QString()); }

    // The store is made in the empty data folder; the generator opens its
    // explorer over it and a new report is saved there. A later start keeps it.
    void eersteStart()
    {
        const QString data = map(QStringLiteral("data"));
        QVERIFY(QDir(data).isEmpty());
        QVERIFY(RichtRapportbestandIn(data));
        const QString opslag = QDir(data).filePath(QStringLiteral("HelvoraRapport.mdb"));
        QCOMPARE(Register::lees(Instelling), opslag);
        QVERIFY(QFile::exists(opslag));

        TTbsRapportgenerator *tab = nullptr;
        const auto start = startGenerator(data, tab);
        QVERIFY(tab);
        test::BeheerScherm &scherm = *start;
        QStringList lijst;
        scherm.dialogen.answerNext([&](QDialog &d) {
            auto &verkenner = static_cast<TFrmRapportVerkenner &>(d);
            verkenner.show();
            scherm.dialogen.answerNext([](QDialog &n) {
                auto &naam = static_cast<TFrmRapportNaam &>(n);
                naam.EditNaam->selectAll();
                QTest::keyClicks(naam.EditNaam, QStringLiteral("Omzet per klant"));
                return int(QDialog::Accepted);
            });
            QTest::mouseClick(verkenner.ButtonNieuwRapport, Qt::LeftButton);
            for (int i = 0; i < verkenner.ListItems->topLevelItemCount(); ++i)
                lijst << verkenner.ListItems->topLevelItem(i)->text(0);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(tab->ButtonStart, Qt::LeftButton);
        QCOMPARE(scherm.dialogen.messageTexts(), QStringList{});
        QVERIFY(scherm.dialogen.dialogsShown().contains(QStringLiteral("ppReportExplorer")));
        QCOMPARE(lijst, QStringList{QStringLiteral("Omzet per klant")});
        {
            Rapportopslag opgeslagen(opslag);
            const auto items = opgeslagen.items(0);
            QCOMPARE(int(items.size()), 1);
            QCOMPARE(items.front().naam, QStringLiteral("Omzet per klant"));
        }

        // The next start finds the setting and leaves store and setting alone.
        const QByteArray voor = inhoud(opslag);
        QVERIFY(RichtRapportbestandIn(data));
        QCOMPARE(Register::lees(Instelling), opslag);
        QCOMPARE(inhoud(opslag), voor);
    }

    // A setting already there (the companion program's, or the user's) is kept.
    void bestaandeInstellingBlijft()
    {
        const QString eigen = m_root.filePath(QStringLiteral("elders/Eigen rapporten.mdb"));
        Register::schrijf(Instelling, eigen);
        const QString data = map(QStringLiteral("tweede"));
        QVERIFY(RichtRapportbestandIn(data));
        QCOMPARE(Register::lees(Instelling), eigen);
        QVERIFY(QDir(data).isEmpty());
        QVERIFY(!QFile::exists(eigen));
    }

    // Where the store can be neither made nor opened the setting stays empty
    // and what is there stays as it was.
    void mapNietBruikbaar_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::newRow("map onder een bestand") << "blokkade/data";
        QTest::newRow("ander bestand met die naam") << "bezet";
        QTest::newRow("map met die naam") << "mapnaam";
    }
    void mapNietBruikbaar()
    {
        QFETCH(QString, naam);
        QString data = m_root.filePath(naam);
        if (naam.startsWith(QStringLiteral("blokkade")))
            maakBestand(m_root.filePath(QStringLiteral("blokkade")), "geen map");
        else
            data = map(naam);
        const QString opslag = QDir(data).filePath(QStringLiteral("HelvoraRapport.mdb"));
        if (naam == QStringLiteral("bezet"))
            maakBestand(opslag, "geen database");
        if (naam == QStringLiteral("mapnaam"))
            QVERIFY(QDir().mkpath(opslag));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Rapportbestand .* kon niet gemaakt of geopend worden")));
        QVERIFY(!RichtRapportbestandIn(data));
        QCOMPARE(Register::lees(Instelling), QString());
        if (naam == QStringLiteral("bezet"))
            QCOMPARE(inhoud(opslag), QByteArray("geen database"));
        if (naam.startsWith(QStringLiteral("blokkade")))
            QCOMPARE(inhoud(m_root.filePath(QStringLiteral("blokkade"))), QByteArray("geen map"));
    }

    // Then the generator names the setting and the folder, and sends the
    // user nowhere else.
    void meldingInGenerator()
    {
        const QString data = map(QStringLiteral("onbruikbaar"));
        QVERIFY(QDir().mkpath(QDir(data).filePath(QStringLiteral("HelvoraRapport.mdb"))));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("kon niet gemaakt of geopend worden")));
        QVERIFY(!RichtRapportbestandIn(data));
        TTbsRapportgenerator *tab = nullptr;
        const auto start = startGenerator(data, tab);
        QVERIFY(tab);
        test::BeheerScherm &scherm = *start;
        QTest::mouseClick(tab->ButtonStart, Qt::LeftButton);
        const QStringList meldingen = scherm.dialogen.messageTexts();
        QCOMPARE(meldingen.size(), 1);
        QVERIFY2(meldingen.front().contains(QStringLiteral("de instelling Rapportbestand is leeg"))
                     && meldingen.front().contains(QStringLiteral("in de programmamap ") + QDir::toNativeSeparators(data)
                                                   + QStringLiteral(" "))
                     && meldingen.front().contains(QStringLiteral("start Orvanta opnieuw"))
                     && !meldingen.front().contains(QStringLiteral("in Helvora")),
                 qPrintable(meldingen.front()));
        QVERIFY(!scherm.dialogen.dialogsShown().contains(QStringLiteral("ppReportExplorer")));
    }
};

QTEST_MAIN(TestEersteStart)
#include "test_eerstestart.moc"
