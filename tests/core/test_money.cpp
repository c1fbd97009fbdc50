#include <QTest>

#include "platform/core/Money.h"

using orv::Money;

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void fromDoubleTiesToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("plain") << 1.99 << qint64(19900);
        QTest::newRow("negative") << -1.99 << qint64(-19900);
        QTest::newRow("tie to even down") << 0.03125 << qint64(312);
        QTest::newRow("tie to even up") << 0.09375 << qint64(938);
        QTest::newRow("negative tie") << -0.03125 << qint64(-312);
        QTest::newRow("zero") << 0.0 << qint64(0);
    }
    void fromDoubleTiesToEven()
    {
        QFETCH(double, value);
        QFETCH(qint64, raw);
        QCOMPARE(Money::fromDouble(value).raw(), raw);
    }
    void roundTrip() { QCOMPARE(Money::fromDouble(1234.5678).toDouble(), 1234.5678); }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "test_money.moc"
