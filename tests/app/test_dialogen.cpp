// Every dialog of the program as a user reaches it, on the demo
// administration, offscreen at 1280 x 800 with the default font, as the user
// Factuur with every right: every date, number and combo value shows whole
// (not cut off by a parent nor covered by a neighbour), every column of a
// list shows its title and values (but for the one that takes what is
// left), and no window title, button or message speaks English.
//
// A dialog service shows each dialog run modally, checks it (every page of
// its page controls), may open what lies behind it, checks it again, and
// rejects it; each must show over its window, inside the screen. The print
// previews are checked the same way through the preview runner. Every dialog is reached through clicks and keys on the
// main window and its tabs, as the user reaches it: the login dialog as the
// program block runs it (LogGebruikerIn), before the main window shows; the
// archive's password question through the archive dialogs with a wrong
// password; the range edits' selection dialogs through their buttons, each
// kind once. Not shown: the holder of the administration checks
// (TFrmUitvoerenConversieDatabase), which the program never shows.

#include <map>
#include <set>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "AppFixture.h"
#include "Scherm1280x800.h"
#include "Schermcontrole.h"
#include "admin/FrmRapportGegevens.h"
#include "admin/FrmRapportNaam.h"
#include "admin/FrmRapportVerkenner.h"
#include "admin/TbsRapportgenerator.h"
#include "app/BeheerTabbladen.h"
#include "app/Gegevensmodules.h"
#include "app/Inloggen.h"
#include "app/Opstart.h"
#include "app/OrvantaHoofdScherm.h"
#include "app/Register.h"
#include "common/BereikEdit.h"
#include "common/FrmSelectie.h"
#include "common/TabSheetForm.h"
#include "documents/RegelGrid.h"
#include "documents/TbsInvoerBasis.h"
#include "platform/report/DesignCanvas.h"
#include "platform/report/DesignerProperties.h"
#include "platform/report/LayoutDesigner.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/Dialogs.h"

using namespace orv;

namespace {

// Texts the program keeps as they stand, though they hold an English word:
// "Open", "Print" and "Print direct" are the operations of the Bewerken
// menu, and the entry tab's buttons (shown read-only by the document
// viewers) name them so. ("Report Explorer", the report explorer's title,
// holds no word of the list.)
const QStringList Toegestaan{QStringLiteral("Open"), QStringLiteral("Print"), QStringLiteral("Print direct")};

const QString Wachtwoord = QStringLiteral("geheim");

// Shows every dialog run modally, checks it, runs what is to be done in it
// (once per object name) and rejects it unless that says otherwise.
class Dialoogcontrole : public ui::ScriptedDialogs {
public:
    using Actie = std::function<int(QDialog &)>;

    QStringList gezien;    // "object name "title"" of every dialog checked
    QStringList passen;    // values and columns that do not fit
    QStringList engels;    // English words in titles, buttons and messages
    int voorbeelden = 0;   // print previews checked

    // What to do in the next dialog of that object name, after its check;
    // the dialog is checked again afterwards. Returns the dialog's result
    // (KeepResult: the one it set itself).
    void daarna(const QString &naam, Actie actie) { m_daarna[naam] = std::move(actie); }
    // The object names whose dialog did not come; they are forgotten.
    QStringList nietGedaan()
    {
        QStringList namen;
        for (const auto &[naam, actie] : m_daarna)
            namen << naam;
        m_daarna.clear();
        return namen;
    }

    void controleer(QDialog &d)
    {
        if (!d.isVisible()) {
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
        }
        QCoreApplication::processEvents();
        const QString wie = d.objectName() + QStringLiteral(" \"") + d.windowTitle() + QStringLiteral("\"");
        if (!gezien.contains(wie))
            gezien << wie;
        voegToe(passen, wie, test::opElkePagina(&d, [](const QWidget *w) {
                    return test::passen(w) + test::afgesneden(w) + test::kolommenTotRest(w);
                }));
        voegToe(engels, wie, test::engelseWoorden(&d, Toegestaan));
        // Over its window, inside the screen, title bar included.
        const QRect kader = d.frameGeometry();
        if (!d.screen()->availableGeometry().contains(kader))
            voegToe(passen, wie, {QStringLiteral("buiten het scherm: %1,%2 %3 x %4")
                                      .arg(kader.x())
                                      .arg(kader.y())
                                      .arg(kader.width())
                                      .arg(kader.height())});
        if (QWidget *ouder = d.parentWidget(); ouder && ouder->window()->isVisible()
                                               && !kader.intersects(ouder->window()->frameGeometry()))
            voegToe(passen, wie, {QStringLiteral("niet over zijn venster")});
    }

    int exec(QDialog &d) override
    {
        controleer(d);
        auto actie = m_daarna.extract(d.objectName());
        if (!actie.empty())
            answerNext([this, doe = std::move(actie.mapped())](QDialog &dialoog) {
                const int uitkomst = doe(dialoog);
                if (dialoog.isVisible())
                    controleer(dialoog);
                return uitkomst;
            });
        return ScriptedDialogs::exec(d);
    }

    void message(ui::MessageKind kind, const QString &title, const QString &text, QWidget *parent) override
    {
        voegToe(engels, QStringLiteral("melding \"") + title + QStringLiteral("\""),
                test::engelseWoordenIn(title, Toegestaan) + test::engelseWoordenIn(text, Toegestaan));
        ScriptedDialogs::message(kind, title, text, parent);
    }

private:
    static void voegToe(QStringList &lijst, const QString &wie, const QStringList &bevindingen)
    {
        for (const QString &b : bevindingen) {
            const QString regel = wie + QStringLiteral(": ") + b;
            if (!lijst.contains(regel))
                lijst << regel;
        }
    }

    std::map<QString, Actie> m_daarna;
};

void klik(QAbstractButton *knop)
{
    QVERIFY2(knop && knop->isVisible() && knop->isEnabled(), knop ? qPrintable(knop->objectName()) : "geen knop");
    QTest::mouseClick(knop, Qt::LeftButton);
}

QAbstractButton *knop(const QObject *ouder, const char *naam)
{
    return ouder ? ouder->findChild<QAbstractButton *>(QString::fromLatin1(naam)) : nullptr;
}

// The button inside a button edit, clicked as the user clicks it.
void klikKnop(ui::ButtonEdit *edit, int index)
{
    for (QToolButton *b : edit->findChildren<QToolButton *>())
        if (b->defaultAction() == edit->button(index) && b->isVisible()) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    edit->clickButton(index);
}

// Gives w the focus (its window active) and answers the widget that has it.
QWidget *geefFocus(QWidget *w)
{
    QWidget *venster = w->window();
    if (!venster->isActiveWindow()) {
        venster->activateWindow();
        if (!QTest::qWaitForWindowActive(venster))
            qWarning("%s wordt niet actief", qPrintable(venster->objectName()));
    }
    w->setFocus();
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus : w;
}

// A key to the widget that has the focus, after giving it to w.
void toets(QWidget *w, Qt::Key sleutel, Qt::KeyboardModifiers mods = {})
{
    QTest::keyClick(geefFocus(w), sleutel, mods);
}

void typ(QWidget *w, const QString &tekst)
{
    QTest::keyClicks(geefFocus(w), tekst);
}

void klikTab(QTabWidget *pc, int index)
{
    QTest::mouseClick(pc->tabBar(), Qt::LeftButton, {}, pc->tabBar()->tabRect(index).center());
}

void dubbelklikEersteRij(QAbstractItemView *lijst)
{
    QVERIFY(lijst && lijst->model() && lijst->model()->rowCount() > 0);
    const QRect cel = lijst->visualRect(lijst->model()->index(0, 0));
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, cel.center());
    QTest::mouseDClick(lijst->viewport(), Qt::LeftButton, {}, cel.center());
}

template <class Lijst>
void klikRij(Lijst *lijst, const QString &tekst)
{
    const auto gevonden = lijst->findItems(tekst, Qt::MatchExactly);
    QVERIFY2(!gevonden.isEmpty(), qPrintable(tekst));
    lijst->scrollToItem(gevonden.front());
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, lijst->visualItemRect(gevonden.front()).center());
}

// The first item of the kind on one of the designer's bands.
std::optional<report::LayoutEditor::ItemRef> zoekOnderdeel(report::LayoutDesigner &designer, report::ComponentType soort)
{
    for (const report::BandType type : {report::BandType::Title, report::BandType::PageHeader, report::BandType::Detail,
                                        report::BandType::Summary, report::BandType::PageFooter}) {
        const report::LayoutEditor::BandRef ref{type};
        const report::Band *band = designer.editor().band(ref);
        for (int i = 0; band && i < int(band->items.size()); ++i)
            if (band->items[std::size_t(i)].type == soort)
                return report::LayoutEditor::ItemRef{ref, i};
    }
    return std::nullopt;
}

} // namespace

class TestDialogen : public QObject {
    Q_OBJECT
    QTemporaryDir m_map;
    QString m_demo;
    std::unique_ptr<Gegevensmodules> m_modules;
    std::unique_ptr<Dialoogcontrole> m_dialogen;
    std::unique_ptr<TOrvantaHoofdScherm> m_scherm;
    std::set<QString> m_selecties;   // selection dialogs opened from a range edit
    bool m_veldGekozen = false;      // the designer showed a data field's properties

    TOrvantaHoofdScherm &scherm() { return *m_scherm; }
    Dialoogcontrole &dialogen() { return *m_dialogen; }

    // Clicks the main tab and the sub-tab of these sheet names; the tab form shown.
    TTabSheetForm *kiesTab(const char *hoofd, const char *sub)
    {
        for (int h = 0; h < scherm().PCHoofd->count(); ++h) {
            if (scherm().PCHoofd->widget(h)->objectName() != QLatin1String(hoofd))
                continue;
            klikTab(scherm().PCHoofd, h);
            QTabWidget *pc = scherm().PCSub[std::size_t(h)];
            for (int s = 0; s < pc->count(); ++s) {
                if (pc->widget(s)->objectName() != QLatin1String(sub))
                    continue;
                klikTab(pc, s);
                QCoreApplication::processEvents();
                return scherm().HuidigTabblad.data();
            }
        }
        return nullptr;
    }

    // Opens the selection dialogs of the range edits on w (by number and by
    // name) that no range edit opened before.
    void bereikSelecties(QWidget *w)
    {
        for (BereikEdit *edit : w->findChildren<BereikEdit *>()) {
            if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly())
                continue;
            const auto open = [&](Selectie soort, int index) {
                if (m_selecties.insert(selectieInstelling(soort).klasse).second)
                    klikKnop(edit, index);
            };
            open(edit->selectieOpNummer(), 0);
            if (edit->selectieOpNaam())
                open(*edit->selectieOpNaam(), 1);
        }
    }

    // In a print dialog: the selection dialogs of its range, then "&Start printen".
    Dialoogcontrole::Actie startPrinten()
    {
        return [this](QDialog &d) {
            bereikSelecties(&d);
            klik(knop(&d, "ButtonStart"));
            return int(QDialog::Accepted);
        };
    }

    // Those of the object names that no dialog checked had, one after the other.
    QString ontbrekend(const QStringList &namen) const
    {
        QStringList weg;
        for (const QString &naam : namen) {
            bool er = false;
            for (const QString &g : m_dialogen->gezien)
                er = er || g.startsWith(naam + QStringLiteral(" \""));
            if (!er)
                weg << naam;
        }
        return weg.join(QStringLiteral(", "));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_map.isValid());
        QVERIFY(QDir::setCurrent(m_map.path()));
        // The program folder holds the report layouts.
        const QDir rapporten(qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/reports"));
        for (const QString &rtm : rapporten.entryList({QStringLiteral("*.rtm")}))
            QVERIFY(QFile::copy(rapporten.filePath(rtm), m_map.filePath(rtm)));
        m_demo = m_map.filePath(QStringLiteral("demo.mdb"));
        AdministratieMaker::maakDemo(m_demo);
        test::maakGebruikersbestand(TInloggen::gebruikersBestand(m_map.path()),
                                    {{QStringLiteral("Factuur"), Wachtwoord, QString(50, u'1')}});
        Register::schrijf(QStringLiteral("Rapportbestand"), m_map.filePath(QStringLiteral("Rapporten.db")));
        registreerBeheerTabbladen();
        m_dialogen = std::make_unique<Dialoogcontrole>();
        m_scherm = std::make_unique<TOrvantaHoofdScherm>();
        m_modules = std::make_unique<Gegevensmodules>();
        report::Report::setPreviewRunner([this](report::PreviewDialog &voorbeeld) {
            ++dialogen().voorbeelden;
            dialogen().controleer(voorbeeld);
        });
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
    }

    void cleanup()
    {
        const QStringList passen = m_dialogen->passen;
        const QStringList engels = m_dialogen->engels;
        m_dialogen->passen.clear();
        m_dialogen->engels.clear();
        for (const QString &f : passen + engels)
            qWarning("%s", qPrintable(f));
        QCOMPARE(passen, QStringList{});
        QCOMPARE(engels, QStringList{});
        QCOMPARE(m_dialogen->nietGedaan(), QStringList{});
    }

    void cleanupTestCase()
    {
        report::Report::setPreviewRunner({});
        if (m_scherm && m_scherm->AdministratieOpen)
            m_scherm->SluitAdministratie();
        m_scherm.reset();
        m_modules.reset();
        m_dialogen.reset();
    }

    // The login as the program block runs it, then the archive dialogs that
    // the main window offers while no administration is open.
    void inloggenEnArchief()
    {
        dialogen().daarna(QStringLiteral("Inloggen"), [](QDialog &d) {
            auto &inloggen = static_cast<TInloggen &>(d);
            inloggen.EditGebruiker->selectAll();
            QTest::keyClicks(inloggen.EditGebruiker, QStringLiteral("Factuur"));
            QTest::keyClicks(inloggen.EditWachtwoord, Wachtwoord);
            QTest::mouseClick(inloggen.ButtonOk, Qt::LeftButton);
            return int(ui::ScriptedDialogs::KeepResult);
        });
        QVERIFY(LogGebruikerIn(m_modules->standGeb(), m_map.path(), scherm()));
        scherm().show();
        QVERIFY(QTest::qWaitForWindowExposed(&scherm()));

        // Archive the administration with a password, then restore it with
        // a wrong one: the password is asked.
        const QString archief = m_map.filePath(QStringLiteral("Archief.zip"));
        dialogen().daarna(QStringLiteral("FrmArchiefIn"), [&](QDialog &d) {
            auto *bestanden = d.findChild<ui::ButtonEdit *>(QStringLiteral("RzButtonEditBestanden"));
            auto *naam = d.findChild<ui::ButtonEdit *>(QStringLiteral("RzButtonEditArchiefnaam"));
            dialogen().answerNextFile(m_demo);
            klikKnop(bestanden, 0);
            dialogen().answerNextFile(archief);
            klikKnop(naam, 0);
            for (const char *veld : {"EditWachtwoord1", "EditWachtwoord2"})
                typ(d.findChild<QLineEdit *>(QLatin1String(veld)), Wachtwoord);
            klik(knop(&d, "SpdButtonArchiveren"));
            return int(QDialog::Rejected);
        });
        klik(scherm().SpdArchiefIn);
        QVERIFY(QFile::exists(archief));
        QDir().mkpath(m_map.filePath(QStringLiteral("terug")));
        dialogen().daarna(QStringLiteral("FrmArchiefUit"), [&](QDialog &d) {
            dialogen().answerNextFile(archief);
            klikKnop(d.findChild<ui::ButtonEdit *>(QStringLiteral("RzButtonEditArchiefnaam")), 0);
            if (auto *map = d.findChild<ui::ButtonEdit *>(QStringLiteral("RzButtonEditDirectory")))
                map->setText(m_map.filePath(QStringLiteral("terug")));
            typ(d.findChild<QLineEdit *>(QStringLiteral("EditWachtwoord1")), QStringLiteral("fout"));
            klik(knop(&d, "SpdButtonTerugplaatsen"));
            return int(QDialog::Rejected);
        });
        klik(scherm().SpdArchiefUit);
        QCOMPARE(ontbrekend({"Inloggen", "FrmArchiefIn", "FrmArchiefUit", "ArchiefWachtwoord"}), QString());
        QVERIFY(scherm().OpenAdministratie(m_demo));
    }

    void hoofdscherm()
    {
        klik(scherm().SpdCalc);
        scherm().Help_Info->trigger();
        scherm().Help_SysteemInfo->trigger();
        klik(scherm().SpdPrinter);
        QCOMPARE(ontbrekend({"JvCalculator", "InfoBox", "FrmSysteemInfo", "PrinterSetupDialog"}), QString());
    }

    // The entry tabs: the debtor by number, by name and by a typed letter,
    // the document by number and by debtor; in the lines an article by
    // code (with "&Nieuw") and by name, and an order of the debtor.
    void invoer()
    {
        const int debiteur = [] {
            db::Query *q = DataQueryOpzoeken->QueryDebNummer;
            q->first();
            return int(q->fieldByName(QStringLiteral("Nummer")).asInteger());
        }();
        for (const char *sub : {"TSMutatiesOrders", "TSMutatiesFacturen"}) {
            auto *tab = qobject_cast<TTbsInvoerBasis *>(kiesTab("TSMutaties", sub));
            QVERIFY(tab);
            toets(tab->RzButtonEditDebiteur, Qt::Key_F4);
            toets(tab->RzButtonEditDebiteur, Qt::Key_F5);
            toets(tab->RzButtonEditDebiteur, Qt::Key_A);
            tab->RzButtonEditDebiteur->selectAll();
            typ(tab->RzButtonEditDebiteur, QString::number(debiteur));
            toets(tab->RzButtonEditDebiteur, Qt::Key_Tab);
            toets(tab->RzButtonEditNummer, Qt::Key_F4);
            toets(tab->RzButtonEditNummer, Qt::Key_F5);
        }
        auto *tab = qobject_cast<TTbsInvoerBasis *>(scherm().HuidigTabblad.data());
        klik(tab->SpdNieuw);
        QVERIFY(tab->Grid->isVisible());
        QCOMPARE(tab->Grid->huidigVeld(), QStringLiteral("Artikelnummer"));
        dialogen().daarna(QStringLiteral("FrmSelectieArtNummer"), [](QDialog &d) {
            klik(static_cast<TFrmSelectie &>(d).ButtonNieuw);
            return int(QDialog::Rejected);
        });
        toets(tab->Grid, Qt::Key_F4);
        toets(tab->Grid, Qt::Key_F4, Qt::ShiftModifier);
        const int order = tab->Grid->kolomVan(QStringLiteral("Order"));
        QVERIFY(order >= 0);
        QTest::mouseClick(tab->Grid->viewport(), Qt::LeftButton, {},
                          tab->Grid->visualRect(tab->Grid->model()->index(0, order)).center());
        toets(tab->Grid, Qt::Key_F4);
        klik(tab->SpdSluit);
        QCOMPARE(ontbrekend({"FrmSelectieDebNummer", "FrmSelectieDebNaam", "FrmSelectieOrdNummer",
                             "FrmSelectieOrdDebiteur", "FrmSelectieFacNummer", "FrmSelectieFacDebiteur",
                             "FrmSelectieArtNummer", "FrmSelectieArtNaam", "FrmInvGrbDebCre"}),
                 QString());
    }

    // Processing: the period of the integration, a backorder line.
    void verwerking()
    {
        TTabSheetForm *tab = kiesTab("TSVerwerking", "TSVerwerkingFacturen");
        QVERIFY(tab);
        bereikSelecties(tab);
        klikKnop(tab->findChild<ui::ButtonEdit *>(QStringLiteral("RzButtonEditPeriode")), 0);
        tab = kiesTab("TSVerwerking", "TSVerwerkingOrders");
        bereikSelecties(tab);
        tab = kiesTab("TSVerwerking", "TSVerwerkingBackorders");
        bereikSelecties(tab);
        klik(knop(tab, "SpdStarten"));
        dubbelklikEersteRij(tab->findChild<ui::DBGrid *>());
        QCOMPARE(ontbrekend({"FrmLookupPeriode", "FrmUitvoerenBewerkenBackorder"}), QString());
    }

    // The viewers: an invoice and an order in the read-only entry tab, a
    // packing slip with the print of its line labels.
    void bekijken()
    {
        dialogen().daarna(QStringLiteral("FrmBekijkenPakbon"), [](QDialog &d) {
            klik(knop(&d, "SpdPrintEtiket"));
            return int(QDialog::Rejected);
        });
        for (const char *sub : {"TSBekijkenFacturen", "TSBekijkenOrders", "TSBekijkenPakbonnen"}) {
            TTabSheetForm *tab = kiesTab("TSBekijken", sub);
            QVERIFY(tab);
            bereikSelecties(tab);
            klik(knop(tab, "SpdStarten"));
            dubbelklikEersteRij(tab->findChild<ui::DBGrid *>());
        }
        TTabSheetForm *tab = kiesTab("TSBekijken", "TSBekijkenDebiteuren");
        toets(tab->findChild<ui::ButtonEdit *>(QStringLiteral("RzButtonEditDebiteur")), Qt::Key_F4);
        QCOMPARE(ontbrekend({"FrmBekijkenPakbon", "TFrmPrtPakEtiket"}), QString());
        QVERIFY(dialogen().gezien.contains(QStringLiteral("FrmInvGrbDebCre \"Bekijken factuur\"")));
        QVERIFY(dialogen().gezien.contains(QStringLiteral("FrmInvGrbDebCre \"Bekijken order\"")));
    }

    // Every print tab: its selection dialogs and its print in the preview.
    void printen()
    {
        const int voorbeelden = dialogen().voorbeelden;
        for (const char *sub : {"TSPrintenFacturen", "TSPrintenPakbonnen", "TSPrintenRoutelijsten",
                                "TSPrintenOrderbevestigingen", "TSPrintenDebiteuren", "TSPrintenJournaalFacturen",
                                "TSPrintenArtikelen"}) {
            TTabSheetForm *tab = kiesTab("TSPrinten", sub);
            QVERIFY2(tab, sub);
            bereikSelecties(tab);
            klik(knop(tab, "SpdButtonStart"));
        }
        QCOMPARE(dialogen().voorbeelden, voorbeelden + 7);
        QCOMPARE(ontbrekend({"FrmSelectieRouNummer", "FrmSelectieGrpNummer", "FrmSelectieOmzGrpNummer"}), QString());
    }

    // The fixed data: the debtor search, the print, label and export
    // dialogs, the question before a delete, a ledger account with "&Nieuw".
    void vasteGegevens()
    {
        TTabSheetForm *tab = kiesTab("TSVast", "TSVastDeb");
        QVERIFY(tab);
        // No name begins with the text: the search dialog opens, and finds
        // it in the addresses.
        int gevonden = 0;
        dialogen().daarna(QStringLiteral("FrmDebiteurZoek"), [&gevonden](QDialog &d) {
            auto *zoekenOp = d.findChild<QComboBox *>(QStringLiteral("ComboBoxZoekenIn"));
            while (!zoekenOp->currentText().endsWith(QStringLiteral("Adres")) && zoekenOp->currentIndex() + 1 < zoekenOp->count())
                toets(zoekenOp, Qt::Key_Down);
            klik(knop(&d, "SpdBZoeken"));
            gevonden = d.findChild<ui::DBGrid *>()->model()->rowCount();
            return int(QDialog::Rejected);
        });
        typ(tab->findChild<QLineEdit *>(QStringLiteral("EditZoeken")), QStringLiteral("straat"));
        klik(knop(tab, "SpdBZoeken"));
        QVERIFY(gevonden > 0);
        dialogen().daarna(QStringLiteral("TFrmPrtDebSchema"), startPrinten());
        klik(knop(tab, "SpdPrint"));
        dialogen().daarna(QStringLiteral("TFrmPrtDebEtiket"), startPrinten());
        klik(knop(tab, "SpdPrintEtiket"));
        klik(knop(tab, "SpdButtonExport"));
        klik(knop(tab, "Delete"));

        tab = kiesTab("TSVast", "TSVastArt");
        dialogen().daarna(QStringLiteral("TFrmPrtArtSchema"), startPrinten());
        klik(knop(tab, "SpdPrint"));

        tab = kiesTab("TSVast", "TSVastArtGrp");
        dialogen().daarna(QStringLiteral("FrmSelectieGrbNummer"), [](QDialog &d) {
            klik(static_cast<TFrmSelectie &>(d).ButtonNieuw);
            return int(QDialog::Rejected);
        });
        QWidget *grootboek = tab->findChild<QWidget *>(QStringLiteral("JvDBLookupComboGrootboekOmzet1"));
        QVERIFY(grootboek);
        toets(grootboek, Qt::Key_F3);

        tab = kiesTab("TSVast", "TSVastPrlArt");
        auto *prijslijst = tab->findChild<QComboBox *>(QStringLiteral("JvDBLookupComboPrijslijst"));
        for (int i = 0; i < prijslijst->count() && !prijslijst->currentData().isValid(); ++i)
            toets(prijslijst, Qt::Key_Down);
        klik(knop(tab, "SpdOpen"));
        klik(knop(tab, "SpdPrint"));

        tab = kiesTab("TSVast", "TSVastGrootboek");
        dialogen().daarna(QStringLiteral("TFrmPrtGrbSchema"), startPrinten());
        klik(knop(tab, "SpdPrint"));
        QCOMPARE(ontbrekend({"FrmDebiteurZoek", "TFrmPrtDebSchema", "TFrmPrtDebEtiket",
                             "TFrmUitvoerenExportDebiteuren", "FrmDialoog", "TFrmPrtArtSchema",
                             "FrmSelectieGrbNummer", "TFrmPrtPrlArtSchema", "TFrmPrtGrbSchema",
                             "FrmSelectieGrbNaam"}),
                 QString());
        QVERIFY(dialogen().gezien.contains(QStringLiteral("FrmInvGrbDebCre \"Invoeren artikel\"")));
        QVERIFY(dialogen().gezien.contains(QStringLiteral("FrmInvGrbDebCre \"Invoeren grootboekrekening\"")));
    }

    // The long runs of Diversen and Systeembeheer: their ranges, the
    // question before the year closing, and the layout designer.
    void diversenEnSysteembeheer()
    {
        const int vragen = int(dialogen().dialogsShown().count(QStringLiteral("FrmDialoog")));
        klik(knop(kiesTab("TSDiversen", "TSDiversenJaarAfs"), "SpdButtonStart"));
        QCOMPARE(dialogen().dialogsShown().count(QStringLiteral("FrmDialoog")), vragen + 1);
        for (const auto &[hoofd, sub] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"TSDiversen", "TSDiversenJaarAfs"},
                 {"TSDiversen", "TSDiversenPrlBijw"},
                 {"TSDiversen", "TSDiversenOpsFac"},
                 {"TSSysteem", "TSSysteemGebr"},
                 {"TSSysteem", "TSSysteemLogboek"},
                 {"TSSysteem", "TSSysteemArchief"}}) {
            TTabSheetForm *tab = kiesTab(hoofd, sub);
            QVERIFY2(tab, sub);
            bereikSelecties(tab);
        }
        // The designer, the invoice's sub-report opened from it with a
        // double click, in that a data field selected.
        dialogen().daarna(QStringLiteral("ppDesignerLayout"), [](QDialog &d) {
            auto &designer = static_cast<report::LayoutDesigner &>(d);
            if (const auto sub = zoekOnderdeel(designer, report::ComponentType::SubReport))
                QTest::mouseDClick(designer.canvas(), Qt::LeftButton, {}, designer.canvas()->itemRect(*sub).center());
            return int(QDialog::Rejected);
        });
        dialogen().daarna(QStringLiteral("SubrapportDesigner"), [this](QDialog &d) {
            auto &designer = static_cast<report::LayoutDesigner &>(d);
            if (const auto veld = zoekOnderdeel(designer, report::ComponentType::DBText))
                QTest::mouseClick(designer.canvas(), Qt::LeftButton, {}, designer.canvas()->itemRect(*veld).center());
            m_veldGekozen = designer.properties()->ComboVeld->isVisible();
            return int(QDialog::Rejected);
        });
        TTabSheetForm *tab = kiesTab("TSSysteem", "TSSysteemRapport");
        QVERIFY(tab);
        klik(knop(tab, "ButtonStart"));
        QCOMPARE(ontbrekend({"ppDesignerLayout", "SubrapportDesigner"}), QString());
        QVERIFY(m_veldGekozen);
    }

    // The report generator: the explorer, a new report's name, its data
    // over the debtors with a criterion asked at the run, its design, and
    // its preview after the criteria.
    void rapportgenerator()
    {
        auto *tab = qobject_cast<TTbsRapportgenerator *>(kiesTab("TSRapportgenerator", "TSRapportgeneratorRapportgenerator"));
        QVERIFY(tab);
        dialogen().daarna(QStringLiteral("ppReportExplorer"), [this](QDialog &d) {
            auto &verkenner = static_cast<TFrmRapportVerkenner &>(d);
            dialogen().daarna(QStringLiteral("FrmRapportNaam"), [](QDialog &) { return int(QDialog::Accepted); });
            klik(verkenner.ButtonNieuwRapport);
            dialogen().daarna(QStringLiteral("FrmRapportGegevens"), [](QDialog &g) {
                auto &w = static_cast<TFrmRapportGegevens &>(g);
                klikRij(w.ListTabellen, QStringLiteral("Debiteuren"));
                klik(w.ButtonTabelToevoegen);
                klikTab(w.PageGegevens, 1);
                for (int i = 0; i < w.TreeVelden->topLevelItemCount() && i < 3; ++i) {
                    klikRij(w.TreeVelden, w.TreeVelden->topLevelItem(i)->text(0));
                    toets(w.TreeVelden, Qt::Key_Space);
                }
                klikTab(w.PageGegevens, 2);
                toets(w.CheckAutoZoeken, Qt::Key_Space);
                klik(w.ButtonCriteriumToevoegen);
                klikTab(w.PageGegevens, 0);
                return int(QDialog::Accepted);
            });
            klik(verkenner.ButtonGegevens);
            klik(verkenner.ButtonOntwerp);
            dialogen().daarna(QStringLiteral("FrmZoekcriteria"), [](QDialog &) { return int(QDialog::Accepted); });
            klik(verkenner.ButtonVoorbeeld);
            return int(QDialog::Accepted);
        });
        const int voorbeelden = dialogen().voorbeelden;
        klik(tab->ButtonStart);
        QCOMPARE(ontbrekend({"ppReportExplorer", "FrmRapportNaam", "FrmRapportGegevens", "ppDesigner",
                             "FrmZoekcriteria"}),
                 QString());
        QCOMPARE(dialogen().voorbeelden, voorbeelden + 1);
    }

    // Every kind of selection dialog was opened somewhere.
    void alleSelecties()
    {
        QStringList namen;
        for (int s = 0; s <= int(Selectie::OrdDebiteur); ++s)
            namen << selectieInstelling(Selectie(s)).klasse.mid(1);
        QCOMPARE(ontbrekend(namen), QString());
    }
};

ORV_TEST_MAIN_1280X800(TestDialogen)
#include "test_dialogen.moc"
