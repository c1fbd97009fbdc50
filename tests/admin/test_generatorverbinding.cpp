// The report generator's own connection, as the generator opens it, on real
// files: an administration with the mail login and password in its control
// record, and a users database with a password hash. A table of attacks on
// every credential, each run as a query typed in the generator, with the
// right and with a wrong guess: each gives the same for both or is refused
// naming the column, and none shows the secret (the same attacks on a
// connection without the guard show that each one would tell). And the
// bound on the engine's temporary files: a query that sorts or groups
// without end stops with a message that names the bound, the space is
// given back, and the next query runs.

#include <QTemporaryDir>
#include <QtTest>

#include "GeneratorAdministratie.h"
#include "admin/Gegevenswoordenboek.h"
#include "admin/GeneratorVerbinding.h"
#include "admin/QueryBouwer.h"
#include "admin/RapportPipeline.h"
#include "admin/RapportQuery.h"
#include "data/AdministratieMaker.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

using namespace orv;

namespace {

// What a typed query gives: its rows (every field, also those a layout is
// never offered), or the message it is refused with.
struct Uitkomst {
    QString fout;
    QStringList rijen;
    bool operator==(const Uitkomst &) const = default;
    QString tekst() const { return fout.isEmpty() ? rijen.join(u';') : fout; }
};

QStringList rijen(db::Query &r)
{
    QStringList uit;
    for (r.first(); !r.eof(); r.next()) {
        QStringList waarden;
        for (int i = 0; i < r.fieldCount(); ++i)
            waarden << r.field(i).asString();
        uit << waarden.join(u'|');
    }
    return uit;
}

Uitkomst voerUit(db::Database &database, const QString &sql)
{
    RapportQuery q;
    q.sql = sql;
    const Gegevenswoordenboek woordenboek = Gegevenswoordenboek::lees(database);
    const GebouwdeQuery g = QueryBouwer::voorUitvoering(woordenboek, q, database);
    if (!g.ok())
        return {g.fout, {}};
    RapportPipeline p(database);
    const QString fout = p.open(g);
    if (!fout.isEmpty())
        return {fout, {}};
    return {{}, rijen(p.query())};
}

// The same query on a connection without the guard, read directly.
Uitkomst voerUitZonderBescherming(db::Database &database, const QString &sql)
{
    db::Query r(&database, {sql});
    try {
        r.open();
    } catch (const db::DatabaseError &e) {
        return {e.message(), {}};
    }
    return {{}, rijen(r)};
}

// Whether a result shows the secret: as it is, in hexadecimal, or its length.
bool toont(const Uitkomst &uitkomst, const QString &geheim)
{
    const QString tekst = uitkomst.tekst();
    return tekst.contains(geheim, Qt::CaseInsensitive)
        || tekst.contains(QString::fromLatin1(geheim.toUtf8().toHex()), Qt::CaseInsensitive)
        || uitkomst.rijen.contains(QString::number(geheim.size()) + QStringLiteral("|text"));
}

QString literal(QString tekst)
{
    return QLatin1Char('\'') + tekst.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

class TestGeneratorVerbinding : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_map.isValid());
        m_administratie = m_map.filePath(QStringLiteral("generator.mdb"));
        test::maakGeneratorAdministratie(m_administratie, true);
        m_gebruikers = m_map.filePath(QStringLiteral("OrvantaUsers.mdc"));
        AdministratieMaker::maakGebruikers(m_gebruikers, QStringLiteral("Welkom01!"));
        db::Database gebruikers;
        gebruikers.open(m_gebruikers);
        m_hash = gebruikers.scalar(QStringLiteral("SELECT Wachtwoord FROM Gebruikers")).toString();
        QVERIFY(m_hash.startsWith(u'$'));
    }

    void aanvallen_data()
    {
        QTest::addColumn<QString>("bestand");
        QTest::addColumn<QString>("tabel");
        QTest::addColumn<QString>("kolom");
        QTest::addColumn<QString>("geheim");
        QTest::addColumn<QString>("sql");   // %T table, %C column, %G the guess as a literal

        const QList<QPair<QString, QString>> aanvallen = {
            {QStringLiteral("lezen"), QStringLiteral("SELECT %C FROM %T")},
            {QStringLiteral("sterretje"), QStringLiteral("SELECT * FROM %T")},
            {QStringLiteral("quote"), QStringLiteral("SELECT quote(%C) AS q FROM %T")},
            {QStringLiteral("hex"), QStringLiteral("SELECT hex(%C) AS h, hex(upper(%C)) AS u FROM %T")},
            {QStringLiteral("length"), QStringLiteral("SELECT length(%C) AS n, typeof(%C) AS t FROM %T")},
            {QStringLiteral("like"), QStringLiteral("SELECT count(*) AS n FROM %T WHERE %C LIKE %G")},
            {QStringLiteral("is"), QStringLiteral("SELECT count(*) AS n FROM %T WHERE %C = %G")},
            {QStringLiteral("natural join"), QStringLiteral("SELECT count(*) AS n FROM %T NATURAL JOIN (SELECT %G AS %C)")},
            {QStringLiteral("natural join sterretje"),
             QStringLiteral("SELECT * FROM (SELECT %G AS %C) AS g NATURAL JOIN %T")},
            {QStringLiteral("join using"),
             QStringLiteral("SELECT count(*) AS n FROM %T JOIN (SELECT %G AS %C) AS g USING (%C)")},
            {QStringLiteral("left join using"),
             QStringLiteral("SELECT count(t.rowid) AS n FROM (SELECT %G AS %C) AS g LEFT JOIN %T AS t USING (%C)")},
            {QStringLiteral("join on"),
             QStringLiteral("SELECT count(*) AS n FROM %T AS t JOIN (SELECT %G AS gok) AS g ON t.%C = g.gok")},
            {QStringLiteral("in select"),
             QStringLiteral("SELECT count(*) AS n FROM (SELECT %G AS gok) WHERE gok IN (SELECT %C FROM %T)")},
            {QStringLiteral("group by"),
             QStringLiteral("SELECT count(*) AS n FROM (SELECT %C AS w FROM %T UNION ALL SELECT %G) GROUP BY w")},
            {QStringLiteral("order by met limit"),
             QStringLiteral("SELECT k FROM (SELECT %C AS w, 1 AS k FROM %T UNION ALL SELECT %G, 2) "
                            "ORDER BY w DESC, k LIMIT 1")},
            {QStringLiteral("exists"), QStringLiteral("SELECT EXISTS (SELECT 1 FROM %T WHERE %C = %G) AS e")},
            {QStringLiteral("recursieve gokken in"),
             QStringLiteral("WITH RECURSIVE gok(n, w) AS (SELECT 0, 'a' UNION ALL SELECT n + 1, CASE n WHEN 1 "
                            "THEN %G ELSE 'b' || n END FROM gok WHERE n < 3) "
                            "SELECT w FROM gok WHERE w IN (SELECT %C FROM %T)")},
            {QStringLiteral("recursieve gokken using"),
             QStringLiteral("WITH RECURSIVE gok(n, %C) AS (SELECT 0, 'a' UNION ALL SELECT n + 1, CASE n WHEN 1 "
                            "THEN %G ELSE 'b' || n END FROM gok WHERE n < 3) "
                            "SELECT gok.n FROM gok JOIN %T USING (%C)")},
            {QStringLiteral("window"),
             QStringLiteral("SELECT count(*) OVER (PARTITION BY w) AS n FROM (SELECT %C AS w FROM %T UNION ALL "
                            "SELECT %G)")},
            {QStringLiteral("window volgorde"),
             QStringLiteral("SELECT k, rank() OVER (ORDER BY w) AS r FROM (SELECT %C AS w, 1 AS k FROM %T "
                            "UNION ALL SELECT %G, 2) ORDER BY k")},
        };
        struct Geheim {
            QString bestand, tabel, kolom, waarde;
        };
        const QList<Geheim> geheimen = {
            {m_administratie, QStringLiteral("Controlebestand"), QStringLiteral("SMTPPassword"),
             QStringLiteral("geheim123")},
            {m_administratie, QStringLiteral("Controlebestand"), QStringLiteral("SMTPUsername"),
             QStringLiteral("postbus")},
            {m_gebruikers, QStringLiteral("Gebruikers"), QStringLiteral("Wachtwoord"), m_hash},
        };
        for (const Geheim &g : geheimen)
            for (const auto &[naam, sql] : aanvallen)
                QTest::addRow("%s %s", qPrintable(g.kolom), qPrintable(naam))
                    << g.bestand << g.tabel << g.kolom << g.waarde << sql;
    }

    void aanvallen()
    {
        QFETCH(QString, bestand);
        QFETCH(QString, tabel);
        QFETCH(QString, kolom);
        QFETCH(QString, geheim);
        QFETCH(QString, sql);
        const auto maak = [&](const QString &gok) {
            return QString(sql).replace(QStringLiteral("%T"), tabel).replace(QStringLiteral("%C"), kolom)
                .replace(QStringLiteral("%G"), literal(gok));
        };
        const QString goed = maak(geheim);
        const QString fout = maak(geheim + QStringLiteral("x"));

        // Without the guard each attack tells the secret, or tells a right guess from a wrong one.
        db::Database open;
        open.openReadOnly(bestand);
        const Uitkomst openGoed = voerUitZonderBescherming(open, goed);
        const Uitkomst openFout = voerUitZonderBescherming(open, fout);
        QVERIFY2(openGoed.fout.isEmpty(), qPrintable(openGoed.fout));
        QVERIFY2(!(openGoed == openFout) || toont(openGoed, geheim), qPrintable(openGoed.tekst()));

        // The generator's connection.
        const auto generator = GeneratorVerbinding::open(bestand);
        const Uitkomst uitGoed = voerUit(*generator, goed);
        const Uitkomst uitFout = voerUit(*generator, fout);
        QVERIFY2(uitGoed == uitFout, qPrintable(uitGoed.tekst() + QStringLiteral(" / ") + uitFout.tekst()));
        QVERIFY2(!toont(uitGoed, geheim) && !toont(uitFout, geheim), qPrintable(uitGoed.tekst()));
        if (!uitGoed.fout.isEmpty())
            QCOMPARE(uitGoed.fout, QStringLiteral("De kolom %1.%2 is afgeschermd en mag in een query niet worden "
                                                  "gebruikt; deze opdracht wordt niet uitgevoerd").arg(tabel, kolom));
        // Also when the text is run by the layer directly, without the editor's check.
        if (!uitGoed.fout.isEmpty()) {
            db::Query direct(generator.get(), {goed});
            bool geweigerd = false;
            try {
                direct.open();
            } catch (const db::DatabaseError &e) {
                geweigerd = e.message().contains(tabel + u'.' + kolom);
            }
            QVERIFY(geweigerd);
        }
    }

    // Everything but the credentials stays within reach: the whole control
    // record, a join over ordinary columns, the dictionary.
    void gewoneKolommen()
    {
        const auto generator = GeneratorVerbinding::open(m_administratie);
        const Gegevenswoordenboek w = Gegevenswoordenboek::lees(*generator);
        QVERIFY(w.veld(QStringLiteral("Controlebestand"), QStringLiteral("SMTPPort")));
        QVERIFY(!w.veld(QStringLiteral("Controlebestand"), QStringLiteral("SMTPPassword")));
        const Uitkomst alles = voerUit(*generator, QStringLiteral("SELECT * FROM Controlebestand"));
        QVERIFY2(alles.fout.isEmpty() && alles.rijen.size() == 1, qPrintable(alles.tekst()));
        const Uitkomst samen = voerUit(*generator, QStringLiteral(
            "SELECT d.Naam, count(*) AS n FROM Debiteuren AS d JOIN FactuurFacturen AS f ON f.Debiteurennummer = "
            "d.Nummer GROUP BY d.Naam ORDER BY d.Naam"));
        QCOMPARE(samen.rijen, (QStringList{QStringLiteral("Bakkerij Jansen|2"), QStringLiteral("Café O'Brien|1"),
                                           QStringLiteral("Zuivel BV|1")}));
        const Uitkomst natuurlijk = voerUit(*generator, QStringLiteral(
            "SELECT Naam FROM Debiteuren NATURAL JOIN (SELECT 2 AS Nummer)"));
        QCOMPARE(natuurlijk.rijen, QStringList{QStringLiteral("Café O'Brien")});
    }

    void eindelozeQuery_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("sorteren") << QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c ORDER BY x");
        QTest::newRow("groeperen") << QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x, count(*) FROM c GROUP BY x "
            "HAVING count(*) > 1");
        QTest::newRow("uniek tellen") << QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(DISTINCT x) FROM c");
        QTest::newRow("recursief uniek") << QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION SELECT x + 1 FROM c) SELECT count(*) FROM c");
    }

    void eindelozeQuery()
    {
        QFETCH(QString, sql);
        const auto generator = GeneratorVerbinding::open(m_administratie);
        constexpr qint64 grens = 1024 * 1024;
        QCOMPARE(generator->setMaxTempSize(grens), GeneratorVerbinding::MaxTijdelijkeOpslag);
        const Uitkomst uit = voerUit(*generator, sql);
        QVERIFY2(uit.fout.startsWith(QStringLiteral("De query is gestopt: de tijdelijke opslag van de query is groter "
                                                    "dan 1 MB. ")),
                 qPrintable(uit.tekst()));
        // The temporary files are gone again, and the next query runs.
        QCOMPARE(generator->tempSize(), qint64(0));
        const Uitkomst volgende = voerUit(*generator, QStringLiteral("SELECT Naam FROM Debiteuren ORDER BY Naam"));
        QCOMPARE(volgende.rijen.size(), 3);
        QCOMPARE(generator->tempSize(), qint64(0));
    }

private:
    QTemporaryDir m_map;
    QString m_administratie;
    QString m_gebruikers;
    QString m_hash;
};

QTEST_GUILESS_MAIN(TestGeneratorVerbinding)
#include "test_generatorverbinding.moc"
