/*
 * Drives orv::beheer::voerUit, the entry of the orvanta-beheer tool, in two ways: in this process
 * through voer and voerBytes, which capture its output and error streams in strings, and as a
 * separate process through voerProces, where real system errors and the true exit status show.
 * Each test makes administrations in a QTemporaryDir, runs commands such as nieuw, demo, bedrijf
 * and gebruikers, and reads results back with rij, inhoud and bestanden. The tests hold the tool
 * to exit code 0 for success, 1 for a refused value or failing system call, and 2 for wrong use
 * followed by the usage text. A refusal must leave the file identical byte for byte, with no side
 * file behind. main also lets the binary serve as a helper process for the lock and race tests.
 */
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
#include <unistd.h>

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

    // Runs the tool in this process with text streams over local strings. invoer is taken by value
    // because the input stream reads from it, and it is what the tool reads when a password is
    // given as "-".
    static Uitkomst voer(const QStringList &argumenten, QString invoer = {})
    {
        QString uit, fout;
        QTextStream u(&uit), f(&fout), in(&invoer);
        const int code = orv::beheer::voerUit(argumenten, u, f, in);
        // The flushes push text still buffered in the QTextStreams into uit and fout before they
        // are copied into the result.
        u.flush();
        f.flush();
        return {code, uit, fout};
    }

    // The first row of a query, its columns joined by '|'.
    static QString rij(const QString &pad, const QString &sql)
    {
        // Opens a fresh connection on each call, so each read sees what is on disk at that moment.
        // A NULL column becomes an empty string, so "21|9|5.5||" shows codes 4 and 5 as empty. A
        // test that must tell NULL from an empty string asks with IS NULL instead.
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
        // A file that cannot be opened, whether missing or a folder, gives an empty array, the
        // same as an empty file. Tests that compare the bytes of a path that may not exist check
        // for that first.
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Same as voer, but hands the tool raw byte arguments, so bytes that are not valid UTF-8 reach
    // it unconverted. The input stream stays empty.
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
        // Hidden and system entries are listed too, so any side file left by the database or the
        // tool shows up, even one whose name starts with a dot. Sorting by name makes two listings
        // comparable with QCOMPARE.
        return QDir(map).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // orvanta-beheer itself, as a process: what it ends with and writes.
    struct Proces {
        QProcess::ExitStatus status;
        int code;
        QString uit, fout;
    };
    // `voorvoegsel`: a program that runs the tool (setpriv with its options).
    static Proces voerProces(const QStringList &argumenten, const QStringList &voorvoegsel = {})
    {
        QProcess p;
        // The program path comes from ORV_BEHEER_PROGRAMMA at build time. With a prefix such as
        // setpriv, the first word is the program started and the tool's path becomes one of its
        // arguments.
        const QStringList programma = voorvoegsel + QStringList{QStringLiteral(ORV_BEHEER_PROGRAMMA)};
        p.start(programma.first(), programma.mid(1) + argumenten);
        // Standard input is closed at once, so a tool that reads it sees end of input instead of
        // waiting.
        p.closeWriteChannel();
        // Two minutes at most. A killed tool ends with a crash status, which the tests' NormalExit
        // checks then report.
        if (!p.waitForFinished(120000))
            p.kill();
        return {p.exitStatus(), p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    // Each row is a command line the tool must reject as wrong use. reden is empty where only the
    // usage text is expected, as for a missing path, a missing password for gebruikers, or a
    // second path for demo.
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
        // With a reason, the error output must begin with that line and continue with the usage
        // text on the next line. Without one, it must begin with the usage text itself.
        QVERIFY(u.fout.startsWith(reden.isEmpty() ? QStringLiteral("Gebruik:") : reden + "\nGebruik:"));
        QVERIFY(u.uit.isEmpty());
        // The relative a.mdb would land in the current working folder; its absence shows that no
        // row made a file before the arguments were judged.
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
        // nieuw takes the same options as bedrijf, so one run both makes the administration and
        // fills every business field.
        Uitkomst u = voer({"nieuw", pad, "--naam", "Groothandel De Lelie B.V.", "--adres", "Havenstraat 12",
                           "--postcode", "8011 AB", "--plaats", "Zwolle", "--btw", "NL001234567B01", "--kvk",
                           "12345678", "--iban", "NL91ABNA0417164300", "--bic", "ABNANL2A"});
        QCOMPARE(u.code, 0);
        QVERIFY(u.fout.isEmpty());
        QCOMPARE(rij(pad, velden), QStringLiteral("Groothandel De Lelie B.V.|Havenstraat 12|8011 AB|Zwolle|"
                                                  "NL001234567B01|12345678|NL91ABNA0417164300|ABNANL2A"));
        // The IBAN and BIC are kept twice, in Controlebestand and as NIBAN and NBIC in
        // FactuurControlebestand, so both places must agree.
        QCOMPARE(rij(pad, factuurVelden), QStringLiteral("NL91ABNA0417164300|ABNANL2A"));

        // A value of exactly the field's width fits. A workstation has the
        // administration open meanwhile and reads the new data.
        orv::db::Database werkplek;
        werkplek.open(pad);
        // This read happens before the change, so this connection already holds the old value. Its
        // later read therefore proves it sees the tool's write rather than a first load.
        QCOMPARE(werkplek.scalar("SELECT Licentieplaats FROM Controlebestand").toString(), QStringLiteral("Zwolle"));
        const QString vijftig(50, u'x');
        // One run mixes cases. "  Kampen " is trimmed to Kampen, an empty --kvk clears the field,
        // and the new IBAN is checked and copied. vijftig has exactly 50 characters, which the
        // adres field takes. Fields not named, such as the name and the BIC, keep their values.
        u = voer({"bedrijf", pad, "--plaats", "  Kampen ", "--iban", "NL02ABNA0123456789", "--kvk", "",
                  "--adres", vijftig});
        QCOMPARE(u.code, 0);
        QCOMPARE(u.uit, "De bedrijfsgegevens van " + pad + " zijn bijgewerkt.\n");
        QCOMPARE(werkplek.scalar("SELECT Licentieplaats FROM Controlebestand").toString(), QStringLiteral("Kampen"));
        werkplek.close();
        // arg puts the 50 x's in place of %1. The empty part between the VAT number and the IBAN
        // is the cleared KvK number.
        QCOMPARE(rij(pad, velden), QStringLiteral("Groothandel De Lelie B.V.|%1|8011 AB|Kampen|"
                                                  "NL001234567B01||NL02ABNA0123456789|ABNANL2A").arg(vijftig));
        // The empty --kvk stores NULL rather than an empty string.
        QCOMPARE(rij(pad, "SELECT KVKnummer IS NULL FROM Controlebestand"), QStringLiteral("1"));
        // NIBAN follows the new IBAN, while NBIC keeps ABNANL2A because no BIC was given.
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
        // QString(51, 'n') is one character beyond the 50 that the message names for Licentienaam,
        // and the KvK, IBAN and BIC rows are likewise one over their width. The postcode and
        // VAT-number rows use realistic values that are too long: "8011 AB Zwolle" has 14
        // characters against 11, and "NL 0012.34.567.B01" has 18 against 15.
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
        // Length is checked per country and counted without spaces. Dropping the last digit leaves
        // 17 characters, one short of the 18 of NL; the Belgian row has 18 against the 16 of BE.
        QTest::newRow("IBAN te kort voor het land")
            << QStringList{"--iban", "NL91 ABNA 0417 1643 0"}
            << "IBAN NL91 ABNA 0417 1643 0 is ongeldig: een IBAN uit NL heeft 18 tekens, deze heeft er 17";
        QTest::newRow("IBAN Belgisch met Nederlandse lengte")
            << QStringList{"--iban", "BE68 5390 0754 7034 00"}
            << "IBAN BE68 5390 0754 7034 00 is ongeldig: een IBAN uit BE heeft 16 tekens, deze heeft er 18";
        QTest::newRow("IBAN onbekend land") << QStringList{"--iban", "XX91ABNA0417164300"}
                                            << "IBAN XX91ABNA0417164300 is ongeldig: XX is geen bekende landcode";
        // The dash is refused as a character of its own, not counted toward a length.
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
        // The escape follows the eight characters of "De Lelie", so it is at position 9.
        QTest::newRow("naam met escape")
            << QStringList{"--naam", "De Lelie\x1b[31m"}
            << "De naam bevat een besturingsteken (een escape) op positie 9; het veld Licentienaam mag alleen "
               "gewone tekens bevatten";
        // The literal is split after \x7f because a hex escape keeps taking hex digits: "\x7fAB"
        // would be one out-of-range escape instead of DEL followed by A and B. The same split
        // protects "\xc2\x85" "5678" below.
        QTest::newRow("postcode met DEL") << QStringList{"--postcode", "8011\x7f" "AB"}
                                          << "De postcode bevat een besturingsteken (code 127) op positie 5; het "
                                             "veld Licentiepostcode mag alleen gewone tekens bevatten";
        // The two UTF-8 bytes decode to a single character at position 5, so the digits after it
        // start at position 6.
        QTest::newRow("KvK met C1-teken") << QStringList{"--kvk", QString::fromUtf8("1234\xc2\x85" "5678")}
                                          << "Het KvK-nummer bevat een besturingsteken (code 133) op positie 5; het "
                                             "veld KVKnummer mag alleen gewone tekens bevatten";
        // "NL001" is five characters, so the code-1 character sits at position 6.
        QTest::newRow("BTW-nummer met nul-teken") << QStringList{"--btw", "NL001\x01"}
                                                  << "Het BTW-nummer bevat een besturingsteken (code 1) op positie 6; "
                                                     "het veld BTWNummer mag alleen gewone tekens bevatten";
        QTest::newRow("IBAN met tab") << QStringList{"--iban", "NL91\tABNA0417164300"}
                                      << "De IBAN bevat een besturingsteken (een tab) op positie 5; het veld IBAN "
                                         "mag alleen gewone tekens bevatten";
        // A wrong BIC with the part that is wrong.
        QTest::newRow("BIC te kort") << QStringList{"--bic", "ABNANL2"}
                                     << "BIC ABNANL2 is ongeldig: een BIC heeft 8 of 11 tekens, deze heeft er 7";
        QTest::newRow("BIC negen tekens") << QStringList{"--bic", "ABNANL2AX"}
                                          << "BIC ABNANL2AX is ongeldig: een BIC heeft 8 of 11 tekens, deze heeft er 9";
        QTest::newRow("BIC onbekend land") << QStringList{"--bic", "ABNAXX2A"}
                                           << "BIC ABNAXX2A is ongeldig: XX (de tekens 5 en 6) is geen bekende landcode";
        QTest::newRow("BIC tekens als bank") << QStringList{"--bic", "!!!!NL!!"}
                                             << "BIC !!!!NL!! is ongeldig: de bankcode (de tekens 1 tot en met 4, hier "
                                                "!!!!) bestaat uit vier letters";
        QTest::newRow("BIC cijfers als bank") << QStringList{"--bic", "1234NL56"}
                                              << "BIC 1234NL56 is ongeldig: de bankcode (de tekens 1 tot en met 4, hier "
                                                 "1234) bestaat uit vier letters";
        // The bank code here is lower case and draws no complaint, so lower-case letters count as
        // letters; only the digits in the country code are named.
        QTest::newRow("BIC cijfers als land") << QStringList{"--bic", "abna122a"}
                                              << "BIC abna122a is ongeldig: de landcode (de tekens 5 en 6, hier 12) "
                                                 "bestaat uit twee letters";
        QTest::newRow("BIC teken in de plaats") << QStringList{"--bic", "ABNANL-A"}
                                                << "BIC ABNANL-A is ongeldig: de plaatscode (de tekens 7 en 8, hier -A) "
                                                   "bestaat uit letters of cijfers";
        QTest::newRow("BIC teken in het filiaal") << QStringList{"--bic", "ABNANL2A_01"}
                                                  << "BIC ABNANL2A_01 is ongeldig: de filiaalcode (de tekens 9 tot en "
                                                     "met 11, hier _01) bestaat uit letters of cijfers";
        // A VAT rate outside the codes or the percentages: with the reason.
        QTest::newRow("BTW-kode 0") << QStringList{"--btw", "0=21"}
                                    << "BTW-kode 0 bestaat niet; de BTW-kodes lopen van 1 tot en met 5";
        // A valid "1=21" earlier on the line does not stop the wrong code from refusing the whole
        // run.
        QTest::newRow("BTW-kode 6") << QStringList{"--btw", "1=21", "--btw", "6=21"}
                                    << "BTW-kode 6 bestaat niet; de BTW-kodes lopen van 1 tot en met 5";
        QTest::newRow("BTW-kode geen getal") << QStringList{"--btw", "hoog=21"}
                                             << "\"hoog\" is geen BTW-kode; de BTW-kodes lopen van 1 tot en met 5";
        QTest::newRow("BTW-percentage -1") << QStringList{"--btw", "1=-1"}
                                           << "Het BTW-percentage van kode 1 moet tussen 0 en 100 liggen: -1";
        QTest::newRow("BTW-percentage 101") << QStringList{"--btw", "2=101"}
                                            << "Het BTW-percentage van kode 2 moet tussen 0 en 100 liggen: 101";
        QTest::newRow("BTW-percentage tekst") << QStringList{"--btw", "1=hoog"}
                                              << "Het BTW-percentage van kode 1 is geen getal: \"hoog\"; schrijf het "
                                                 "als 21 of 5,5";
        QTest::newRow("BTW-percentage leeg") << QStringList{"--btw", "3="}
                                             << "Het BTW-percentage van kode 3 is geen getal: \"\"; schrijf het als 21 "
                                                "of 5,5";
        // "1.000" is refused for its three decimals, not read as one thousand.
        QTest::newRow("BTW-percentage met duizendtal") << QStringList{"--btw", "1=1.000"}
                                                       << "Het BTW-percentage van kode 1 heeft meer dan twee "
                                                          "decimalen: 1.000";
        // Characters that do not show as what they do, in every text field,
        // named with the field.
        struct Veld {
            // For each text field: its option, the words the message uses for it, the column name,
            // and the two pieces of text the tested character is put between.
            const char *optie, *omschrijving, *veld, *voor, *na;
        };
        const Veld velden[] = {
            {"--naam", "De naam", "Licentienaam", "De", "Lelie"},
            {"--adres", "Het adres", "Licentieadres", "Ha", "venstraat 12"},
            {"--postcode", "De postcode", "Licentiepostcode", "80", "11 AB"},
            {"--plaats", "De plaats", "Licentieplaats", "Zw", "olle"},
            {"--btw", "Het BTW-nummer", "BTWNummer", "NL", "001234567B01"},
            {"--kvk", "Het KvK-nummer", "KVKnummer", "12", "345678"},
            {"--iban", "De IBAN", "IBAN", "NL", "91ABNA0417164300"},
            {"--bic", "De BIC", "BIC", "AB", "NANL2A"},
        };
        // Code points every field must refuse, each with the wording expected in its message.
        // Carriage return is named a line break, just like \n.
        const struct {
            char32_t teken;
            const char *naam;
        } tekens[] = {
            {0x2028, "een regelscheidingsteken (U+2028)"},
            {0x2029, "een alineascheidingsteken (U+2029)"},
            {0x202e, "een onzichtbaar teken voor de schrijfrichting (U+202E)"},
            {0x200e, "een onzichtbaar teken voor de schrijfrichting (U+200E)"},
            {0x2066, "een onzichtbaar teken voor de schrijfrichting (U+2066)"},
            {0x200b, "een onzichtbaar opmaakteken (U+200B)"},
            {0xfeff, "een onzichtbaar opmaakteken (U+FEFF)"},
            {0x07, "een besturingsteken (code 7)"},
            {0x0d, "een besturingsteken (een regelovergang)"},
        };
        // The loops add 8 × 9 = 72 rows. v.optie + 2 drops the leading "--" from the row name.
        // Every code point fits in one UTF-16 unit, so QChar(char16_t(...)) keeps it whole, and
        // with a two-letter voor it always sits at position 3.
        for (const Veld &v : velden)
            for (const auto &t : tekens)
                QTest::addRow("%s met U+%04X", v.optie + 2, uint(t.teken))
                    << QStringList{QLatin1String(v.optie),
                                   QLatin1String(v.voor) + QChar(char16_t(t.teken)) + QLatin1String(v.na)}
                    << QStringLiteral("%1 bevat %2 op positie 3; het veld %3 mag alleen gewone tekens bevatten")
                           .arg(QLatin1String(v.omschrijving), QString::fromUtf8(t.naam), QLatin1String(v.veld));
        // "ABNANL2AXXXX" has 12 characters. This message comes from the width check, unlike the
        // 9-character row, which got the BIC format message.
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
        // The baseline has a name and an IBAN but no place, so Licentieplaats stays empty until
        // something writes it.
        QCOMPARE(voer({"nieuw", pad, "--naam", "De Lelie", "--iban", "NL91ABNA0417164300"}).code, 0);
        // These bytes are the reference: a refused bedrijf must leave the file identical, not just
        // leave the same rows.
        const QByteArray voor = inhoud(pad);
        QVERIFY(!voor.isEmpty());

        // A good value before the refused one is not written either.
        const QStringList goed = opties.contains("--plaats") ? QStringList{"--adres", "Havenstraat 12"}
                                                             : QStringList{"--plaats", "Kampen"};
        Uitkomst u = voer(QStringList{"bedrijf", pad} + goed + opties);
        QCOMPARE(u.code, 1);
        QCOMPARE(u.fout, melding + "\nEr is niets gewijzigd.\n");
        QVERIFY(u.uit.isEmpty());
        QCOMPARE(inhoud(pad), voor);
        // Only the administration may be in the folder, so no journal, WAL or temporary copy
        // survived the refusal.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Lelie.mdb"});
        // The empty place shows that the good value before the refused one was not written either.
        QCOMPARE(rij(pad, "SELECT Licentienaam, Licentieplaats, IBAN FROM Controlebestand"),
                 QStringLiteral("De Lelie||NL91ABNA0417164300"));

        const QString nieuw = dir.filePath("Tweede.mdb");
        // nieuw with the same values fails the same way, without "Er is niets gewijzigd." because
        // there was nothing yet, and leaves no half-made file.
        u = voer(QStringList{"nieuw", nieuw} + opties);
        QCOMPARE(u.code, 1);
        QCOMPARE(u.fout, melding + '\n');
        QVERIFY(!QFile::exists(nieuw));
    }

    // The percentages of VAT codes 1 to 5 as people write them, set in the
    // shared control record together with other data and read back from the
    // file; what is not named stays as it was.
    void btwPercentages()
    {
        QTemporaryDir dir;
        const QString pad = dir.filePath("Lelie.mdb");
        const QString percentages = "SELECT PercentageBTW01, PercentageBTW02, PercentageBTW03, PercentageBTW04, "
                                    "PercentageBTW05 FROM Controlebestand";
        // A --btw value with code=percentage sets a rate; one without '=' is stored as the VAT
        // number, as the BTWNummer read below shows. "5,5" with a decimal comma is stored as 5.5.
        Uitkomst u = voer({"nieuw", pad, "--naam", "De Lelie", "--btw", "3=5,5", "--btw", "NL001234567B01"});
        QCOMPARE(u.code, 0);
        // A new administration already has 21 and 9 for codes 1 and 2. Codes 4 and 5 are NULL and
        // show as empty.
        QCOMPARE(rij(pad, percentages), QStringLiteral("21|9|5.5||"));
        QCOMPARE(rij(pad, "SELECT BTWNummer FROM Controlebestand"), QStringLiteral("NL001234567B01"));

        // Spaces around the code, the equals sign and the percentage are allowed, and a point
        // works as decimal separator. "100 %" with a percent sign gives 100. Both ends of the
        // range, 0 and 100, are accepted, and rates mix freely with other options.
        u = voer({"bedrijf", pad, "--btw", "1=22", "--plaats", "Kampen", "--btw", " 2 = 9.5 ", "--btw", "4=0",
                  "--btw", "5=100 %"});
        QCOMPARE(u.code, 0);
        QVERIFY(u.fout.isEmpty());
        QCOMPARE(u.uit, "De bedrijfsgegevens van " + pad + " zijn bijgewerkt.\n");
        QCOMPARE(rij(pad, percentages), QStringLiteral("22|9.5|5.5|0|100"));
        QCOMPARE(rij(pad, "SELECT Licentienaam, Licentieplaats, BTWNummer FROM Controlebestand"),
                 QStringLiteral("De Lelie|Kampen|NL001234567B01"));

        // Changing one code leaves the others as they were, including the 0 and 100 just written.
        u = voer({"bedrijf", pad, "--btw", "2=9"});
        QCOMPARE(u.code, 0);
        QCOMPARE(rij(pad, percentages), QStringLiteral("22|9|5.5|0|100"));

        // One code twice is wrong use.
        const QByteArray voor = inhoud(pad);
        // Two values for one code count as wrong use, exit code 2 with the usage text, even though
        // both values are valid.
        u = voer({"bedrijf", pad, "--btw", "1=21", "--btw", "1=9"});
        QCOMPARE(u.code, 2);
        QVERIFY(u.fout.startsWith("BTW-kode 1 is twee keer opgegeven\nGebruik:"));
        QCOMPARE(inhoud(pad), voor);
    }

    // The usage text shows how a VAT rate is set.
    void gebruikNoemtBtwPercentage()
    {
        // With no arguments the usage text goes to the error stream, which is where these examples
        // must appear.
        const Uitkomst u = voer({});
        QVERIFY(u.fout.contains("--btw <kode>=<percentage>"));
        QVERIFY(u.fout.contains("--btw 1=21 --btw 2=9"));
    }

    // An IBAN from a country of the registry beyond the first European ones,
    // as people write it.
    void ibanUitAndereLanden_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("opgeslagen");
        // Each row pairs a value as typed with the compact upper-case form it must be stored as.
        QTest::newRow("Oekraïne") << "UA21 3223 1300 0002 6007 2335 6600 1" << "UA213223130000026007233566001";
        QTest::newRow("Brazilië, kleine letters") << "br18 0036 0305 0000 1000 9795 493c 1"
                                                   << "BR1800360305000010009795493C1";
        QTest::newRow("Kosovo") << "XK05 1212 0123 4567 8906" << "XK051212012345678906";
        QTest::newRow("Jemen") << "YE15 CBYE 0001 0188 6123 4567 8912 34" << "YE15CBYE0001018861234567891234";
        QTest::newRow("Saint Lucia, de langste") << "LC55 HEMM 0001 0001 0012 0012 0002 3015"
                                                 << "LC55HEMM000100010012001200023015";
    }
    void ibanUitAndereLanden()
    {
        QFETCH(QString, iban);
        QFETCH(QString, opgeslagen);
        QTemporaryDir dir;
        const QString pad = dir.filePath("Lelie.mdb");
        QCOMPARE(voer({"nieuw", pad}).code, 0);
        // Every row uses the same BIC; the test asks only that it is valid, not that its country
        // matches the IBAN's.
        const Uitkomst u = voer({"bedrijf", pad, "--iban", iban, "--bic", "PBANUA2X"});
        QCOMPARE(u.code, 0);
        QVERIFY2(u.fout.isEmpty(), qPrintable(u.fout));
        QCOMPARE(rij(pad, "SELECT IBAN, BIC FROM Controlebestand"), opgeslagen + "|PBANUA2X");
        QCOMPARE(rij(pad, "SELECT NIBAN FROM FactuurControlebestand"), opgeslagen);
        // The wrong length for that country is told with it.
        const QByteArray voor = inhoud(pad);
        // chopped(1) removes the last character. For the Ukrainian value that leaves "…6600 " with
        // a trailing space, 28 characters where UA needs 29.
        const Uitkomst kort = voer({"bedrijf", pad, "--iban", iban.chopped(1)});
        QCOMPARE(kort.code, 1);
        // The first arg fills %1 with the typed value, trimmed as the tool quotes it, and %2 with
        // the country from the stored form. That country is upper case even for the Brazilian row
        // typed in lower case. The next two calls fill %3 and %4 with the required and the actual
        // length.
        QCOMPARE(kort.fout, QStringLiteral("IBAN %1 is ongeldig: een IBAN uit %2 heeft %3 tekens, deze heeft er %4\n"
                                           "Er is niets gewijzigd.\n")
                                .arg(iban.chopped(1).trimmed(), opgeslagen.left(2))
                                .arg(opgeslagen.size())
                                .arg(opgeslagen.size() - 1));
        QCOMPARE(inhoud(pad), voor);
    }

    // A password the login screen could not type: refused, no file made.
    void wachtwoordMetOnzichtbaarTeken_data()
    {
        QTest::addColumn<QString>("wachtwoord");
        QTest::addColumn<QString>("melding");
        QTest::newRow("spatie zonder breedte") << QString::fromUtf8("Lente\u200b2026")
                                               << "Het wachtwoord bevat een onzichtbaar opmaakteken (U+200B) op "
                                                  "positie 6; het veld Wachtwoord mag alleen gewone tekens bevatten";
        QTest::newRow("rechts-naar-links") << QString::fromUtf8("\u202eLente")
                                           << "Het wachtwoord bevat een onzichtbaar teken voor de schrijfrichting "
                                              "(U+202E) op positie 1; het veld Wachtwoord mag alleen gewone tekens "
                                              "bevatten";
        QTest::newRow("tab") << "Lente\t2026"
                             << "Het wachtwoord bevat een besturingsteken (een tab) op positie 6; het veld Wachtwoord "
                                "mag alleen gewone tekens bevatten";
    }
    void wachtwoordMetOnzichtbaarTeken()
    {
        QFETCH(QString, wachtwoord);
        QFETCH(QString, melding);
        QTemporaryDir dir;
        const QString pad = dir.filePath("OrvantaUsers.mdc");
        // The password is the third argument of gebruikers; each row must be refused before a
        // users file exists.
        const Uitkomst u = voer({"gebruikers", pad, wachtwoord});
        QCOMPARE(u.code, 1);
        QCOMPARE(u.fout, melding + '\n');
        // An empty listing means neither a users file nor a side file was made.
        QCOMPARE(bestanden(dir.path()), QStringList());
    }

    // What the system refuses (a folder that does not exist, no permission,
    // a name too long, a read-only disk) is told in Dutch by the tool as a
    // process, with exit code 1; nothing is made, an existing file stays as it
    // was byte for byte.
    void systeemfouten_data()
    {
        QTest::addColumn<QString>("opdracht");
        QTest::addColumn<QString>("soort");
        QTest::addColumn<QString>("melding");   // %1: the path
        const QString maken = QStringLiteral("%1 kon niet gemaakt worden: ");
        const QString bijwerken = QStringLiteral("%1 kan niet bijgewerkt worden: ");
        const QString geenMap = "De map bestaat niet; kies een bestaande map of maak de map eerst aan";
        const QString geenToegang = "Geen toegang tot het bestand of de map; vraag de beheerder om rechten op de map "
                                    "of kies een andere map";
        const QString teLang = "De naam van het bestand of van een map in het pad is te lang; kies een kortere naam";
        const QString alleenLezen = "De schijf is alleen-lezen: er kan geen bestand op worden gemaakt of gewijzigd; "
                                    "kies een andere schijf of vraag de beheerder de schijf beschrijfbaar te maken";
        // Each of the three commands that make a file meets the same four system errors, and each
        // reports them as "kon niet gemaakt worden".
        for (const char *opdracht : {"nieuw", "demo", "gebruikers"}) {
            QTest::addRow("%s, map ontbreekt", opdracht) << opdracht << "map ontbreekt" << maken + geenMap;
            QTest::addRow("%s, geen toegang", opdracht) << opdracht << "geen toegang" << maken + geenToegang;
            QTest::addRow("%s, naam te lang", opdracht) << opdracht << "naam te lang" << maken + teLang;
            QTest::addRow("%s, alleen-lezen", opdracht) << opdracht << "alleen-lezen" << maken + alleenLezen;
        }
        // For bedrijf, a missing folder reads as a missing file, and a name that is too long
        // already fails at opening. Only refused writes are reported as "kan niet bijgewerkt
        // worden".
        QTest::newRow("bedrijf, map ontbreekt") << "bedrijf" << "map ontbreekt" << "%1 bestaat niet";
        // This kind takes every right from the folder. The plain "geen toegang" kind leaves it
        // readable but not writable, so bedrijf can open the file there but cannot change it.
        QTest::newRow("bedrijf, geen toegang tot de map")
            << "bedrijf" << "geen toegang tot de map" << "%1 kan niet geopend worden: " + geenToegang;
        QTest::newRow("bedrijf, geen schrijfrecht") << "bedrijf" << "geen toegang" << bijwerken + geenToegang;
        QTest::newRow("bedrijf, naam te lang") << "bedrijf" << "naam te lang" << "%1 kan niet geopend worden: " + teLang;
        QTest::newRow("bedrijf, alleen-lezen") << "bedrijf" << "alleen-lezen" << bijwerken + alleenLezen;
    }
    void systeemfouten()
    {
        QFETCH(QString, opdracht);
        QFETCH(QString, soort);
        QFETCH(QString, melding);
        QTemporaryDir dir;
        QString map = dir.filePath("map");
        QVERIFY(QDir().mkpath(map));
        QString naam = opdracht == "gebruikers" ? "OrvantaUsers.mdc" : "Lelie.mdb";
        QStringList voorvoegsel;   // runs the tool without root's exemption from permissions
        // Ontkoppel unmounts in its destructor, so a mount made below is undone on every way out
        // of the test, including QSKIP and a failed check. Being declared after dir, it runs
        // before the temporary folder is removed.
        struct Ontkoppel {
            QString map;
            ~Ontkoppel()
            {
                if (!map.isEmpty())
                    QProcess::execute("umount", {map});
            }
        } ontkoppel;
        const bool bestaand = opdracht == "bedrijf";
        // For bedrijf an administration is made first, except where the path cannot hold one. In
        // the read-only case the mount laid over the folder hides this file, so it is made again
        // inside the mount.
        if (bestaand && soort != "map ontbreekt" && soort != "naam te lang")
            QCOMPARE(voer({"nieuw", map + '/' + naam, "--naam", "De Lelie"}).code, 0);
        if (soort == "map ontbreekt") {
            map += "/bestaat-niet";
        } else if (soort == "naam te lang") {
            // 304 characters in one path component, more than the 255 bytes common Linux file
            // systems allow for a name.
            naam = QString(300, u'l') + ".mdb";
        } else if (soort.startsWith("geen toegang")) {
            if (soort == "geen toegang")
                QVERIFY(QFile::setPermissions(map, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                       | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
            else
                QVERIFY(QFile::setPermissions(map, {}));
            // Root ignores permission bits, so as root the tool runs under setpriv with the
            // capabilities that grant that exemption removed from the bounding set. A first run of
            // "true" checks that setpriv exists and works; if not, the test is skipped rather than
            // passing without testing anything.
            if (::geteuid() == 0) {
                QProcess probeer;
                probeer.start("setpriv", {"--bounding-set", "-dac_override,-dac_read_search", "true"});
                if (!probeer.waitForFinished(30000) || probeer.exitStatus() != QProcess::NormalExit
                    || probeer.exitCode() != 0)
                    QSKIP("Als root ontbreekt setpriv om de tool zonder vrijstelling van rechten te draaien");
                voorvoegsel = {"setpriv", "--bounding-set", "-dac_override,-dac_read_search"};
            }
        } else if (soort == "alleen-lezen") {
            QProcess mount;
            // Mounting a tmpfs needs root; where it fails, the test is skipped and the reason is
            // shown.
            mount.start("mount", {"-t", "tmpfs", "-o", "size=2m", "tmpfs", map});
            if (!mount.waitForFinished(30000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
                QSKIP(qPrintable("Een alleen-lezen schijf kan hier niet gekoppeld worden (mount -t tmpfs, dat rechten "
                                 "van root vraagt): "
                                 + QString::fromLocal8Bit(mount.readAllStandardError()).trimmed() + mount.errorString()));
            ontkoppel.map = map;
            if (bestaand)
                QCOMPARE(voer({"nieuw", map + '/' + naam, "--naam", "De Lelie"}).code, 0);
            // The file is made while the mount is still writable, and then the mount is made
            // read-only. bedrijf thus meets an existing file on a read-only disk, and the make
            // commands meet a read-only folder.
            QCOMPARE(QProcess::execute("mount", {"-o", "remount,ro", map}), 0);
        }
        const QString pad = map + '/' + naam;
        // voor is empty where bedrijf has no file to begin with, which also turns off the byte
        // comparison below.
        const QByteArray voor = bestaand ? inhoud(pad) : QByteArray();
        const QStringList naast = bestanden(map);

        QStringList argumenten{opdracht, pad};
        if (opdracht == "gebruikers")
            argumenten << "Lente 2026";
        else if (bestaand)
            argumenten << "--naam" << "Andere naam" << "--btw" << "1=22";
        // Runs as a separate process so that the tool's real exit code and its messages for system
        // errors are seen.
        const Proces p = voerProces(argumenten, voorvoegsel);
        // Rights are given back right after the run, before any check can end the test. The checks
        // below can then read the file, and QTemporaryDir can remove the folder.
        QFile::setPermissions(map, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(p.status, QProcess::NormalExit);
        QCOMPARE(p.code, 1);
        QVERIFY(p.uit.isEmpty());
        // %1 becomes the path; only bedrijf adds the line saying nothing was changed.
        QCOMPARE(p.fout, melding.arg(pad) + (bestaand ? "\nEr is niets gewijzigd.\n" : "\n"));
        QCOMPARE(bestanden(map), naast);
        if (bestaand && !voor.isEmpty())
            QCOMPARE(inhoud(pad), voor);
        // The query also confirms the original name and rate 21 for code 1. On the read-only mount
        // only the bytes are compared.
        if (bestaand && !voor.isEmpty() && soort != "alleen-lezen") {
            QCOMPARE(rij(pad, "SELECT Licentienaam, PercentageBTW01 FROM Controlebestand"),
                     QStringLiteral("De Lelie|21"));
        }
    }

    // bedrijf on what is no administration: a clear message, the file as it was.
    void bedrijfOpGeenAdministratie_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<QString>("melding");
        QTest::newRow("ontbreekt") << "ontbreekt" << "%1 bestaat niet";
        QTest::newRow("map") << "map" << "%1 is geen administratie: het is geen bestand";
        // For a text file and an empty file only the start of the message is fixed; the reason
        // after the colon is not checked.
        QTest::newRow("tekstbestand") << "tekst" << "%1 is geen administratie: ";
        QTest::newRow("leeg bestand") << "leeg" << "%1 is geen administratie: ";
        // A users file made by gebruikers is a database but lacks the Systeem table, and the
        // message names that table.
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
        // A folder or a missing path has no bytes to keep.
        const QByteArray voor = soort == "map" || soort == "ontbreekt" ? QByteArray() : inhoud(pad);
        const Uitkomst u = voer({"bedrijf", pad, "--naam", "De Lelie"});
        QCOMPARE(u.code, 1);
        QVERIFY2(u.fout.startsWith(melding.arg(pad)), qPrintable(u.fout));
        QVERIFY(u.fout.endsWith("Er is niets gewijzigd.\n"));
        if (soort != "map" && soort != "ontbreekt")
            QCOMPARE(inhoud(pad), voor);
        // bedrijf must not create a missing file, and the other kinds must still exist afterwards.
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
        // The recursive CTE counts up without end, and the outer WHERE x < 0 never lets a row
        // through. Reading it therefore never returns a row and never finishes, so anything that
        // runs it hangs.
        const QString eindeloos = QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x AS Nummer FROM n WHERE x < 0");
        // One row per table of the administration: the table is dropped, and a view of the same
        // name over the endless query takes its place. quoteNaam quotes the name for use in SQL.
        for (const orv::schema::Tabel &tabel : orv::schema::administratieTabellen()) {
            const QString naam = orv::schema::quoteNaam(tabel.naam);
            QTest::newRow(qPrintable(tabel.naam + " een eindeloze view"))
                << QStringLiteral("DROP TABLE %1;\nCREATE VIEW %1 AS %2").arg(naam, eindeloos)
                << tabel.naam + " is geen tabel maar een view";
        }
        // The trigger runs the endless count before any update of the table, so an update by the
        // tool would hang. The view Teller holds the query the trigger body reads.
        for (const QString &tabel : QStringList{"Controlebestand", "FactuurControlebestand", "Logboek"})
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
        // A proper administration comes first; the row's statements then turn it into the crafted
        // one.
        orv::AdministratieMaker::maakNieuw(pad);
        {
            // The block closes this connection before the bytes and the file list are taken.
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
        // The tool must finish well within the opening time limit, so the refusal cannot come from
        // running into the endless query.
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
        // Spaces around the BIC are dropped too.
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
        // Both ways in are checked: nieuw given the values, and bedrijf on an administration made
        // without them.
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
        // "De Lelie " is nine bytes, so the 0xFF after it is byte 10. Positions in these messages
        // count bytes from 1, not characters.
        QTest::newRow("naam, losse byte") << QByteArrayList{"bedrijf", "@", "--naam", "De Lelie \xff"}
                                          << "De naam (--naam) is geen geldige tekst: de byte 0xFF op positie 10 "
                                             "hoort niet bij een teken in UTF-8";
        QTest::newRow("adres, Latin-1") << QByteArrayList{"bedrijf", "@", "--plaats", "Kampen", "--adres", "Caf\xe9plein 1"}
                                        << "Het adres (--adres) is geen geldige tekst: de byte 0xE9 op positie 4 "
                                           "hoort niet bij een teken in UTF-8";
        QTest::newRow("plaats, afgebroken teken") << QByteArrayList{"bedrijf", "@", "--plaats", "Zwolle \xc3"}
                                                  << "De plaats (--plaats) is geen geldige tekst: de byte 0xC3 op "
                                                     "positie 8 hoort niet bij een teken in UTF-8";
        // The row uses a two-byte form for a character that has a one-byte form. Such a form is
        // not valid UTF-8, so the first byte is already refused.
        QTest::newRow("postcode, te lange vorm") << QByteArrayList{"bedrijf", "@", "--postcode", "\xc0\xaf"}
                                                 << "De postcode (--postcode) is geen geldige tekst: de byte 0xC0 op "
                                                    "positie 1 hoort niet bij een teken in UTF-8";
        // The three bytes after ABNA would encode a surrogate code point, which UTF-8 does not
        // allow. The error is reported at the first of them, byte 5.
        QTest::newRow("BIC, surrogaat") << QByteArrayList{"bedrijf", "@", "--bic", "ABNA\xed\xa0\x80"}
                                        << "De BIC (--bic) is geen geldige tekst: de byte 0xED op positie 5 hoort "
                                           "niet bij een teken in UTF-8";
        // "@" and "#" are placeholders filled in by geenUtf8. For the path row the position
        // depends on the length of the temporary path, hence %1.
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
            // replace works on bytes, so the paths go in through encodeName, the form the file
            // system uses.
            a.replace("@", QFile::encodeName(pad));
            a.replace("#", QFile::encodeName(dir.filePath("Nieuw.mdb")));
        }
        // The bad byte follows the whole path, so with a path of n one-byte characters it is byte
        // n + 1.
        if (melding.contains("%1"))
            melding = melding.arg(pad.size() + 1);
        const Uitkomst u = voerBytes(argumenten);
        QCOMPARE(u.code, 1);
        QCOMPARE(u.fout, melding + (argumenten.first() == "bedrijf" ? "\nEr is niets gewijzigd.\n" : "\n"));
        QVERIFY(u.uit.isEmpty());
        QCOMPARE(inhoud(pad), voor);
        // Neither was the administration changed nor was Nieuw.mdb made.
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
        // The holder is this same test binary started with --houd-vast. It opens its own
        // connection and keeps an update uncommitted.
        houder.start(QCoreApplication::applicationFilePath(), {"--houd-vast", pad});
        QVERIFY(houder.waitForStarted());
        // Waits until the holder's first whole line arrives, at most 30 seconds per wait; only
        // from then on does the lock exist.
        while (!houder.canReadLine() && houder.waitForReadyRead(30000)) {
        }
        QCOMPARE(houder.readLine(), QByteArray("vast\n"));
        const QByteArray voor = inhoud(pad);
        const QStringList naast = bestanden(dir.path());

        QElapsedTimer klok;
        klok.start();
        // The IBAN is valid, so the lock is the only thing in the way.
        const Proces p = voerProces({"bedrijf", pad, "--naam", "Andere naam", "--iban", "NL91 ABNA 0417 1643 00"});
        // No longer than the limit of an opening, and a little for the run itself.
        QVERIFY2(klok.elapsed() < orv::openingscontrole::Tijdslimiet + 3000, qPrintable(QString::number(klok.elapsed())));
        QCOMPARE(p.status, QProcess::NormalExit);
        QCOMPARE(p.code, 1);
        QVERIFY(p.uit.isEmpty());
        // A lock is reported as a failed update, with advice to try again shortly.
        QCOMPARE(p.fout, pad + " kon niet bijgewerkt worden: De database is bezet door een andere werkplek of een "
                               "ander programma; probeer het over enkele ogenblikken opnieuw\n"
                               "Er is niets gewijzigd.\n");
        QCOMPARE(inhoud(pad), voor);
        QCOMPARE(bestanden(dir.path()), naast);

        houder.closeWriteChannel();   // the other program gives up its transaction
        QVERIFY(houder.waitForFinished(30000));
        QCOMPARE(houder.exitCode(), 0);
        // The holder rolled back, so its 'Bezet' was never stored, and neither were the tool's
        // name and IBAN.
        QCOMPARE(rij(pad, "SELECT Licentienaam, IBAN FROM Controlebestand"), QStringLiteral("De Lelie|"));
        // Once both processes are gone, no side file of the database remains.
        QCOMPARE(bestanden(dir.path()), QStringList{"Bezet.mdb"});
    }

    // A nearly full disk: a small file system of its own, filled up to the
    // room left. Whether the wal-index cannot be made or the transaction
    // cannot be written, the tool says that the disk is full, in Dutch,
    // with the file as it was and nothing left beside it.
    void bedrijfOpVolleSchijf_data()
    {
        // vrijKB is how many kibibytes stay free after filling; the row names say which step that
        // amount of room is meant to stop.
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
        // A 1 MB tmpfs of its own, so filling it leaves the real disk alone. Mounting needs root;
        // otherwise the test is skipped.
        mount.start("mount", {"-t", "tmpfs", "-o", "size=1m", "tmpfs", schijf});
        if (!mount.waitForFinished(30000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
            QSKIP(qPrintable("Een kleine schijf kan hier niet gekoppeld worden (mount -t tmpfs, dat rechten van root "
                             "vraagt): " + QString::fromLocal8Bit(mount.readAllStandardError()).trimmed()
                             + mount.errorString()));
        // Past the skip the mount always exists, so the destructor unmounts without checking
        // first.
        struct Ontkoppel {
            QString map;
            ~Ontkoppel() { QProcess::execute("umount", {map}); }
        } ontkoppel{schijf};

        const QString bron = dir.filePath("Lelie.mdb");
        QCOMPARE(voer({"nieuw", bron, "--naam", "De Lelie"}).code, 0);
        const QString pad = schijf + "/Lelie.mdb";
        // The administration is made on the normal disk and copied in, so making it does not
        // depend on the small disk's room.
        QVERIFY(QFile::copy(bron, pad));
        struct statvfs vfs {};
        QCOMPARE(statvfs(QFile::encodeName(schijf).constData(), &vfs), 0);
        // Free bytes for an unprivileged writer: the available blocks times the fragment size.
        const qint64 vrij = qint64(vfs.f_bavail) * qint64(vfs.f_frsize);
        QFile vulsel(schijf + "/vulsel");
        QVERIFY(vulsel.open(QIODevice::WriteOnly));
        const QByteArray blok(4096, 'x');
        // Writes 4 KiB blocks while the amount written is below the free bytes minus the wanted
        // room, so the room left can be less than one block off. A short write means the disk is
        // already full and stops the loop.
        for (qint64 n = 0; n < vrij - vrijKB * 1024; n += blok.size())
            if (vulsel.write(blok) != blok.size())
                break;
        vulsel.close();
        // Taken after filling, so they describe the file and the folder exactly as the tool finds
        // them.
        const QByteArray voor = inhoud(pad);
        const QStringList naast = bestanden(schijf);

        const Proces p = voerProces({"bedrijf", pad, "--naam", "Andere naam", "--plaats", "Kampen"});
        QCOMPARE(p.status, QProcess::NormalExit);
        QCOMPARE(p.code, 1);
        // Which step runs out of room depends on how much is left, so either message is accepted
        // as long as it says the disk is full.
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
            // Neither command leaves a file behind, not even a partial one.
            QCOMPARE(bestanden(schijf), naast);
        }

        // With room again the same run succeeds.
        QVERIFY(QFile::remove(schijf + "/vulsel"));
        // After the filler is removed, the same kind of run succeeds. The place stays empty
        // because this run does not set it.
        QCOMPARE(voerProces({"bedrijf", pad, "--naam", "Andere naam"}).code, 0);
        QCOMPARE(rij(pad, "SELECT Licentienaam, Licentieplaats FROM Controlebestand"), QStringLiteral("Andere naam|"));
    }

    // An administration without an invoicing control record gets the
    // default one, as the program makes it on opening, with the IBAN and BIC.
    void bedrijfZonderFactuurControlebestand()
    {
        QTemporaryDir dir;
        const QString pad = dir.filePath("Leeg.mdb");
        // maakLeeg makes an administration whose FactuurControlebestand is empty, as the count
        // just below shows.
        orv::AdministratieMaker::maakLeeg(pad);
        QCOMPARE(rij(pad, "SELECT count(*) FROM FactuurControlebestand"), QStringLiteral("0"));
        const Uitkomst u = voer({"bedrijf", pad, "--iban", "NL91ABNA0417164300", "--bic", "ABNANL2A"});
        QCOMPARE(u.code, 0);
        // Exactly one record is added, holding the given IBAN and BIC and invoice number 0.
        QCOMPARE(rij(pad, "SELECT count(*), NIBAN, NBIC, Factuurnummer FROM FactuurControlebestand"),
                 QStringLiteral("1|NL91ABNA0417164300|ABNANL2A|0"));
        QCOMPARE(rij(pad, "SELECT IBAN, BIC FROM Controlebestand"), QStringLiteral("NL91ABNA0417164300|ABNANL2A"));
    }

    void nieuwEnDemo()
    {
        QTemporaryDir dir;
        // Both commands run in one folder, each with its own file name.
        for (const QString opdracht : {"nieuw", "demo"}) {
            const QString pad = dir.filePath(opdracht + ".mdb");
            Uitkomst u = voer({opdracht, pad});
            QCOMPARE(u.code, 0);
            // The success message names the path.
            QVERIFY(u.uit.contains(pad));
            orv::db::Database database;
            database.open(pad);
            QCOMPARE(database.scalar(R"(SELECT "VersienummerDatabase" FROM "Systeem")").toInt(), 22);
            // Only demo fills the debtors table.
            QCOMPARE(database.scalar(R"(SELECT count(*) FROM "Debiteuren")").toInt() > 0,
                     opdracht == QLatin1String("demo"));
            // The home currency: its invoices are booked without a ledger offset.
            QCOMPARE(database.scalar(R"(SELECT Koers || '|' || GrootboekOptelwaarde || '|' || OmschrijvingVerkort )"
                                     R"(FROM "FactuurValutakode" WHERE Valutakode = 0)").toString(),
                     QStringLiteral("1.0|0|EUR"));
            database.close();

            // A second run on the same path is refused with exit code 1, and the existing file is
            // left alone.
            u = voer({opdracht, pad});
            QCOMPARE(u.code, 1);
            QVERIFY(u.fout.contains("bestaat al"));
        }
    }

    void gebruikersMetWachtwoordVanInvoer()
    {
        QTemporaryDir dir;
        const QString pad = dir.filePath("OrvantaUsers.mdc");
        // "-" makes the tool read the password from its input, here the invoer string.
        QCOMPARE(voer({"gebruikers", pad, "-"}, "").code, 1);   // an empty password is refused
        QCOMPARE(voer({"gebruikers", pad, "-"}, "   \n").code, 1);   // and one of blanks only
        QVERIFY(!QFile::exists(pad));
        // The line break ends the password: the stored hash checks against "Lente 2026" without
        // it.
        const Uitkomst u = voer({"gebruikers", pad, "-"}, "Lente 2026\n");
        QCOMPARE(u.code, 0);
        // The output names the user Factuur, whose stored password is checked below.
        QVERIFY(u.uit.contains("Factuur"));
        orv::db::Database database;
        database.open(pad);
        QVERIFY(orv::controleerWachtwoord(
            database.scalar(R"(SELECT "Wachtwoord" FROM "Gebruikers" WHERE "Naam" = 'Factuur')").toString(),
            "Lente 2026"));
        // The password hashes are for the owner's eyes only.
        struct stat st {};
        QCOMPARE(stat(QFile::encodeName(pad).constData(), &st), 0);
        // Only the owner's read and write bits may be set.
        QCOMPARE(st.st_mode & 0777, 0600u);
    }

    // Two runs on one path at once: exactly one makes the file, the other is
    // refused, and the file is a whole administration; nothing else is left.
    void tweeGelijktijdigeRunsOpEenPad()
    {
        QTemporaryDir dir;
        // Fifty rounds raise the chance that the two runs really overlap in some of them.
        for (int ronde = 0; ronde < 50; ++ronde) {
            const QString map = dir.filePath(QString::number(ronde));
            const QString startmap = map + "-start";
            QVERIFY(QDir().mkpath(map) && QDir().mkpath(startmap));
            const QString pad = map + "/race.mdb";
            // Werkplekstart starts processes that wait in startmap. laatGaan lets them all go at
            // once and returns an error text, which is empty when all went well.
            orv::test::Werkplekstart start(startmap);
            for (int p = 0; p < 2; ++p)
                QVERIFY(start.start({"--beheer", startmap, "nieuw", pad}));
            const QString fout = start.laatGaan();
            QVERIFY2(fout.isEmpty(), qPrintable(fout));
            QProcess &a = *start.processen()[0];
            QProcess &b = *start.processen()[1];
            QVERIFY(a.waitForFinished(60000) && b.waitForFinished(60000));
            // One exit code 0 and one 1: exactly one winner and one refused run, never two winners
            // or two losers.
            QCOMPARE(a.exitCode() + b.exitCode(), 1);
            QProcess &verliezer = a.exitCode() == 1 ? a : b;
            QVERIFY(verliezer.readAllStandardError().contains("bestaat al"));
            // No lock or temporary file of either run is left next to the administration.
            QCOMPARE(QDir(map).entryList(QDir::Files | QDir::Hidden), QStringList{"race.mdb"});
            orv::db::Database database;
            database.open(pad);
            QCOMPARE(database.scalar(R"(SELECT "VersienummerDatabase" FROM "Systeem")").toInt(), 22);
            // The winner's file is complete: the expected version and a single control record.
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
    // Helper mode for bedrijfOnderSchrijfslot: holds a write transaction on the given file.
    if (argc > 2 && qstrcmp(argv[1], "--houd-vast") == 0) {
        orv::db::Database database;
        database.open(QString::fromLocal8Bit(argv[2]));
        database.startTransaction();
        // The update turns the transaction into a writing one, so the lock is held until the
        // rollback.
        database.execute("UPDATE Controlebestand SET Licentienaam = 'Bezet'");
        std::fputs("vast\n", stdout);
        // stdout is a pipe here, so without the flush the line could stay in the buffer and the
        // parent would wait in vain.
        std::fflush(stdout);
        // Blocks until the parent closes its end of standard input.
        while (std::getchar() != EOF) {
        }
        // Rolls back, so the 'Bezet' name never reaches the file.
        database.rollback();
        database.close();
        return 0;
    }
    // Helper mode for tweeGelijktijdigeRunsOpEenPad.
    if (argc > 2 && qstrcmp(argv[1], "--beheer") == 0) {
        // Blocks until every process started in that folder is ready, so that the runs start
        // together.
        orv::test::wachtOpAlleWerkplekken(QString::fromLocal8Bit(argv[2]));
        QTextStream uit(stdout), fout(stderr), in(stdin);
        // mid(3) drops the program name, --beheer and the start folder. The rest goes to the tool
        // unchanged, together with the process's real standard streams.
        return orv::beheer::voerUit(app.arguments().mid(3), uit, fout, in);
    }
    // Without either helper option the binary runs the tests.
    TestBeheer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_beheer.moc"
