// The look of the debtors tab: each of its three pages rendered offscreen
// and compared with a stored picture (debiteuren-1.png to -3.png beside this
// file). Style, palette and font are set here, so the picture is the same on
// every machine but for the anti-aliasing of the letters: a pixel counts as
// different only when neither the pixel at its place nor one beside it in
// the other picture lies within a tolerance per colour channel, and a small
// share of different pixels is allowed. A layout that shifts or loses a
// control differs in more (the test checks that it does).
// ORV_NIEUWE_REFERENTIE=1 writes the pictures anew.

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QtTest>

#include "VastFixture.h"
#include "masterdata/TbsVastDebiteuren.h"

using namespace orv;
using namespace orv::test;

namespace {

constexpr int KanaalTolerantie = 48;        // per colour channel, of 255
constexpr double ToegestaanAandeel = 0.0025; // of the pixels

QString referentie(int pagina)
{
    return qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/tests/masterdata/debiteuren-%1.png").arg(pagina);
}

bool gelijk(QRgb p, QRgb q)
{
    return std::abs(qRed(p) - qRed(q)) <= KanaalTolerantie && std::abs(qGreen(p) - qGreen(q)) <= KanaalTolerantie
           && std::abs(qBlue(p) - qBlue(q)) <= KanaalTolerantie;
}

// The pixels of a that have no pixel within the tolerance at the same place
// in b or one pixel beside it: letters drawn a little otherwise still match,
// a control that moved or went does not.
qint64 zonderTegenhanger(const QImage &a, const QImage &b)
{
    qint64 aantal = 0;
    for (int r = 0; r < a.height(); ++r) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(r));
        for (int c = 0; c < a.width(); ++c) {
            bool gevonden = false;
            for (int dr = -1; dr <= 1 && !gevonden; ++dr) {
                const int rr = r + dr;
                if (rr < 0 || rr >= b.height())
                    continue;
                const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(rr));
                for (int dc = -1; dc <= 1 && !gevonden; ++dc) {
                    const int cc = c + dc;
                    gevonden = cc >= 0 && cc < b.width() && gelijk(p[c], q[cc]);
                }
            }
            aantal += !gevonden;
        }
    }
    return aantal;
}

// The share of pixels that differ, seen from either picture; 1 for pictures
// of another size.
double verschil(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    const qint64 anders = std::max(zonderTegenhanger(x, y), zonderTegenhanger(y, x));
    return double(anders) / (double(x.width()) * x.height());
}

} // namespace

class TestVastBeeld : public QObject {
    Q_OBJECT

    static QImage beeld(TTbsVastDebiteuren &tab, int pagina)
    {
        tab.PageControlDebiteur->setCurrentIndex(pagina - 1);
        QApplication::processEvents();
        return tab.grab().toImage();
    }

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(QApplication::style()->standardPalette());
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        font.setHintingPreference(QFont::PreferNoHinting);
        QApplication::setFont(font);
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
    }

    void debiteuren()
    {
        VastOpstelling o;
        o.scherm.resize(960, 700);
        auto *tab = o.kies<TTbsVastDebiteuren>(Debiteuren);
        QVERIFY(tab);
        const bool schrijf = qEnvironmentVariableIntValue("ORV_NIEUWE_REFERENTIE") == 1;
        for (int pagina = 1; pagina <= 3; ++pagina) {
            const QImage nu = beeld(*tab, pagina);
            if (schrijf) {
                QVERIFY(nu.save(referentie(pagina)));
                continue;
            }
            const QImage ref(referentie(pagina));
            QVERIFY2(!ref.isNull(), qPrintable(referentie(pagina)));
            const double aandeel = verschil(nu, ref);
            if (aandeel > ToegestaanAandeel)
                nu.save(QDir::temp().filePath(QStringLiteral("debiteuren-%1-nu.png").arg(pagina)));
            QVERIFY2(aandeel <= ToegestaanAandeel,
                     qPrintable(QStringLiteral("pagina %1: %2 % van de punten wijkt af (zie %3)")
                                    .arg(pagina)
                                    .arg(aandeel * 100, 0, 'f', 2)
                                    .arg(QDir::temp().filePath(QStringLiteral("debiteuren-%1-nu.png").arg(pagina)))));
        }
        if (schrijf)
            QSKIP("De referentiebeelden zijn opnieuw geschreven");

        // The comparison sees a broken layout: a group box that is gone.
        tab->findChild<QGroupBox *>(QStringLiteral("GroupBoxAdres2"))->hide();
        QVERIFY(verschil(beeld(*tab, 1), QImage(referentie(1))) > ToegestaanAandeel);
    }
};

QTEST_MAIN(TestVastBeeld)
#include "test_vastbeeld.moc"
