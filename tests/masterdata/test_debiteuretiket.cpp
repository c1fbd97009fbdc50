// The composed fields of a debtor's label: the name in label order beside
// the list's order, the invoice name, the addresses with their fallbacks and
// the bank account.

#include <QtTest>

#include "data/DataQueryOpzoeken.h"
#include "masterdata/DebiteurEtiket.h"

using namespace orv;
using namespace orv::debiteuretiket;

namespace {

// Joins the four address fields with "|" so a whole address compares as one string; an empty
// address gives "|||".
QString tekst(const Adres &a)
{
    return QStringList{a.adres, a.postcode, a.plaats, a.land}.join(u'|');
}

} // namespace

class TestDebiteurEtiket : public QObject {
    Q_OBJECT

private slots:
    void namen_data()
    {
        QTest::addColumn<QString>("voorletters");
        QTest::addColumn<QString>("voorvoegsels");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("lijst");
        // Label order puts initials, prefix and then name; list order puts the name first and then
        // the initials and prefix.
        QTest::newRow("alles") << "A." << "de" << "Vries" << "A. de Vries" << "Vries A. de";
        // The blanks around the initials and the prefix are expected to be trimmed in both orders.
        QTest::newRow("met blanken") << " A. " << " de " << "Vries" << "A. de Vries" << "Vries A. de";
        QTest::newRow("zonder voorvoegsel") << "J.K." << "" << "Bakker" << "J.K. Bakker" << "Bakker J.K.";
        // A prefix of one blank and no initials must leave only the name, with no stray spaces in
        // either order.
        QTest::newRow("alleen naam") << "" << " " << "Bakkerij Jansen" << "Bakkerij Jansen" << "Bakkerij Jansen";
    }
    void namen()
    {
        QFETCH(QString, voorletters);
        QFETCH(QString, voorvoegsels);
        QFETCH(QString, naam);
        QFETCH(QString, etiket);
        QFETCH(QString, lijst);
        QCOMPARE(debiteuretiket::naam(voorletters, voorvoegsels, naam), etiket);
        QCOMPARE(calcNaam(naam, voorletters, voorvoegsels), lijst);
        // An empty invoice name falls back to the label name, and any given invoice name wins over
        // it.
        QCOMPARE(naamFactuur({}, etiket), etiket);
        QCOMPARE(naamFactuur(QStringLiteral("Firma X"), etiket), QStringLiteral("Firma X"));
    }

    void adressen_data()
    {
        QTest::addColumn<QString>("factuur");
        QTest::addColumn<QString>("adres1");
        QTest::addColumn<QString>("adres2");
        QTest::addColumn<QString>("f12");
        QTest::addColumn<QString>("f21");
        const QString een = QStringLiteral("Dorpsstraat 1|1234 AB|Abbekerk|NL");
        const QString twee = QStringLiteral("Postbus 2|9999 ZZ|Noord|BE");
        // The invoice address has no country, so f12 is expected to take NL from address 1 and f21
        // to take BE from address 2.
        QTest::newRow("factuuradres") << "Kade 3|1000 AA|Amsterdam|" << een << twee
                                      << "Kade 3|1000 AA|Amsterdam|NL" << "Kade 3|1000 AA|Amsterdam|BE";
        QTest::newRow("beide adressen") << "|||" << een << twee << een << twee;
        // With address 1 empty, both results are expected to fall back to address 2.
        QTest::newRow("alleen adres 2") << "|||" << "|||" << twee << twee << twee;
        QTest::newRow("alleen adres 1") << "|||" << een << "|||" << een << een;
        QTest::newRow("niets") << "|||" << "|||" << "|||" << "|||" << "|||";
    }
    void adressen()
    {
        QFETCH(QString, factuur);
        QFETCH(QString, adres1);
        QFETCH(QString, adres2);
        QFETCH(QString, f12);
        QFETCH(QString, f21);
        const auto adres = [](const QString &t) {
            const QStringList d = t.split(u'|');
            // value() gives an empty string for a missing part, so each of the four fields is
            // always filled.
            return Adres{d.value(0), d.value(1), d.value(2), d.value(3)};
        };
        const Adressen a = debiteuretiket::adressen(adres(factuur), adres(adres1), adres(adres2));
        QCOMPARE(tekst(a.f12), f12);
        QCOMPARE(tekst(a.f21), f21);
    }

    void bank()
    {
        // A zero first account yields the second, a nonzero first wins, and two zeros give 0.
        QCOMPARE(bankrekening(0, 1234567), 1234567.0);
        QCOMPARE(bankrekening(123456789, 1234567), 123456789.0);
        QCOMPARE(bankrekening(0, 0), 0.0);
    }
};

QTEST_MAIN(TestDebiteurEtiket)
#include "test_debiteuretiket.moc"
