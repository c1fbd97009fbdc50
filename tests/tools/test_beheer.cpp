#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

#include <sys/stat.h>
#include <sys/statvfs.h>

#include "core/Werkplekstart.h"
#include "data/AdministratieMaker.h"
#include "data/Openingscontrole.h"
#include "data/Schema.h"
#include "data/Wachtwoord.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "tools/Beheer.h"

// The commands of orvanta-beheer: what they make, and what they refuse.
class TestBeheer : public QObject {
    Q_OBJECT

    struct Uitkomst {
        int code;
        QString uit, fout;
    };

    static Uitkomst voer(const QStringList &argumenten, QString invoer = {})
    {
        QString uit, fout;
        QTextStream u(&uit), f(&fout), in(&invoer);
        const int code = orv::beheer::voerUit(argumenten, u, f, in);
        u.flush();
        f.flush();
        return {code, uit, fout};
    }

    // The first row of a query, its columns joined by '|'.
    static QString rij(const QString &pad, const QString &sql)
    {
        orv::db::Database database;
        database.open(pad);
        orv::db::Query q(&database, {sql});
        q.open();
        QStringList velden;
        for (int i = 0; i < q.fieldCount(); ++i)
            velden << q.field(i).value().toString();
        return velden.join(u'|');
    }

    static QByteArray inhoud(const QString &pad)
    {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static Uitkomst voerBytes(const QByteArrayList &argumenten)
    {
        QString uit, fout, invoer;
        QTextStream u(&uit), f(&fout), in(&invoer);
        const int code = orv::beheer::voerUit(argumenten, u, f, in);
        u.flush();
        f.flush();
        return {code, uit, fout};
    }

    static QStringList bestanden(const QString &map)
    {
        return QDir(map).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // orvanta-beheer itself, as a process: what it ends with and writes.
    struct Proces {
        QProcess::ExitStatus status;
        int code;
        QString uit, fout;
    };
    static Proces voerProces(const QStringList &argumenten)
    {
        QProcess p;
        p.start(QStringLiteral(ORV_BEHEER_PROGRAMMA), argumenten);
        p.closeWriteChannel();
        if (!p.waitForFinished(120000))
            p.kill();
        return {p.exitStatus(), p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void verkeerdGebruik_data()
    {
        QTest::addColumn<QStringList>("argumenten");
        QTest::addColumn<QString>("reden");   // the line before the usage text, if any
        QTest::newRow("niets") << QStringList() << QString();
        QTest::newRow("onbekend") << QStringList{"wis", "a.mdb"} << QString();
        QTest::newRow("pad ontbreekt") << QStringList{"nieuw"} << QString();
        QTest::newRow("wachtwoord ontbreekt") << QStringList{"gebruikers", "g.mdc"} << QString();
        QTest::newRow("te veel") << QStringList{"demo", "a.mdb", "b.mdb"} << QString();
        QTest::newRow("bedrijf zonder gegevens") << QStringList{"bedrijf", "a.mdb"} << QString();
        QTest::newRow("onbekende optie") << QStringList{"nieuw", "a.mdb", "--telefoon", "038"}
                                         << "Onbekende optie: --telefoon";
        QTest::newRow("optie zonder waarde") << QStringList{"bedrijf", "a.mdb", "--naam", "X", "--plaats"}
                                             << "Bij --plaats hoort een waarde";
        QTest::newRow("optie twee keer") << QStringList{"bedrijf", "a.mdb", "--kvk", "1", "--kvk", "2"}
                                         << "--kvk is twee keer opgegeven";
    }
    void verkeerdGebruik()
    {
        QFETCH(QStringList, argumenten);
        QFETCH(QString, reden);
        const Uitkomst u = voer(argumenten);
        QCOMPARE(u.code, 2);
        QVERIFY(u.fout.startsWith(reden.isEmpty() ? QStringLiteral("Gebruik:") : reden + "\nGebruik:"));
        QVERIFY(u.uit.isEmpty());
        QVERIFY(!QFile::exists("a.mdb"));
    }

    // The business's own data: given to nieuw, read back, changed in part by
    // bedrijf, emptied by an empty value.
    void bedrijfsgegevens()
    {
        QTemporaryDir dir;
        const QString pad = dir.filePath("Lelie.mdb");
        const QString velden = "SELECT Licentienaam, Licentieadres, Licentiepostcode, Licentieplaats, BTWNummer, "
                               "KVKnummer, IBAN, BIC FROM Controlebestand";
        const QString factuurVelden = "SELECT NIBAN, NBIC FROM FactuurControlebestand";
        Uitkomst u = voer({"nieuw", pad, "--naam", "Groothandel De Lelie B.V.", "--adres", "Havenstraat 12",
                           "--postcode", "8011 AB", "--plaats", "Zwolle", "--btw", "NL001234567B01", "--kvk",
                           "12345678", "--iban", "NL91ABNA0417164300", "--bic", "ABNANL2A"});
        QCOMPARE(u.code, 0);
        QVERIFY(u.fout.isEmpty());
        QCOMPARE(rij(pad, velden), QStringLiteral("Groothandel De Lelie B.V.|Havenstraat 12|8011 AB|Zwolle|"
                                                  "NL001234567B01|12345678|NL91ABNA0417164300|ABNANL2A"));
        QCOMPARE(rij(pad, factuurVelden), QStringLiteral("NL91ABNA0417164300|ABNANL2A"));

        // A value of exactly the field's width fits. A workstation has the
        // administration open meanwhile and reads the new data.
        orv::db::Database werkplek;
        werkplek.open(pad);
        QCOMPARE(werkplek.scalar("SELECT Licentieplaats FROM Controlebestand").toString(), QStringLiteral("Zwolle"));
        const QString vijftig(50, u'x');
        u = voer({"bedrijf", pad, "--plaats", "  Kampen ", "--iban", "NL02ABNA0123456789", "--kvk", "",
                  "--adres", vijftig});
        QCOMPARE(u.code, 0);
        QCOMPARE(u.uit, "De bedrijfsgegevens van " + pad + " zijn bijgewerkt.\n");
        QCOMPARE(werkplek.scalar("SELECT Licentieplaats FROM Controlebestand").toString(), QStringLiteral("Kampen"));
        werkplek.close();
        QCOMPARE(rij(pad, velden), QStringLiteral("Groothandel De Lelie B.V.|%1|8011 AB|Kampen|"
                                                  "NL001234567B01||NL02ABNA0123456789|ABNANL2A").arg(vijftig));
        QCOMPARE(rij(pad, "SELECT KVKnummer IS NULL FROM Controlebestand"), QStringLiteral("1"));
        QCOMPARE(rij(pad, factuurVelden), QStringLiteral("NL02ABNA0123456789|ABNANL2A"));
        // Nothing else of the control records changed.
        QCOMPARE(rij(pad, "SELECT VrachtkostenBTWKode, OrderkostenBTWKode, FactuurkortingBTWKode, Factuurnummer "
                          "FROM FactuurControlebestand"),
                 QStringLiteral("1|1|1|0"));
    }

    // A refused value: the whole run writes nothing, the file stays byte
    // for byte; nieuw makes no file.
    void bedrijfsgegevensGeweigerd_data()
    {
        QTest::addColumn<QStringList>("opties");
        QTest::addColumn<QString>("melding");
        QTest::newRow("naam te lang") << QStringList{"--naam", QString(51, u'n')}
                                      << "De naam is te lang voor het veld Licentienaam: 51 tekens, het veld houdt er "
                                         "ten hoogste 50";
        QTest::newRow("postcode te lang") << QStringList{"--postcode", "8011 AB Zwolle"}
                                          << "De postcode is te lang voor het veld Licentiepostcode: 14 tekens, het "
                                             "veld houdt er ten hoogste 11";
        QTest::newRow("BTW-nummer te lang") << QStringList{"--btw", "NL 0012.34.567.B01"}
                                            << "Het BTW-nummer is te lang voor het veld BTWNummer: 18 tekens, het veld "
                                               "houdt er ten hoogste 15";
        QTest::newRow("KvK-nummer te lang") << QStringList{"--kvk", QString(21, u'1')}
                                            << "Het KvK-nummer is te lang voor het veld KVKnummer: 21 tekens, het veld "
                                               "houdt er ten hoogste 20";
        QTest::newRow("IBAN te lang") << QStringList{"--iban", QString(35, u'9')}
                                      << "De IBAN is te lang voor het veld IBAN: 35 tekens, het veld houdt er ten "
                                         "hoogste 34";
        // A wrong IBAN with its reason, also when written in groups.
        QTest::newRow("IBAN controlegetal") << QStringList{"--iban", "NL91ABNA0417164301"}
                                            << "IBAN NL91ABNA0417164301 is ongeldig: de controlecijfers kloppen niet";
        QTest::newRow("IBAN in groepen, controlegetal")
            << QStringList{"--iban", "nl91 abna 0417 1643 01"}
            << "IBAN nl91 abna 0417 1643 01 is ongeldig: de controlecijfers kloppen niet";
        QTest::newRow("IBAN te kort voor het land")
            << QStringList{"--iban", "NL91 ABNA 0417 1643 0"}
            << "IBAN NL91 ABNA 0417 1643 0 is ongeldig: een IBAN uit NL heeft 18 tekens, deze heeft er 17";
        QTest::newRow("IBAN Belgisch met Nederlandse lengte")
            << QStringList{"--iban", "BE68 5390 0754 7034 00"}
            << "IBAN BE68 5390 0754 7034 00 is ongeldig: een IBAN uit BE heeft 16 tekens, deze heeft er 18";
        QTest::newRow("IBAN onbekend land") << QStringList{"--iban", "XX91ABNA0417164300"}
                                            << "IBAN XX91ABNA0417164300 is ongeldig: XX is geen bekende landcode";
        QTest::newRow("IBAN met streepje") << QStringList{"--iban", "NL91ABNA-417164300"}
                                           << "IBAN NL91ABNA-417164300 is ongeldig: een IBAN bestaat alleen uit "
                                              "letters en cijfers";
        // Control characters, which would break the sender block of every
        // invoice, are refused naming the field.
        QTest::newRow("naam met regelovergang")
            << QStringList{"--naam", "De Lelie\nB.V."}
            << "De naam bevat een besturingsteken (een regelovergang) op positie 9; het veld Licentienaam mag "
               "alleen gewone tekens bevatten";
        QTest::newRow("adres met tab") << QStringList{"--adres", "Havenstraat\t12"}
                                       << "Het adres bevat een besturingsteken (een tab) op positie 12; het veld "
                                          "Licentieadres mag alleen gewone tekens bevatten";
        QTest::newRow("naam met escape")
            << QStringList{"--naam", "De Lelie\x1b[31m"}
            << "De naam bevat een besturingsteken (een escape) op positie 9; het veld Licentienaam mag alleen "
               "gewone tekens bevatten";
        QTest::newRow("postcode met DEL") << QStringList{"--postcode", "8011\x7f" "AB"}
                                          << "De postcode bevat een besturingsteken (code 127) op positie 5; het "
                                             "veld Licentiepostcode mag alleen gewone tekens bevatten";
        QTest::newRow("KvK met C1-teken") << QStringList{"--kvk", QString::fromUtf8("1234\xc2\x85" "5678")}
                                          << "Het KvK-nummer bevat een besturingsteken (code 133) op positie 5; het "
                                             "veld KVKnummer mag alleen gewone tekens bevatten";
        QTest::newRow("BTW-nummer met nul-teken") << QStringList{"--btw", "NL001\x01"}
                                                  << "Het BTW-nummer bevat een besturingsteken (code 1) op positie 6; "
                                                     "het veld BTWNummer mag alleen gewone tekens bevatten";
        QTest::newRow("IBAN met tab") << QStringList{"--iban", "NL91\tABNA0417164300"}
                                      << "De IBAN bevat een besturingsteken (een tab) op positie 5; het veld IBAN "
                                         "mag alleen gewone tekens bevatten";
        QTest::newRow("BIC te kort") << QStringList{"--bic", "ABNANL2"} << "BIC ABNANL2 is ongeldig";
        QTest::newRow("BIC onbekend land") << QStringList{"--bic", "ABNAXX2A"} << "BIC ABNAXX2A is ongeldig";
        QTest::newRow("BIC te lang") << QStringList{"--bic", "ABNANL2AXXXX"}
                                     << "De BIC is te lang voor het veld BIC: 12 tekens, het veld houdt er ten "
                                        "hoogste 11";
    }
    void bedrijfsgegevensGeweigerd()
    {
        QFETCH(QStringList, opties);
        QFETCH(QString, melding);
        QTemporaryDir dir;
        const QString pad = dir.filePath("Lelie.mdb");
        QCOMPARE(voer({"nieuw", pad, "--naam", "De Lelie", "--iban", "NL91ABNA0417164300"}).code, 0);
        const QByteArray voor = inhoud(pad);
        QVERIFY(!voor.isEmpty());

        // A good value before the refused one is not written either.
        Uitkomst u = voer(QStringList{"bedrijf", pad, "--plaats", "Kampen"} + opties);
        QCOMPARE(u.code, 1);
        QCOMPARE(u.fout, melding + "\nEr is niets gewijzigd.\n");
        QVERIFY(u.uit.isEmpty());
        QCOMPARE(inhoud(pad), voor);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Lelie.mdb"});
        QCOMPARE(rij(pad, "SELECT Licentienaam, Licentieplaats, IBAN FROM Controlebestand"),
                 QStringLiteral("De Lelie||NL91ABNA0417164300"));

        const QString nieuw = dir.filePath("Tweede.mdb");
        u = voer(QStringList{"nieuw", nieuw} + opties);
        QCOMPARE(u.code, 1);
        QCOMPARE(u.fout, melding + '\n');
        QVERIFY(!QFile::exists(nieuw));
    }

    // bedrijf on what is no administration: a clear message, the file as it was.
    void bedrijfOpGeenAdministratie_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<QString>("melding");
        QTest::newRow("ontbreekt") << "ontbreekt" << "%1 bestaat niet";
        QTest::newRow("map") << "map" << "%1 is geen administratie: het is geen bestand";
        QTest::newRow("tekstbestand") << "tekst" << "%1 is geen administratie: ";
        QTest::newRow("leeg bestand") << "leeg" << "%1 is geen administratie: ";
        QTest::newRow("gebruikersbestand") << "gebruikers" << "%1 is geen administratie: de tabel Systeem ontbreekt";
    }
    void bedrijfOpGeenAdministratie()
    {
        QFETCH(QString, soort);
        QFETCH(QString, melding);
        QTemporaryDir dir;
        const QString pad = dir.filePath("bestand");
        if (soort == "map") {
            QVERIFY(QDir().mkpath(pad));
        } else if (soort == "tekst" || soort == "leeg") {
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (soort == "tekst")
                f.write("Naam;Plaats\nDe Lelie;Zwolle\n");
        } else if (soort == "gebruikers") {
            QCOMPARE(voer({"gebruikers", pad, "geheim"}).code, 0);
        }
        const QByteArray voor = soort == "map" || soort == "ontbreekt" ? QByteArray() : inhoud(pad);
        const Uitkomst u = voer({"bedrijf", pad, "--naam", "De Lelie"});
        QCOMPARE(u.code, 1);
        QVERIFY2(u.fout.startsWith(melding.arg(pad)), qPrintable(u.fout));
        QVERIFY(u.fout.endsWith("Er is niets gewijzigd.\n"));
        if (soort != "map" && soort != "ontbreekt")
            QCOMPARE(inhoud(pad), voor);
        QCOMPARE(QFile::exists(pad), soort != "ontbreekt");
    }

    // bedrijf on a crafted administration: a table of the program's that is
    // a view over an endless query, a trigger with an endless query on a
    // table. The tool answers at once with the reason, in Dutch, exit code
    // 1, and the file stays as it was, byte for byte.
    void bedrijfOpGeknutseldBestand_data()
    {
        QTest::addColumn<QString>("sql");   // statements split by ";\n"
        QTest::addColumn<QString>("reden");
        const QString eindeloos = QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x AS Nummer FROM n WHERE x < 0");
        for (const orv::schema::Tabel &tabel : orv::schema::administratieTabellen()) {
            const QString naam = orv::schema::quoteNaam(tabel.naam);
            QTest::newRow(qPrintable(tabel.naam + " een eindeloze view"))
                << QStringLiteral("DROP TABLE %1;\nCREATE VIEW %1 AS %2").arg(naam, eindeloos)
                << tabel.naam + " is geen tabel maar een view";
        }
        for (const QString &tabel : {"Controlebestand", "FactuurControlebestand", "Logboek"})
            QTest::newRow(qPrintable("eindeloze trigger op " + tabel))
                << QStringLiteral("CREATE VIEW Teller AS %1;\n"
                                  "CREATE TRIGGER Eindeloos BEFORE UPDATE ON %2 BEGIN SELECT count(*) FROM Teller; END")
                       .arg(eindeloos, tabel)
                << "het bestand bevat een trigger (Eindeloos) op " + tabel + "; een administratie heeft geen triggers";
    }
    void bedrijfOpGeknutseldBestand()
    {
        QFETCH(QString, sql);
        QFETCH(QString, reden);
        QTemporaryDir dir;
        const QString pad = dir.filePath("Geknutseld.mdb");
        orv::AdministratieMaker::maakNieuw(pad);
        {
            orv::db::Database database;
            database.open(pad);
            for (const QString &opdracht : sql.split(";\n"))
                database.execute(opdracht);
        }
        const QByteArray voor = inhoud(pad);
        const QStringList naast = bestanden(dir.path());
        QElapsedTimer klok;
        klok.start();
        const Proces p = voerProces({"bedrijf", pad, "--naam", "Andere naam"});
        const qint64 duur = klok.elapsed();
        QCOMPARE(p.status, QProcess::NormalExit);
        QCOMPARE(p.code, 1);
        QVERIFY(p.uit.isEmpty());
        QCOMPARE(p.fout, pad + " kan niet geopend worden: " + reden + "\nEr is niets gewijzigd.\n");
        QVERIFY2(duur < orv::openingscontrole::Tijdslimiet, qPrintable(QString::number(duur)));
        QCOMPARE(inhoud(pad), voor);
        QCOMPARE(bestanden(dir.path()), naast);
    }

    // Values as people write an IBAN or BIC: stored compact in upper case,
    // in the control record and where the invoice reads them.
    void bankgegevensZoalsGeschreven_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("bic");
        QTest::newRow("groepen, kleine letters") << "nl91 abna 0417 1643 00" << "abnanl2a";
        QTest::newRow("groepen, hoofdletters") << "NL91 ABNA 0417 1643 00" << "ABNANL2A";
        QTest::newRow("aaneen, kleine letters") << "nl91abna0417164300" << " abnanl2a ";
        QTest::newRow("harde spaties") << QString::fromUtf8("NL91\u00a0ABNA\u00a00417\u00a01643\u00a000") << "AbnaNL2a";
        QTest::newRow("spaties rondom") << "  NL91ABNA0417164300 " << "ABNANL2A";
    }
    void bankgegevensZoalsGeschreven()
    {
        QFETCH(QString, iban);
        QFETCH(QString, bic);
        QTemporaryDir dir;
        const QString nieuw = dir.filePath("Nieuw.mdb");
        const QString bestaand = dir.filePath("Bestaand.mdb");
        QCOMPARE(voer({"nieuw", nieuw, "--iban", iban, "--bic", bic}).code, 0);
        QCOMPARE(voer({"nieuw", bestaand}).code, 0);
        const Uitkomst u = voer({"bedrijf", bestaand, "--iban", iban, "--bic", bic});
        QCOMPARE(u.code, 0);
        QVERIFY(u.fout.isEmpty());
        for (const QString &pad : {nieuw, bestaand}) {
            QCOMPARE(rij(pad, "SELECT IBAN, BIC FROM Controlebestand"), QStringLiteral("NL91ABNA0417164300|ABNANL2A"));
            QCOMPARE(rij(pad, "SELECT NIBAN, NBIC FROM FactuurControlebestand"),
                     QStringLiteral("NL91ABNA0417164300|ABNANL2A"));
        }
    }

    // Bytes that are no UTF-8, as a command line can bring them: refused
    // naming the value, before any conversion; nothing is written or made.
    void geenUtf8_data()
    {
        QTest::addColumn<QByteArrayList>("argumenten");
        QTest::addColumn<QString>("melding");
        QTest::newRow("naam, losse byte") << QByteArrayList{"bedrijf", "@", "--naam", "De Lelie \xff"}
                                          << "De naam (--naam) is geen geldige tekst: de byte 0xFF op positie 10 "
                                             "hoort niet bij een teken in UTF-8";
        QTest::newRow("adres, Latin-1") << QByteArrayList{"bedrijf", "@", "--plaats", "Kampen", "--adres", "Caf\xe9plein 1"}
                                        << "Het adres (--adres) is geen geldige tekst: de byte 0xE9 op positie 4 "
                                           "hoort niet bij een teken in UTF-8";
        QTest::newRow("plaats, afgebroken teken") << QByteArrayList{"bedrijf", "@", "--plaats", "Zwolle \xc3"}
                                                  << "De plaats (--plaats) is geen geldige tekst: de byte 0xC3 op "
                                                     "positie 8 hoort niet bij een teken in UTF-8";
        QTest::newRow("postcode, te lange vorm") << QByteArrayList{"bedrijf", "@", "--postcode", "\xc0\xaf"}
                                                 << "De postcode (--postcode) is geen geldige tekst: de byte 0xC0 op "
                                                    "positie 1 hoort niet bij een teken in UTF-8";
        QTest::newRow("BIC, surrogaat") << QByteArrayList{"bedrijf", "@", "--bic", "ABNA\xed\xa0\x80"}
                                        << "De BIC (--bic) is geen geldige tekst: de byte 0xED op positie 5 hoort "
                                           "niet bij een teken in UTF-8";
        QTest::newRow("pad") << QByteArrayList{"bedrijf", "@\xfe", "--naam", "De Lelie"}
                             << "Het pad is geen geldige tekst: de byte 0xFE op positie %1 hoort niet bij een teken "
                                "in UTF-8";
        QTest::newRow("nieuw, naam") << QByteArrayList{"nieuw", "#", "--naam", "\x80"}
                                     << "De naam (--naam) is geen geldige tekst: de byte 0x80 op positie 1 hoort niet "
                                        "bij een teken in UTF-8";
        QTest::newRow("wachtwoord") << QByteArrayList{"gebruikers", "#", "gehe\xefm"}
                                    << "Het wachtwoord is geen geldige tekst: de byte 0xEF op positie 5 hoort niet "
                                       "bij een teken in UTF-8";
    }
    void geenUtf8()
    {
        QFETCH(QByteArrayList, argumenten);
        QFETCH(QString, melding);
        QTemporaryDir dir;
        const QString pad = dir.filePath("Lelie.mdb");
        QCOMPARE(voer({"nieuw", pad, "--naam", "De Lelie"}).code, 0);
        const QByteArray voor = inhoud(pad);
        // "@" stands for the administration, "#" for a file still to make.
        for (QByteArray &a : argumenten) {
            a.replace("@", QFile::encodeName(pad));
            a.replace("#", QFile::encodeName(dir.filePath("Nieuw.mdb")));
        }
        if (melding.contains("%1"))
            melding = melding.arg(pad.size() + 1);
        const Uitkomst u = voerBytes(argumenten);
        QCOMPARE(u.code, 1);
        QCOMPARE(u.fout, melding + (argumenten.first() == "bedrijf" ? "\nEr is niets gewijzigd.\n" : "\n"));
        QVERIFY(u.uit.isEmpty());
        QCOMPARE(inhoud(pad), voor);
        QCOMPARE(bestanden(dir.path()), QStringList{"Lelie.mdb"});
    }

    // Another program holds a write transaction longer than the tool waits:
    // the tool ends with a Dutch message and exit code 1, the file stays as
    // it was byte for byte, and no file is added or taken away beside it.
    void bedrijfOnderSchrijfslot()
    {
        QTemporaryDir dir;
        const QString pad = dir.filePath("Bezet.mdb");
        QCOMPARE(voer({"nieuw", pad, "--naam", "De Lelie"}).code, 0);
        QProcess houder;
        houder.start(QCoreApplication::applicationFilePath(), {"--houd-vast", pad});
        QVERIFY(houder.waitForStarted());
        while (!houder.canReadLine() && houder.waitForReadyRead(30000)) {
        }
        QCOMPARE(houder.readLine(), QByteArray("vast\n"));
        const QByteArray voor = inhoud(pad);
        const QStringList naast = bestanden(dir.path());

        QElapsedTimer klok;
        klok.start();
        const Proces p = voerProces({"bedrijf", pad, "--naam", "Andere naam", "--iban", "NL91 ABNA 0417 1643 00"});
        // No longer than the limit of an opening, and a little for the run itself.
        QVERIFY2(klok.elapsed() < orv::openingscontrole::Tijdslimiet + 3000, qPrintable(QString::number(klok.elapsed())));
        QCOMPARE(p.status, QProcess::NormalExit);
        QCOMPARE(p.code, 1);
        QVERIFY(p.uit.isEmpty());
        QCOMPARE(p.fout, pad + " kon niet bijgewerkt worden: De database is bezet door een andere werkplek of een "
                               "ander programma; probeer het over enkele ogenblikken opnieuw\n"
                               "Er is niets gewijzigd.\n");
        QCOMPARE(inhoud(pad), voor);
        QCOMPARE(bestanden(dir.path()), naast);

        houder.closeWriteChannel();   // the other program gives up its transaction
        QVERIFY(houder.waitForFinished(30000));
        QCOMPARE(houder.exitCode(), 0);
        QCOMPARE(rij(pad, "SELECT Licentienaam, IBAN FROM Controlebestand"), QStringLiteral("De Lelie|"));
        QCOMPARE(bestanden(dir.path()), QStringList{"Bezet.mdb"});
    }

    // A nearly full disk: a small file system of its own, filled up to the
    // room left. Whether the wal-index cannot be made or the transaction
    // cannot be written, the tool says that the disk is full, in Dutch,
    // with the file as it was and nothing left beside it.
    void bedrijfOpVolleSchijf_data()
    {
        QTest::addColumn<int>("vrijKB");
        QTest::newRow("niets vrij") << 0;
        QTest::newRow("te weinig voor de wal-index") << 12;
        QTest::newRow("wal-index past, de transactie niet") << 36;
    }
    void bedrijfOpVolleSchijf()
    {
        QFETCH(int, vrijKB);
        QTemporaryDir dir;
        const QString schijf = dir.filePath("schijf");
        QVERIFY(QDir().mkpath(schijf));
        QProcess mount;
        mount.start("mount", {"-t", "tmpfs", "-o", "size=1m", "tmpfs", schijf});
        if (!mount.waitForFinished(30000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
            QSKIP(qPrintable("Een kleine schijf kan hier niet gekoppeld worden (mount -t tmpfs, dat rechten van root "
                             "vraagt): " + QString::fromLocal8Bit(mount.readAllStandardError()).trimmed()
                             + mount.errorString()));
        struct Ontkoppel {
            QString map;
            ~Ontkoppel() { QProcess::execute("umount", {map}); }
        } ontkoppel{schijf};

        const QString bron = dir.filePath("Lelie.mdb");
        QCOMPARE(voer({"nieuw", bron, "--naam", "De Lelie"}).code, 0);
        const QString pad = schijf + "/Lelie.mdb";
        QVERIFY(QFile::copy(bron, pad));
        struct statvfs vfs {};
        QCOMPARE(statvfs(QFile::encodeName(schijf).constData(), &vfs), 0);
        const qint64 vrij = qint64(vfs.f_bavail) * qint64(vfs.f_frsize);
        QFile vulsel(schijf + "/vulsel");
        QVERIFY(vulsel.open(QIODevice::WriteOnly));
        const QByteArray blok(4096, 'x');
        for (qint64 n = 0; n < vrij - vrijKB * 1024; n += blok.size())
            if (vulsel.write(blok) != blok.size())
                break;
        vulsel.close();
        const QByteArray voor = inhoud(pad);
        const QStringList naast = bestanden(schijf);

        const Proces p = voerProces({"bedrijf", pad, "--naam", "Andere naam", "--plaats", "Kampen"});
        QCOMPARE(p.status, QProcess::NormalExit);
        QCOMPARE(p.code, 1);
        QVERIFY2(p.fout.startsWith(pad + " kan niet geopend worden: De schijf van de database is vol; maak ruimte "
                                         "vrij en probeer het opnieuw\n")
                     || p.fout.startsWith(pad + " kon niet bijgewerkt worden: De schijf van de database is vol; maak "
                                                "ruimte vrij en probeer het opnieuw\n"),
                 qPrintable(p.fout));
        QVERIFY(p.fout.endsWith("\nEr is niets gewijzigd.\n"));
        QCOMPARE(inhoud(pad), voor);
        QCOMPARE(bestanden(schijf), naast);

        // A new administration on that disk is not made at all.
        for (const QString opdracht : {"nieuw", "demo"}) {
            const QString nieuw = schijf + "/Nieuw.mdb";
            const Proces n = voerProces({opdracht, nieuw});
            QCOMPARE(n.status, QProcess::NormalExit);
            QCOMPARE(n.code, 1);
            QCOMPARE(n.fout, nieuw + " kon niet gemaakt worden: De schijf van de database is vol; maak ruimte vrij en "
                                     "probeer het opnieuw\n");
            QCOMPARE(bestanden(schijf), naast);
        }

        // With room again the same run succeeds.
        QVERIFY(QFile::remove(schijf + "/vulsel"));
        QCOMPARE(voerProces({"bedrijf", pad, "--naam", "Andere naam"}).code, 0);
        QCOMPARE(rij(pad, "SELECT Licentienaam, Licentieplaats FROM Controlebestand"), QStringLiteral("Andere naam|"));
    }

    // An administration without an invoicing control record gets the
    // default one, as the program makes it on opening, with the IBAN and BIC.
    void bedrijfZonderFactuurControlebestand()
    {
        QTemporaryDir dir;
        const QString pad = dir.filePath("Leeg.mdb");
        orv::AdministratieMaker::maakLeeg(pad);
        QCOMPARE(rij(pad, "SELECT count(*) FROM FactuurControlebestand"), QStringLiteral("0"));
        const Uitkomst u = voer({"bedrijf", pad, "--iban", "NL91ABNA0417164300", "--bic", "ABNANL2A"});
        QCOMPARE(u.code, 0);
        QCOMPARE(rij(pad, "SELECT count(*), NIBAN, NBIC, Factuurnummer FROM FactuurControlebestand"),
                 QStringLiteral("1|NL91ABNA0417164300|ABNANL2A|0"));
        QCOMPARE(rij(pad, "SELECT IBAN, BIC FROM Controlebestand"), QStringLiteral("NL91ABNA0417164300|ABNANL2A"));
    }

    void nieuwEnDemo()
    {
        QTemporaryDir dir;
        for (const QString opdracht : {"nieuw", "demo"}) {
            const QString pad = dir.filePath(opdracht + ".mdb");
            Uitkomst u = voer({opdracht, pad});
            QCOMPARE(u.code, 0);
            QVERIFY(u.uit.contains(pad));
            orv::db::Database database;
            database.open(pad);
            QCOMPARE(database.scalar(R"(SELECT "VersienummerDatabase" FROM "Systeem")").toInt(), 22);
            QCOMPARE(database.scalar(R"(SELECT count(*) FROM "Debiteuren")").toInt() > 0,
                     opdracht == QLatin1String("demo"));
            // The home currency: its invoices are booked without a ledger offset.
            QCOMPARE(database.scalar(R"(SELECT Koers || '|' || GrootboekOptelwaarde || '|' || OmschrijvingVerkort )"
                                     R"(FROM "FactuurValutakode" WHERE Valutakode = 0)").toString(),
                     QStringLiteral("1.0|0|EUR"));
            database.close();

            u = voer({opdracht, pad});
            QCOMPARE(u.code, 1);
            QVERIFY(u.fout.contains("bestaat al"));
        }
    }

    void gebruikersMetWachtwoordVanInvoer()
    {
        QTemporaryDir dir;
        const QString pad = dir.filePath("OrvantaUsers.mdc");
        QCOMPARE(voer({"gebruikers", pad, "-"}, "").code, 1);   // an empty password is refused
        QCOMPARE(voer({"gebruikers", pad, "-"}, "   \n").code, 1);   // and one of blanks only
        QVERIFY(!QFile::exists(pad));
        const Uitkomst u = voer({"gebruikers", pad, "-"}, "Lente 2026\n");
        QCOMPARE(u.code, 0);
        QVERIFY(u.uit.contains("Factuur"));
        orv::db::Database database;
        database.open(pad);
        QVERIFY(orv::controleerWachtwoord(
            database.scalar(R"(SELECT "Wachtwoord" FROM "Gebruikers" WHERE "Naam" = 'Factuur')").toString(),
            "Lente 2026"));
        // The password hashes are for the owner's eyes only.
        struct stat st {};
        QCOMPARE(stat(QFile::encodeName(pad).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
    }

    // Two runs on one path at once: exactly one makes the file, the other is
    // refused, and the file is a whole administration; nothing else is left.
    void tweeGelijktijdigeRunsOpEenPad()
    {
        QTemporaryDir dir;
        for (int ronde = 0; ronde < 50; ++ronde) {
            const QString map = dir.filePath(QString::number(ronde));
            const QString startmap = map + "-start";
            QVERIFY(QDir().mkpath(map) && QDir().mkpath(startmap));
            const QString pad = map + "/race.mdb";
            orv::test::Werkplekstart start(startmap);
            for (int p = 0; p < 2; ++p)
                QVERIFY(start.start({"--beheer", startmap, "nieuw", pad}));
            const QString fout = start.laatGaan();
            QVERIFY2(fout.isEmpty(), qPrintable(fout));
            QProcess &a = *start.processen()[0];
            QProcess &b = *start.processen()[1];
            QVERIFY(a.waitForFinished(60000) && b.waitForFinished(60000));
            QCOMPARE(a.exitCode() + b.exitCode(), 1);
            QProcess &verliezer = a.exitCode() == 1 ? a : b;
            QVERIFY(verliezer.readAllStandardError().contains("bestaat al"));
            QCOMPARE(QDir(map).entryList(QDir::Files | QDir::Hidden), QStringList{"race.mdb"});
            orv::db::Database database;
            database.open(pad);
            QCOMPARE(database.scalar(R"(SELECT "VersienummerDatabase" FROM "Systeem")").toInt(), 22);
            QCOMPARE(database.scalar(R"(SELECT count(*) FROM "Controlebestand")").toInt(), 1);
        }
    }
};

// With "--beheer <startmap> <opdracht...>" this binary is one run of
// orvanta-beheer that begins when every run is ready (Werkplekstart in the
// folder startmap).
// With "--houd-vast <pad>" it is another program that holds a write
// transaction on the administration: it says "vast" once it holds it and
// rolls back when its standard input closes.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--houd-vast") == 0) {
        orv::db::Database database;
        database.open(QString::fromLocal8Bit(argv[2]));
        database.startTransaction();
        database.execute("UPDATE Controlebestand SET Licentienaam = 'Bezet'");
        std::fputs("vast\n", stdout);
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        database.rollback();
        database.close();
        return 0;
    }
    if (argc > 2 && qstrcmp(argv[1], "--beheer") == 0) {
        orv::test::wachtOpAlleWerkplekken(QString::fromLocal8Bit(argv[2]));
        QTextStream uit(stdout), fout(stderr), in(stdin);
        return orv::beheer::voerUit(app.arguments().mid(3), uit, fout, in);
    }
    TestBeheer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_beheer.moc"
