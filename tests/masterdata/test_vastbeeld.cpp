// The look of the debtors tab: each of its three pages rendered offscreen
// and compared with a stored picture (debiteuren-1.png to -3.png beside this
// file) within the tolerance of BeeldVergelijking.h. A layout that shifts or
// loses a control differs in more (the test checks that it does).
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
#include "widgets/BeeldVergelijking.h"

using namespace orv;
using namespace orv::test;

namespace {

QString referentie(int pagina)
{
    return qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/tests/masterdata/debiteuren-%1.png").arg(pagina);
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
        QVERIFY(test::zetVasteStijl());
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
            const double aandeel = beeldVerschil(nu, ref);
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
        QVERIFY(beeldVerschil(beeld(*tab, 1), QImage(referentie(1))) > ToegestaanAandeel);
    }
};

QTEST_MAIN(TestVastBeeld)
#include "test_vastbeeld.moc"
