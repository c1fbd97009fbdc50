// The report layout tab in the main window on a demo administration: which
// layout "&Start bewerken" opens for each kind and what the designer may
// see; a layout that cannot be read is told and logged; a field dragged
// onto the invoice layout shows the invoices in the preview and is saved.

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "BeheerScherm.h"
#include "Foutenvanger.h"
#include "admin/RapportSoort.h"
#include "admin/TbsSysteemRapport.h"
#include "common/Rapportgegevens.h"
#include "app/AppFixture.h"
#include "app/BeheerTabbladen.h"
#include "app/Gegevensmodules.h"
#include "app/Inloggen.h"
#include "app/OrvantaHoofdScherm.h"
#include "data/DataModules.h"
#include "data/StandFac.h"
#include "masterdata/DataPrintenDebiteuren.h"
#include "documents/FrmPrtPakEtiket.h"
#include "documents/DataPrintenPakbonregels.h"
#include "documents/DataPrintenPakbonnen.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/TbsPrintenPakbonnen.h"
#include "documents/TbsPrintenOrderbevestigingen.h"
#include "documents/TbsPrintenFacturen.h"
#include "data/StandJet.h"
#include "platform/db/Database.h"
#include "platform/report/DesignCanvas.h"
#include "platform/report/DesignerProperties.h"
#include "platform/report/LayoutDesigner.h"
#include "platform/report/LayoutFile.h"
#include "platform/report/Pipeline.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"
#include "report/ReportTestSupport.h"

using namespace orv;

namespace {

// Clicks a radio button on its round indicator.
void kies(QRadioButton *knop)
{
    // Clicks 8 px from the left edge, at half the height, where the indicator sits. A failed
    // QVERIFY fails the test but returns only from this helper.
    QTest::mouseClick(knop, Qt::LeftButton, {}, QPoint(8, knop->height() / 2));
    QVERIFY(knop->isChecked());
}

// What the designer showed when it opened.
struct Ontwerper {
    // Stays false unless bekijk ran, so the tests can tell whether the designer opened at all.
    bool getoond = false;
    QString titel;
    QString bestand;
    QStringList pipelines;   // of the data tree
    QStringList velden;      // every field of the tree
    QStringList keuze;       // the pipelines the property panel offers
    // Copy of the editor's layout at the moment the designer was opened.
    report::ReportLayout layout;
};

// Taken inside the dialog handler while the designer is open. The data tree is read two levels
// deep: top items as pipelines, their children as fields.
Ontwerper bekijk(report::LayoutDesigner &d)
{
    Ontwerper o;
    o.getoond = true;
    o.titel = d.windowTitle();
    o.bestand = d.fileName();
    o.layout = d.editor().layout();
    QComboBox *keuze = d.properties()->ComboRapportPipeline;
    for (int i = 0; i < keuze->count(); ++i)
        o.keuze << keuze->itemText(i);
    QTreeWidget *boom = d.dataTree();
    for (int i = 0; i < boom->topLevelItemCount(); ++i) {
        o.pipelines << boom->topLevelItem(i)->text(0);
        for (int j = 0; j < boom->topLevelItem(i)->childCount(); ++j)
            o.velden << boom->topLevelItem(i)->child(j)->text(0);
    }
    return o;
}

// Scripted dialogs that also keep the file each file dialog proposed.
class Bestandsdialogen : public ui::ScriptedDialogs {
public:
    QStringList voorgesteld;
    // Keeps the proposed start file before the scripted answer is given.
    QString openFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override
    {
        voorgesteld << dir;
        return ScriptedDialogs::openFileName(parent, title, dir, filter);
    }
};

} // namespace

class TestTbsSysteemRapport : public QObject {
    Q_OBJECT
private:
    // Also the working folder; default layouts are written and looked up here.
    QTemporaryDir m_map;   // the program folder
    QString m_demo;
    QStringList m_fouten;

    // The main window on a copy of the demo, showing the layout tab.
    struct Scherm {
        // Declared before scherm, so the modules are built first and destroyed last.
        Gegevensmodules modules;
        TOrvantaHoofdScherm scherm;
        TTbsSysteemRapport *tab = nullptr;
    };

    // Builds the main window as user Factuur, opens the administration and clicks main tab 6, then
    // sub tab 3. Returns null on any failure, so the caller's QVERIFY stops the test.
    std::unique_ptr<Scherm> openTab(const QString &pad)
    {
        auto s = std::make_unique<Scherm>();
        {
            // Created and destroyed in its own block; nothing is called on it.
            TInloggen inloggen(s->modules.standGeb(), m_map.path());
        }
        s->scherm.ZetGebruiker(QStringLiteral("Factuur"), QString(50, u'1'));
        s->scherm.show();
        // Short circuit: the administration is opened only once the window is exposed.
        if (!QTest::qWaitForWindowExposed(&s->scherm) || !s->scherm.OpenAdministratie(pad))
            return nullptr;
        test::klikTab(s->scherm.PCHoofd, 6);
        test::klikTab(s->scherm.PCSub[6], 3);
        s->tab = qobject_cast<TTbsSysteemRapport *>(s->scherm.HuidigTabblad.data());
        return s->tab ? std::move(s) : nullptr;
    }

    // A fresh copy of the demo under the given name, or an empty string when the copy fails;
    // removed first because QFile::copy does not overwrite.
    QString kopie(const QString &naam)
    {
        const QString pad = m_map.filePath(naam);
        QFile::remove(pad);
        return QFile::copy(m_demo, pad) ? pad : QString();
    }

    // Ends in a slash because callers append a file name directly.
    QString programmamap() const { return m_map.path() + u'/'; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_map.isValid());
        // Paths relative to the working folder now point into the temporary folder.
        QVERIFY(QDir::setCurrent(m_map.path()));
        m_demo = test::maakBeheerOmgeving(m_map.path());
        test::vangFouten(m_fouten);
    }

    void cleanup()
    {
        report::Report::setPreviewRunner({});
        // Removes every kind's default layout after each test, so a layout saved in one row is not
        // the default of the next.
        for (const RapportSoort &s : rapportSoorten())
            QFile::remove(m_map.filePath(s.standaardLayout));
        QVERIFY2(m_fouten.isEmpty(), qPrintable(m_fouten.join(u'\n')));
    }

    // Exactly the pipelines of each kind, its own default layout and dialog title.
    void soorten_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("standaard");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QStringList>("pipelines");
        // The two control-record pipelines every kind shares, listed first.
        const QStringList ctr{"DBPipelineControlebestand", "DBPipelineFactuurControlebestand"};
        QTest::newRow("Factuur") << 0 << "Factuur" << "Factuur.rtm" << "Selecteer een factuurlayout"
                                 << ctr + QStringList{"DBPipelineFacturen", "DBPipelineFactuurregels",
                                                      "DBPipelineFactuurOrder", "DBPipelineDebiteur"};
        QTest::newRow("Orderbevestiging") << 1 << "Orderbevestiging" << "Orderbevestiging.rtm"
                                          << "Selecteer een orderbevestiginglayout"
                                          << ctr + QStringList{"DBPipelineDebiteur", "DBPipelineOrders",
                                                               "DBPipelineOrderregels"};
        QTest::newRow("Pakbon") << 2 << "Pakbon" << "Pakbon.rtm" << "Selecteer een pakbonlayout"
                                << ctr + QStringList{"DBPipelineDebiteur", "DBPipelinePakbonnen",
                                                     "DBPipelinePakbonregels", "DBPipelineOrder"};
        QTest::newRow("Etiket debiteur") << 3 << "Etiket debiteur" << "Etiket debiteur.rtm"
                                         << "Selecteer een etiketlayout"
                                         << ctr + QStringList{"DBPipelineDebiteuren"};
        // The label print of packing slip lines gives no debtor.
        QTest::newRow("Etiket pakbonregel") << 4 << "Etiket pakbonregel" << "Etiket pakbonregel.rtm"
                                            << "Selecteer een etiketlayout"
                                            << ctr + QStringList{"DBPipelinePakbonetiketregels"};
    }

    void soorten()
    {
        QFETCH(int, soort);
        QFETCH(QString, naam);
        QFETCH(QString, standaard);
        QFETCH(QString, titel);
        QFETCH(QStringList, pipelines);
        // Exactly five kinds; the data rows index them from 0 to 4.
        QCOMPARE(rapportSoorten().size(), size_t(5));
        const RapportSoort &s = rapportSoorten()[size_t(soort)];
        QCOMPARE(s.naam, naam);
        QCOMPARE(s.standaardLayout, standaard);
        QCOMPARE(s.dialoogTitel, titel);
        QCOMPARE(s.pipelines, pipelines);
        // 13 is the union of the names in the data rows: the 2 shared, 4 more for invoices, 2 for
        // the order confirmation, 3 for the slip and 1 each for the two labels.
        QCOMPARE(allePipelines().size(), 13);
        // The print of the kind gives exactly these pipelines.
        Gegevensmodules modules;
        const auto gegevens = MaakRapportgegevens(naam);
        QVERIFY(gegevens);
        QStringList namen;
        for (const report::Pipeline *p : gegevens->pipelines())
            namen << p->name();
        // Both lists are sorted because here only the set counts; the order is checked in
        // veldenZonderOpenen through pipelinesVoor.
        namen.sort();
        QStringList verwacht = pipelines;
        verwacht.sort();
        QCOMPARE(namen, verwacht);
    }

    // The pipelines list their fields while the tables are closed, and
    // never a mail login or password; they are the print's own, with the
    // calculated and lookup fields the print's layouts use.
    void veldenZonderOpenen()
    {
        const QString pad = kopie(QStringLiteral("velden.mdb"));
        Gegevensmodules modules;
        // Only the database is opened; the tables stay closed, which is what this test is about.
        modules.standJet().DAODatabaseHelvora->open(pad);
        for (const RapportSoort &s : rapportSoorten()) {
            const auto gegevens = MaakRapportgegevens(s.naam);
            QVERIFY2(gegevens, qPrintable(s.naam));
            // pipelinesVoor gives them in the kind's own order, which the loop below checks by
            // index.
            const auto pipelines = TTbsSysteemRapport::pipelinesVoor(s, *gegevens);
            QCOMPARE(pipelines.size(), size_t(s.pipelines.size()));
            for (int i = 0; i < s.pipelines.size(); ++i)
                QCOMPARE(pipelines[std::size_t(i)]->name(), s.pipelines[i]);
            for (report::Pipeline *p : pipelines) {
                QVERIFY2(!p->fields().isEmpty(), qPrintable(p->name()));
                // Case-insensitive, so names such as SMTPPassword or SMTPUsername are caught too.
                for (const QString &veld : p->fields())
                    QVERIFY2(!veld.contains(QStringLiteral("password"), Qt::CaseInsensitive)
                                 && !veld.contains(QStringLiteral("username"), Qt::CaseInsensitive)
                                 && !veld.contains(QStringLiteral("wachtwoord"), Qt::CaseInsensitive),
                             qPrintable(p->name() + u'.' + veld));
            }
        }
        // Fields the print computes are offered.
        const auto velden = [](const QString &soort, const char *pipeline) {
            const auto g = MaakRapportgegevens(soort);
            for (const report::Pipeline *p : g->pipelines())
                if (p->name() == QLatin1String(pipeline))
                    return p->fields();
            return QStringList();
        };
        QVERIFY(velden(QStringLiteral("Factuur"), "DBPipelineFactuurregels").contains(QStringLiteral("calcAantal")));
        QVERIFY(velden(QStringLiteral("Factuur"), "DBPipelineFacturen").contains(QStringLiteral("calcBedragHeel")));
        // A sample of the numbered footer fields the invoice print calculates.
        for (const char *veld : {"calcVoetTekst4", "calcVoetBedrag1", "calcVoetBTWBasis5", "calcVoetBTWPercentage1",
                                 "calcVoetBTWBedrag3", "calcVoetTotaal"})
            QVERIFY2(velden(QStringLiteral("Factuur"), "DBPipelineFacturen").contains(QString::fromLatin1(veld)), veld);
        QVERIFY(velden(QStringLiteral("Factuur"), "DBPipelineDebiteur").contains(QStringLiteral("calcNaam")));
        QVERIFY(velden(QStringLiteral("Factuur"), "DBPipelineDebiteur").contains(QStringLiteral("calcAdresF12")));
        QVERIFY(velden(QStringLiteral("Orderbevestiging"), "DBPipelineOrderregels").contains(QStringLiteral("calcRegeltotaal")));
        QVERIFY(velden(QStringLiteral("Etiket debiteur"), "DBPipelineDebiteuren").contains(QStringLiteral("Naam")));
        QVERIFY(velden(QStringLiteral("Etiket pakbonregel"), "DBPipelinePakbonetiketregels").contains(QStringLiteral("Artikelnaam")));
    }

    void tabblad()
    {
        const QString pad = kopie(QStringLiteral("tabblad.mdb"));
        const QString eigen = m_map.filePath(QStringLiteral("Mijn factuur.rtm"));
        {
            db::Database database;
            database.open(pad);
            // Points the invoicing control record at a layout with a name of its own; the tab's
            // edit must show it.
            database.execute(QStringLiteral("UPDATE FactuurControlebestand SET Factuurlayout = :l"),
                             {{QStringLiteral("l"), eigen}});
        }
        // Saved so that the file named in the control record exists.
        QVERIFY(report::LayoutFile::save(TTbsSysteemRapport::nieuweLayout(rapportSoorten()[0]), eigen));
        auto s = openTab(pad);
        QVERIFY(s);
        TTbsSysteemRapport *tab = s->tab;
        QCOMPARE(tab->GroupBoxAlgemeen->title(), QStringLiteral("Directory en naam rapport"));
        QCOMPARE(tab->RadioGroupOverzicht->title(), QStringLiteral("Soort rapport"));
        QCOMPARE(tab->RadioSoorten.size(), size_t(5));
        QVERIFY(tab->RadioSoorten[0]->isChecked());
        QCOMPARE(tab->ButtonStart->text(), QStringLiteral("&Start bewerken"));
        // isDefault: Enter in the tab presses this button.
        QVERIFY(tab->ButtonStart->isDefault());
        // The invoice layout of the invoicing control record.
        QCOMPARE(tab->RzButtonEditLayout->text(), eigen);

        // The edit button proposes the edit's file, or the kind's default
        // layout when it is empty; a chosen file that exists is taken,
        // another is not.
        Bestandsdialogen dialogen;
        // Kind 2 is Pakbon; the edit is emptied so that the dialog proposes that kind's default
        // layout.
        kies(tab->RadioSoorten[2]);
        tab->RzButtonEditLayout->clear();
        const QString pakbon = m_map.filePath(QStringLiteral("Pakbon kopie.rtm"));
        QVERIFY(report::LayoutFile::save(TTbsSysteemRapport::nieuweLayout(rapportSoorten()[2]), pakbon));
        // A file that does not exist is not taken, so the edit stays empty.
        dialogen.answerNextFile(m_map.filePath(QStringLiteral("weg.rtm")));
        tab->RzButtonEditLayout->clickButton(0);
        QCOMPARE(tab->RzButtonEditLayout->text(), QString());
        dialogen.answerNextFile(pakbon);
        tab->RzButtonEditLayout->clickButton(0);
        QCOMPARE(tab->RzButtonEditLayout->text(), pakbon);
        QCOMPARE(dialogen.dialogsShown(),
                 (QStringList{"Selecteer een pakbonlayout", "Selecteer een pakbonlayout"}));
        // Both proposals were the default Pakbon layout in the program folder, since the edit was
        // empty both times.
        QCOMPARE(dialogen.voorgesteld, (QStringList{programmamap() + QStringLiteral("Pakbon.rtm"),
                                                    programmamap() + QStringLiteral("Pakbon.rtm")}));
        // An empty answer acts as cancel: the proposal is now the edit's own file, and the text
        // stays.
        dialogen.answerNextFile({});
        tab->RzButtonEditLayout->clickButton(0);
        QCOMPARE(dialogen.voorgesteld.back(), pakbon);
        QCOMPARE(tab->RzButtonEditLayout->text(), pakbon);
    }

    // Which layout "&Start bewerken" opens, and what the designer sees.
    void startBewerken_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<QString>("edit");          // "" or a file name in the program folder
        QTest::addColumn<QString>("inhoud");        // of that file: "", "goed" or "kapot"
        QTest::addColumn<QString>("standaard");     // of the kind's default layout: "", "goed" or "kapot"
        QTest::addColumn<QString>("geopend");       // file the designer has open; "" none
        QTest::addColumn<QString>("melding");       // file named in the message; "" none

        QTest::newRow("leeg: de standaard factuurlayout")
            << 0 << "" << "" << "goed" << "Factuur.rtm" << "";
        QTest::newRow("leeg, geen standaard: een nieuwe layout")
            << 0 << "" << "" << "" << "Factuur.rtm" << "";
        QTest::newRow("bestaat niet: standaard van de soort, zonder melding")
            << 3 << "Weg.rtm" << "" << "goed" << "Etiket debiteur.rtm" << "";
        QTest::newRow("eigen layout") << 2 << "Eigen.rtm" << "goed" << "kapot" << "Eigen.rtm" << "";
        QTest::newRow("eigen layout beschadigd") << 1 << "Eigen.rtm" << "kapot" << "goed" << "" << "Eigen.rtm";
        QTest::newRow("standaard beschadigd") << 4 << "" << "" << "kapot" << "" << "Etiket pakbonregel.rtm";
    }

    void startBewerken()
    {
        QFETCH(int, soort);
        QFETCH(QString, edit);
        QFETCH(QString, inhoud);
        QFETCH(QString, standaard);
        QFETCH(QString, geopend);
        QFETCH(QString, melding);
        const RapportSoort &s = rapportSoorten()[size_t(soort)];
        // "goed" writes a fresh layout of the kind named after its file, so the designer's layout
        // name shows which file it opened. "kapot" writes JSON cut off after "bands"; any other
        // value leaves no file.
        const auto schrijf = [this](const QString &naam, const QString &wat, const RapportSoort &soort) {
            const QString pad = m_map.filePath(naam);
            QFile::remove(pad);
            if (wat == u"goed") {
                report::ReportLayout l = TTbsSysteemRapport::nieuweLayout(soort);
                l.name = naam;
                QVERIFY(report::LayoutFile::save(l, pad));
            } else if (wat == u"kapot") {
                QFile f(pad);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("{\"format\": \"orvanta-rapport\", \"version\": 1, \"report\": {\"bands\": ");
            }
        };
        if (!edit.isEmpty())
            schrijf(edit, inhoud, s);
        schrijf(s.standaardLayout, standaard, s);
        const QString pad = kopie(QStringLiteral("start.mdb"));
        auto scherm = openTab(pad);
        QVERIFY(scherm);
        TTbsSysteemRapport *tab = scherm->tab;
        kies(tab->RadioSoorten[size_t(soort)]);
        // Full path in the program folder, or empty for the rows that rely on the default.
        tab->RzButtonEditLayout->setText(edit.isEmpty() ? QString() : m_map.filePath(edit));

        ui::ScriptedDialogs dialogen;
        Ontwerper ontwerper;
        // Takes the snapshot, then saves and accepts, so that a new layout ends up on disk under
        // the default name.
        dialogen.answerNext([&](QDialog &d) {
            auto &designer = static_cast<report::LayoutDesigner &>(d);
            ontwerper = bekijk(designer);
            // Saved, so that a new layout is written under its name.
            designer.save();
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(tab->ButtonStart, Qt::LeftButton);

        // A layout that cannot be read: the message gives the full path, the designer is not
        // shown, and the text reaches the log book.
        if (!melding.isEmpty()) {
            const QString tekst = QStringLiteral("Layout ") + m_map.filePath(melding) + QStringLiteral(" kon niet geopend worden");
            QCOMPARE(dialogen.messageTexts(), QStringList{tekst});
            QVERIFY(!ontwerper.getoond);
            // The log book holds the text in pieces of 80 characters.
            QVERIFY(test::logTeksten(pad).join(QString()).contains(tekst));
            return;
        }
        QVERIFY(dialogen.messageTexts().isEmpty());
        QVERIFY(ontwerper.getoond);
        QCOMPARE(dialogen.dialogsShown(), QStringList{QStringLiteral("ppDesignerLayout")});
        QCOMPARE(ontwerper.titel, QStringLiteral("Bewerken layout rapport"));
        QCOMPARE(ontwerper.bestand, m_map.filePath(geopend));
        QCOMPARE(ontwerper.pipelines, s.pipelines);
        // The combo offers an empty entry plus the kind's pipelines; both sides are sorted because
        // the combo's order is not checked.
        QStringList keuze = QStringList{QString()} + s.pipelines;
        keuze.sort();
        ontwerper.keuze.sort();
        QCOMPARE(ontwerper.keuze, keuze);
        QVERIFY(!ontwerper.velden.contains(QStringLiteral("SMTPUsername")));
        QVERIFY(!ontwerper.velden.contains(QStringLiteral("SMTPPassword")));
        // A field of the invoicing control record, which each kind's tree holds through the shared
        // pipelines.
        QVERIFY(ontwerper.velden.contains(QStringLiteral("Factuurlayout")));
        if (standaard.isEmpty() && edit.isEmpty()) {
            // A new layout of the kind, written under the default name.
            QCOMPARE(ontwerper.layout.pipeline, s.hoofdPipeline);
            // The bottom margin of a new layout is 16.0.
            QCOMPARE(ontwerper.layout.page.marginBottom, 16.0);
            QVERIFY(report::LayoutFile::load(m_map.filePath(geopend)).has_value());
        } else {
            // Otherwise the layout name is the file name that schrijf gave it, so the right file
            // was opened.
            QCOMPARE(ontwerper.layout.name, geopend);
        }
    }

    // The designer offers each kind exactly the fields the pipelines of that
    // kind's print have: stored, calculated and lookup.
    void veldenAlsDePrint()
    {
        const QString pad = kopie(QStringLiteral("print.mdb"));
        Gegevensmodules modules;
        TStandJet &jet = modules.standJet();
        TStandFac &fac = modules.standFac();
        jet.DAODatabaseHelvora->open(pad);
        // Tables are opened before the print objects are made, and closed again at the end of the
        // test.
        jet.Cursors().ActiveerTabellen(true);
        TTbsPrintenFacturen facturen(jet, fac, *DataPrintenFacturen(), programmamap());
        TTbsPrintenOrderbevestigingen orders(jet, fac, *DataPrintenFacturen(), programmamap());
        TTbsPrintenPakbonnen pakbonnen(jet, fac, *DataPrintenPakbonnen(), programmamap());
        TDataPrintenPakbonregels regels(jet, fac);
        TFrmPrtPakEtiket etiketten(regels, programmamap());
        report::Report debiteurEtiket;
        // The debtor label has no print object of its own here: a bare report coupled to the
        // debtor print data.
        DataPrintenDebiteuren()->koppel(debiteurEtiket);
        const std::pair<QString, report::Report *> prints[] = {
            {QStringLiteral("Factuur"), &facturen.ppReportFactuur()},
            {QStringLiteral("Orderbevestiging"), &orders.ppReportOrderbevestiging()},
            {QStringLiteral("Pakbon"), &pakbonnen.ppReportPakbon()},
            {QStringLiteral("Etiket debiteur"), &debiteurEtiket},
            {QStringLiteral("Etiket pakbonregel"), &etiketten.ppReportEtiket()}};
        for (const auto &[soort, print] : prints) {
            const auto gegevens = MaakRapportgegevens(soort);
            QVERIFY2(gegevens, qPrintable(soort));
            for (const report::Pipeline *p : gegevens->pipelines()) {
                // The print's pipeline is looked up by the same name; QCOMPARE on the field lists
                // also checks their order.
                const report::Pipeline *vanPrint = print->engine().pipeline(p->name());
                QVERIFY2(vanPrint, qPrintable(soort + u' ' + p->name()));
                QCOMPARE(p->fields(), vanPrint->fields());
            }
        }
        jet.Cursors().ActiveerTabellen(false);
    }

    // Each kind's data opens on its first document, one only, with the
    // details of that document (the debtor of the invoice, the lines of the
    // slip) as its print gives them.
    void eersteDocument()
    {
        const QString pad = kopie(QStringLiteral("eerste.mdb"));
        Gegevensmodules modules;
        modules.standJet().DAODatabaseHelvora->open(pad);
        modules.standJet().Cursors().ActiveerTabellen(true);
        db::Database &db = *modules.standJet().DAODatabaseHelvora;
        const auto pijp = [](const Rapportgegevens &g, const QString &naam) -> report::Pipeline * {
            for (report::Pipeline *p : g.pipelines())
                if (p->name() == naam)
                    return p;
            return nullptr;
        };
        for (const RapportSoort &s : rapportSoorten()) {
            const auto g = MaakRapportgegevens(s.naam);
            // openEerste must succeed for every kind.
            QVERIFY2(g && g->openEerste(), qPrintable(s.naam));
            report::Pipeline *hoofd = pijp(*g, s.hoofdPipeline);
            QVERIFY(hoofd);
            hoofd->first();
            QVERIFY2(!hoofd->eof(), qPrintable(s.naam));
            // Called once the main pipeline is on its first row, before its details are read.
            g->voorDetail();
            if (s.naam == u"Factuur") {
                const QVariant factuur = hoofd->value(QStringLiteral("Factuur"));
                // The first invoice is the one with the lowest number.
                QCOMPARE(factuur, db.scalar(QStringLiteral("SELECT MIN(Factuur) FROM FactuurFacturen")));
                // The debtor pipeline holds the debtor of that invoice, not just any debtor.
                QCOMPARE(pijp(*g, QStringLiteral("DBPipelineDebiteur"))->value(QStringLiteral("Nummer")).toLongLong(),
                         db.scalar(QStringLiteral("SELECT Debiteurennummer FROM FactuurFacturen WHERE Factuur = :f"),
                                   {{QStringLiteral("f"), factuur}}).toLongLong());
            }
            // One document (one debtor); a slip may have several labels.
            hoofd->next();
            if (s.naam != u"Etiket pakbonregel")
                QVERIFY2(hoofd->eof(), qPrintable(s.naam));
        }
        modules.standJet().Cursors().ActiveerTabellen(false);
    }

    // A calculated field of the invoice's debtor dragged onto a new invoice
    // layout: the preview shows the first invoice with its own debtor, and
    // the saved layout prints every invoice with its debtor through the
    // invoice print.
    void berekendVeldDoorDePrint()
    {
        const QString pad = kopie(QStringLiteral("berekend.mdb"));
        QString eersteNaam, andereNaam;
        {
            db::Database database;
            database.open(pad);
            // Trimmed debtor name of the invoice with the lowest (ASC) or highest (DESC) number.
            const auto naam = [&database](const char *volgorde) {
                return database.scalar(QStringLiteral(
                    "SELECT TRIM(D.Naam) FROM FactuurFacturen F JOIN Debiteuren D ON D.Nummer = F.Debiteurennummer "
                    "ORDER BY F.Factuur %1 LIMIT 1").arg(QLatin1String(volgorde))).toString();
            };
            eersteNaam = naam("ASC");
            andereNaam = naam("DESC");
        }
        // The names must differ, or the preview could not show which invoice it printed.
        QVERIFY(!eersteNaam.isEmpty() && eersteNaam != andereNaam);
        auto scherm = openTab(pad);
        QVERIFY(scherm);
        TTbsSysteemRapport *tab = scherm->tab;
        // With the edit empty and kind 0 checked by default, Start opens the default Factuur.rtm.
        tab->RzButtonEditLayout->clear();
        const QString voorbeeldPdf = m_map.filePath(QStringLiteral("berekend-voorbeeld.pdf"));
        // The preview is not shown; it exports straight to PDF.
        report::Report::setPreviewRunner([&](report::PreviewDialog &voorbeeld) {
            voorbeeld.setExportHandler(
                [&](const report::RenderedDocument &doc) { return report::writePdf(doc, voorbeeldPdf); });
            voorbeeld.exportPdf();
        });
        ui::ScriptedDialogs dialogen;
        dialogen.answerNext([&](QDialog &d) {
            auto &designer = static_cast<report::LayoutDesigner &>(d);
            designer.show();
            report::DesignCanvas *canvas = designer.canvas();
            // 41 px right of and 1 px below the detail band's top left corner, in global
            // coordinates as dropFieldAt takes them.
            const QPoint plek = canvas->mapToGlobal(canvas->bandRect({report::BandType::Detail}).topLeft() + QPoint(41, 1));
            // When the drop fails, nothing is previewed or saved, and the PDF checks below fail.
            if (!designer.dropFieldAt(plek, QStringLiteral("DBPipelineDebiteur"), QStringLiteral("calcNaam")))
                return int(QDialog::Rejected);
            // The preview goes through the runner to voorbeeldPdf; save writes Factuur.rtm in the
            // program folder.
            designer.preview();
            designer.save();
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(tab->ButtonStart, Qt::LeftButton);
        QVERIFY(dialogen.messageTexts().isEmpty());
        const QString voorbeeld = report::test::pdfText(voorbeeldPdf);
        QVERIFY2(voorbeeld.contains(eersteNaam), qPrintable(voorbeeld));
        // The preview holds the first invoice only.
        QVERIFY2(!voorbeeld.contains(andereNaam), qPrintable(voorbeeld));

        // Printed through the invoice print with that layout.
        const QString printPdf = m_map.filePath(QStringLiteral("berekend-print.pdf"));
        report::Report::setPreviewRunner([&](report::PreviewDialog &d) {
            d.setExportHandler([&](const report::RenderedDocument &doc) { return report::writePdf(doc, printPdf); });
            d.exportPdf();
        });
        TTbsPrintenFacturen print(scherm->modules.standJet(), scherm->modules.standFac(), *DataPrintenFacturen(),
                                  programmamap());
        print.DebTm = 999999;
        print.FacTm = 99999999;
        print.FactuurUitgesteld = true;
        // The layout the designer has just saved.
        print.Layoutbestand = programmamap() + QStringLiteral("Factuur.rtm");
        QVERIFY(print.PrintFacturen());
        const QString tekst = report::test::pdfText(printPdf);
        // The print of all invoices shows the debtor of the first and of the last.
        QVERIFY2(tekst.contains(eersteNaam) && tekst.contains(andereNaam), qPrintable(tekst));
    }

    // A field dragged onto the invoice layout: the preview shows the first
    // invoice as its print would, and the saved layout prints them all.
    void veldInVoorbeeld()
    {
        const QString pad = kopie(QStringLiteral("voorbeeld.mdb"));
        QStringList nummers;
        {
            db::Database database;
            database.open(pad);
            // Each number is read with OFFSET in ascending order, so nummers.front() is the
            // lowest.
            const int aantal = database.scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurFacturen")).toInt();
            QVERIFY(aantal > 0);
            for (int i = 0; i < aantal; ++i)
                nummers << database
                               .scalar(QStringLiteral("SELECT Factuur FROM FactuurFacturen ORDER BY Factuur LIMIT 1 OFFSET :i"),
                                       {{QStringLiteral("i"), i}})
                               .toString();
        }
        auto scherm = openTab(pad);
        QVERIFY(scherm);
        TTbsSysteemRapport *tab = scherm->tab;
        tab->RzButtonEditLayout->clear();

        const QString voorbeeldPdf = m_map.filePath(QStringLiteral("voorbeeld.pdf"));
        report::Report::setPreviewRunner([&](report::PreviewDialog &voorbeeld) {
            voorbeeld.setExportHandler(
                [&](const report::RenderedDocument &doc) { return report::writePdf(doc, voorbeeldPdf); });
            voorbeeld.show();
            QTest::mouseClick(voorbeeld.findChild<QPushButton *>(QStringLiteral("ButtonPdf")), Qt::LeftButton);
            voorbeeld.close();
        });
        ui::ScriptedDialogs dialogen;
        dialogen.answerNext([&](QDialog &d) {
            auto &designer = static_cast<report::LayoutDesigner &>(d);
            designer.show();
            QTreeWidget *boom = designer.dataTree();
            QTreeWidgetItem *veld = nullptr;
            // Expanded so that the Factuur item has a visible rect to press on.
            for (int i = 0; i < boom->topLevelItemCount(); ++i)
                if (boom->topLevelItem(i)->text(0) == u"DBPipelineFacturen") {
                    boom->expandItem(boom->topLevelItem(i));
                    for (int j = 0; j < boom->topLevelItem(i)->childCount(); ++j)
                        if (boom->topLevelItem(i)->child(j)->text(0) == u"Factuur")
                            veld = boom->topLevelItem(i)->child(j);
                }
            if (!veld)
                return int(QDialog::Rejected);
            report::DesignCanvas *canvas = designer.canvas();
            const QPoint van = boom->visualItemRect(veld).center();
            const QPoint naar = canvas->bandRect({report::BandType::Detail}).topLeft() + QPoint(41, 1);
            // A real drag: press on the item, move 15 px so the press turns into a drag, then move
            // onto the canvas and release there.
            QTest::mousePress(boom->viewport(), Qt::LeftButton, {}, van);
            QTest::mouseMove(boom->viewport(), van + QPoint(15, 0));
            QTest::mouseMove(canvas, naar);
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, naar);
            designer.preview();
            designer.save();
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(tab->ButtonStart, Qt::LeftButton);
        QVERIFY(dialogen.messageTexts().isEmpty());
        const QString tekst = report::test::pdfText(voorbeeldPdf);
        // The preview holds only the first invoice's number.
        QVERIFY2(tekst.contains(nummers.front()), qPrintable(tekst));
        for (const QString &n : nummers.mid(1))
            QVERIFY2(!tekst.contains(n), qPrintable(n));

        const auto layout = report::LayoutFile::load(programmamap() + QStringLiteral("Factuur.rtm"));
        QVERIFY(layout.has_value());
        // Exactly one item was dropped into the detail band.
        QCOMPARE(layout->detail.items.size(), size_t(1));
        QCOMPARE(layout->detail.items.front().field, QStringLiteral("Factuur"));
        // The drop 41 px right of the band's left edge is stored as x 10.0 in the layout's own
        // units.
        QCOMPARE(layout->detail.items.front().x, 10.0);
    }
};

QTEST_MAIN(TestTbsSysteemRapport)
#include "test_tbssysteemrapport.moc"
