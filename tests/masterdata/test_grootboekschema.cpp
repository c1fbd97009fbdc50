// The lines of the ledger account scheme: which accounts a mask covers,
// which masks are placed, and the order of accounts, subtotal lines and
// empty lines.

#include <QtTest>

#include "masterdata/GrootboekSchema.h"

using namespace orv::grootboekschema;

namespace {

// An account line as regels() receives it: the number as first column and a name built from it as
// second; kort() and the description check in volgorde() read only the first column.
QStringList rekening(int nummer)
{
    return {QString::number(nummer), QStringLiteral("Rekening %1").arg(nummer)};
}

// The lines in short: an account by its number, a subtotal by its mask,
// an empty line as "-".
QStringList kort(const QList<QStringList> &regels)
{
    QStringList uit;
    for (const QStringList &r : regels)
        uit << (r.isEmpty() ? QStringLiteral("-") : r.first());
    return uit;
}

} // namespace

class TestGrootboekSchema : public QObject {
    Q_OBJECT

private slots:
    // Per these rows, X or x stands for any digit of the account padded to six digits, a mask that
    // is not six characters long covers nothing, an account above 999999 is never covered, and a
    // mask is placed only when all its Xs come at the end: 00X1XX covers 1150 (001150, fourth
    // digit 1) but not 1250, and is still not placed.
    void masker_data()
    {
        QTest::addColumn<QString>("masker");
        QTest::addColumn<int>("rekening");
        QTest::addColumn<bool>("gedekt");
        QTest::addColumn<bool>("geplaatst");
        QTest::newRow("0001XX 100") << "0001XX" << 100 << true << true;
        QTest::newRow("0001XX 199") << "0001XX" << 199 << true << true;
        QTest::newRow("0001XX 200") << "0001XX" << 200 << false << true;
        QTest::newRow("00X1XX 100") << "00X1XX" << 100 << true << false;
        QTest::newRow("00X1XX 1150") << "00X1XX" << 1150 << true << false;
        QTest::newRow("00X1XX 1250") << "00X1XX" << 1250 << false << false;
        QTest::newRow("zonder X") << "008000" << 8000 << true << true;
        QTest::newRow("zonder X ander") << "008000" << 8001 << false << true;
        QTest::newRow("alles X") << "XXXXXX" << 999999 << true << true;
        QTest::newRow("kleine x") << "0080xx" << 8010 << true << true;
        QTest::newRow("te kort") << "0080X" << 8000 << false << true;
        QTest::newRow("te groot") << "XXXXXX" << 1000000 << false << true;
    }
    void masker()
    {
        QFETCH(QString, masker);
        QFETCH(int, rekening);
        QFETCH(bool, gedekt);
        QFETCH(bool, geplaatst);
        QCOMPARE(dekt(masker, rekening), gedekt);
        QCOMPARE(plaatsbaar(masker), geplaatst);
    }

    // The expected orders: a placed subtotal goes after the last account it covers, framed by
    // empty lines, and the accounts end on one empty line; masks that cannot be placed or cover
    // none of the accounts follow at the end without empty lines between them; without subtotals
    // only the accounts remain. With 000150 the subtotal lands between 150 and 199.
    void volgorde_data()
    {
        QTest::addColumn<QList<int>>("rekeningen");
        QTest::addColumn<QStringList>("maskers");
        QTest::addColumn<bool>("metSubtotalen");
        QTest::addColumn<QStringList>("regels");
        const QList<int> drie{100, 150, 199};
        QTest::newRow("na het laatste gedekte") << drie << QStringList{"0001XX"} << true
                                                << QStringList{"100", "150", "199", "-", "0001XX", "-", "-"};
        QTest::newRow("niet plaatsbaar aan het eind")
            << drie << QStringList{"00X1XX"} << true << QStringList{"100", "150", "199", "-", "00X1XX"};
        QTest::newRow("zonder X na die rekening") << drie << QStringList{"000150"} << true
                                                  << QStringList{"100", "150", "-", "000150", "-", "199", "-"};
        QTest::newRow("buiten het bereik") << drie << QStringList{"0002XX"} << true
                                           << QStringList{"100", "150", "199", "-", "0002XX"};
        QTest::newRow("twee na dezelfde") << drie << QStringList{"0001XX", "XXXXXX"} << true
                                          << QStringList{"100", "150", "199", "-", "0001XX", "-", "XXXXXX", "-", "-"};
        QTest::newRow("eind zonder lege regels tussen")
            << drie << QStringList{"00X1XX", "0002XX"} << true
            << QStringList{"100", "150", "199", "-", "00X1XX", "0002XX"};
        QTest::newRow("zonder subtotalen") << drie << QStringList{"0001XX"} << false
                                           << QStringList{"100", "150", "199"};
    }
    // Each mask gets the description "Totaal " plus the mask, so a subtotal line can be checked on
    // both columns; account lines also have two columns, but their first is a number that no mask
    // in these rows equals.
    void volgorde()
    {
        QFETCH(QList<int>, rekeningen);
        QFETCH(QStringList, maskers);
        QFETCH(bool, metSubtotalen);
        QFETCH(QStringList, regels);
        QList<QStringList> r;
        for (int n : rekeningen)
            r << rekening(n);
        QList<Subtotaal> s;
        for (const QString &m : maskers)
            s << Subtotaal{m, QStringLiteral("Totaal ") + m};
        // Qualified because QFETCH declared a local QStringList named regels, which hides the
        // function.
        const QList<QStringList> uit = orv::grootboekschema::regels(r, s, metSubtotalen);
        QCOMPARE(kort(uit), regels);
        // A subtotal line holds its mask and description.
        for (const QStringList &regel : uit)
            if (regel.size() == 2 && maskers.contains(regel.first()))
                QCOMPARE(regel.at(1), QStringLiteral("Totaal ") + regel.first());
    }
};

// Generates main(), which builds the application and runs every slot of the class.
QTEST_MAIN(TestGrootboekSchema)
#include "test_grootboekschema.moc"
