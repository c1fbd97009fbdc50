// A record of a fixed-data tab being browsed, in the main window: text
// typed into a number, money or date edit starts the change as any typing
// does (the navigator's post enabled). Saving it or leaving the edit for
// another page or tab, without leaving the edit first, hands the text over:
// text the field cannot take is refused with its reason, the text and the
// focus stay, the page and the tab too, and nothing reaches the file. Once
// mended, the same way goes on.

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "VastFixture.h"
#include "masterdata/TbsVast.h"
#include "masterdata/TbsVastDebiteuren.h"
#include "masterdata/TbsVastStambestand.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/widgets/DBNavigator.h"

using namespace orv;
using namespace orv::test;
using Knop = ui::DBNavigator::Button;

Q_DECLARE_METATYPE(orv::test::VastTab)

namespace {

// The tab's navigator of the record the edit belongs to.
ui::DBNavigator *navigator(TTabSheetForm *form)
{
    if (auto *vast = qobject_cast<TTbsVast *>(form))
        return vast->DBNavigatorVast;
    if (auto *stam = qobject_cast<TTbsVastStambestand *>(form))
        return stam->DBNavigatorCtr;
    return nullptr;
}

// The tab's own page control; nullptr when it has none.
QTabWidget *paginas(TTabSheetForm *form)
{
    if (auto *deb = qobject_cast<TTbsVastDebiteuren *>(form))
        return deb->PageControlDebiteur;
    if (auto *stam = qobject_cast<TTbsVastStambestand *>(form))
        return stam->PCStambestand;
    return nullptr;
}

// What the file holds, read through a connection of its own.
QVariant opgeslagen(const QString &pad, const QString &sql)
{
    db::Database database;
    database.open(pad);
    const QVariant waarde = database.scalar(sql);
    database.close();
    return waarde;
}

} // namespace

class TestVastOverdracht : public QObject {
    Q_OBJECT

private slots:
    void geweigerd_data()
    {
        QTest::addColumn<VastTab>("sub");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("pagina");      // the page of the tab's page control that holds the edit
        QTest::addColumn<QString>("sql");     // reads the field of the current record
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("reden");
        QTest::addColumn<QString>("goed");    // a mended text
        QTest::addColumn<QString>("bewaard"); // how the file holds it
        QTest::addColumn<QString>("manier");
        struct Veld {
            const char *naam;
            VastTab sub;
            const char *edit;
            int pagina;
            const char *sql, *getypt, *reden, *goed, *bewaard;
        };
        const Veld velden[] = {
            {"artikelen, getal", Artikelen, "TamNumDBEditLeverancierLevertijd", -1,
             "SELECT LeverancierLevertijd FROM FactuurArtikelen WHERE Artikelnummer = 'A100'", "abc",
             "'abc' is geen geldige gehele waarde", "14", "14"},
            {"artikelen, bedrag", Artikelen, "TamNumDBEditPrijs0", -1,
             "SELECT Prijs0 FROM FactuurArtikelen WHERE Artikelnummer = 'A100'", "abc",
             "'abc' is geen geldige getalwaarde", "13,75", "13.75"},
            {"valutakodes, getal", Valutakodes, "TamNumDBEditGrootboekOptelwaarde", -1,
             "SELECT GrootboekOptelwaarde FROM FactuurValutakode WHERE Valutakode = 4", "x1",
             "'x1' is geen geldige gehele waarde", "450", "450"},
            {"valutakodes, bedrag", Valutakodes, "TamNumDBEditKoers", -1,
             "SELECT Koers FROM FactuurValutakode WHERE Valutakode = 4", "abc", "'abc' is geen geldige getalwaarde",
             "1,25", "1.25"},
            {"debiteuren, bedrag", Debiteuren, "TamNumDBEditKredietlimiet", 1,
             "SELECT Kredietlimiet FROM Debiteuren WHERE Nummer = 3", "abc", "'abc' is geen geldige getalwaarde",
             "2500", "2500"},
            {"grootboek, bedrag", Grootboek, "TamNumDBEditBegroting", -1,
             "SELECT Begroting FROM Grootboekrekeningen WHERE Nummer = 8000", "abc",
             "'abc' is geen geldige getalwaarde", "99,5", "99.5"},
            {"stambestand, datum", Stambestand, "DBDateEditBegindatum", 0,
             "SELECT Begindatum FROM FactuurControlebestand", "31-02-2026", "'31-02-2026' is geen geldige datum",
             "02-01-2026", "2026-01-02"},
            {"stambestand, getal", Stambestand, "TamNumDBEditFactuurnummer", 0,
             "SELECT Factuurnummer FROM FactuurControlebestand", "abc", "'abc' is geen geldige gehele waarde", "5000",
             "5000"},
            {"stambestand, bedrag", Stambestand, "TamNumDBEditMinimumFactuurbedrag", 0,
             "SELECT MinimumFactuurbedrag FROM FactuurControlebestand", "abc", "'abc' is geen geldige getalwaarde",
             "25", "25"},
        };
        for (const Veld &v : velden) {
            QStringList manieren{QStringLiteral("post"), QStringLiteral("ander tabblad"),
                                 QStringLiteral("Alt+R (tabblad)"), QStringLiteral("Ctrl+Tab")};
            if (v.pagina >= 0)
                manieren << QStringLiteral("andere pagina");
            for (const QString &manier : manieren)
                QTest::addRow("%s, %s", v.naam, qPrintable(manier))
                    << v.sub << QString::fromLatin1(v.edit) << v.pagina << QString::fromLatin1(v.sql)
                    << QString::fromLatin1(v.getypt) << QString::fromUtf8(v.reden) << QString::fromLatin1(v.goed)
                    << QString::fromLatin1(v.bewaard) << manier;
        }
    }
    void geweigerd()
    {
        QFETCH(VastTab, sub);
        QFETCH(QString, edit);
        QFETCH(int, pagina);
        QFETCH(QString, sql);
        QFETCH(QString, getypt);
        QFETCH(QString, reden);
        QFETCH(QString, goed);
        QFETCH(QString, bewaard);
        QFETCH(QString, manier);
        VastOpstelling o(artikelRijen());
        o.scherm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&o.scherm));
        TTabSheetForm *form = o.kies<TTabSheetForm>(sub);
        QVERIFY(form);
        ui::DBNavigator *nav = navigator(form);
        QVERIFY(nav);
        QTabWidget *pc = paginas(form);
        if (pagina >= 0) {
            QVERIFY(pc);
            klikTab(pc, pagina);
            QCOMPARE(pc->currentIndex(), pagina);
        }
        auto *veld = controle(form, edit);
        const QVariant voor = opgeslagen(o.pad, sql);
        QVERIFY(!nav->button(Knop::Post)->isEnabled());

        // The user types over what the edit shows; the record is browsed.
        QTest::mouseClick(veld, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(veld));
        QTest::keyClick(veld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(veld, getypt);
        QCOMPARE(veld->text(), getypt);
        // The typing started the change, as typing into any edit does.
        QCOMPARE(nav->dataSource()->dataset()->state(), db::Dataset::State::Edit);
        QVERIFY(nav->button(Knop::Post)->isEnabled());
        QCOMPARE(o.dialogen.messageTexts(), QStringList{});

        const int subVoor = o.scherm.PCSub[4]->currentIndex();
        const auto doe = [&] {
            if (manier == QLatin1String("post")) {
                QTest::mouseClick(nav->button(Knop::Post), Qt::LeftButton);
            } else if (manier == QLatin1String("ander tabblad")) {
                klikTab(o.scherm.PCSub[4], Routes);
            } else if (manier.startsWith(QLatin1String("Alt+R"))) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
            } else if (manier == QLatin1String("Ctrl+Tab")) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            } else {
                klikTab(pc, pagina == 0 ? 1 : 0);
            }
        };
        doe();
        QCOMPARE(o.dialogen.messageTexts(), QStringList{reden});
        QCOMPARE(nav->dataSource()->dataset()->state(), db::Dataset::State::Edit);
        QCOMPARE(opgeslagen(o.pad, sql), voor);
        QCOMPARE(o.scherm.HuidigTabblad.data(), form);
        QCOMPARE(o.scherm.PCSub[4]->currentIndex(), subVoor);
        QCOMPARE(o.scherm.PCHoofd->currentIndex(), 4);
        if (pc)
            QCOMPARE(pc->currentIndex(), std::max(pagina, 0));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(veld));
        QCOMPARE(veld->text(), getypt);

        // Mended, the same way goes on: post saves; a page changes; a tab is
        // still refused for the change that is not saved.
        QTest::keyClick(veld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(veld, goed);
        doe();
        if (manier == QLatin1String("post")) {
            QCOMPARE(o.dialogen.messageTexts(), QStringList{reden});
            QCOMPARE(nav->dataSource()->dataset()->state(), db::Dataset::State::Browse);
            const QVariant nu = opgeslagen(o.pad, sql);
            if (bewaard.contains(u'-'))
                QVERIFY2(nu.toString().startsWith(bewaard), qPrintable(nu.toString()));
            else
                QCOMPARE(nu.toDouble(), bewaard.toDouble());
        } else if (manier == QLatin1String("andere pagina") || (manier == QLatin1String("Ctrl+Tab") && pc)) {
            QCOMPARE(o.dialogen.messageTexts(), QStringList{reden});
            const int naar = manier == QLatin1String("andere pagina") ? (pagina == 0 ? 1 : 0) : (pagina + 1) % pc->count();
            QCOMPARE(pc->currentIndex(), naar);
            QCOMPARE(opgeslagen(o.pad, sql), voor);
        } else {
            QCOMPARE(o.dialogen.messageTexts(), (QStringList{reden, QStringLiteral("Wijziging is nog niet opgeslagen")}));
            QCOMPARE(o.scherm.HuidigTabblad.data(), form);
            QCOMPARE(opgeslagen(o.pad, sql), voor);
        }
    }
};

QTEST_MAIN(TestVastOverdracht)
#include "test_vastoverdracht.moc"
