// The layout designer driven as a user drives it: a field dragged from the
// data tree onto the detail band, moved and resized with the mouse, its
// format typed into the property panel, undone and redone with the keys,
// saved with Ctrl+S; the saved file loads back equal and prints the field
// where it was put, formatted (checked in the PDF).

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include "ReportTestSupport.h"
#include "platform/report/DesignCanvas.h"
#include "platform/report/DesignerProperties.h"
#include "platform/report/LayoutDesigner.h"
#include "platform/report/LayoutFile.h"
#include "platform/report/Pipeline.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRenderer.h"
#include "platform/widgets/Dialogs.h"

using namespace orv;
using namespace orv::report;

namespace {

// PDF coordinates are in points: 72 / 25.4 ≈ 2.835 points per millimetre.
constexpr double PointsPerMm = 72.0 / 25.4;

// Base layout for several tests: a 20 mm left margin, a 10 mm top margin, a 20 mm page header
// holding one label at 0,0, and an empty detail band 10 mm high. Tests also compare against it
// after edits are undone or reloaded.
ReportLayout startLayout()
{
    ReportLayout l;
    l.name = QStringLiteral("Proef");
    l.pipeline = QStringLiteral("DBPipelineFacturen");
    l.page.marginLeft = 20;
    l.page.marginTop = 10;
    l.pageHeader = test::band(20, {test::label(QStringLiteral("Proefkop"), 0, 0)});
    l.detail.height = 10;
    return l;
}

// Finds a field's item under the top-level item whose text equals the pipeline name. It returns
// nullptr when either the pipeline or the field is absent.
QTreeWidgetItem *fieldItem(QTreeWidget *tree, const QString &pipeline, const QString &field)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        if (top->text(0) != pipeline)
            continue;
        // Expanding the pipeline item gives its children a visible rectangle, which the callers
        // pass to visualItemRect to aim their drags.
        tree->expandItem(top);
        for (int j = 0; j < top->childCount(); ++j)
            if (top->child(j)->text(0) == field)
                return top->child(j);
    }
    return nullptr;
}

// Drags from one widget's point to another's with real mouse events.
void drag(QWidget *from, QPoint start, QWidget *to, QPoint end)
{
    QTest::mousePress(from, Qt::LeftButton, {}, start);
    // The first 12-pixel move inside the source widget goes past the drag start distance, so the
    // drag has begun before the pointer reaches the target.
    QTest::mouseMove(from, start + QPoint(12, 0));
    QTest::mouseMove(to, end);
    QTest::mouseRelease(to, Qt::LeftButton, {}, end);
}

} // namespace

class TestLayoutDesigner : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Shared by every test. Wachtwoord is a field of the pipeline that the data tree must not
    // offer.
    MemoryPipeline m_facturen{QStringLiteral("DBPipelineFacturen"),
                              {QStringLiteral("Factuurnummer"), QStringLiteral("Bedrag"), QStringLiteral("Wachtwoord")}};

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The single row; the amount 1234.5 must later print as "1.234,50".
        m_facturen.addRow({4711, 1234.5, QStringLiteral("geheim")});
    }

    void editSaveAndPrint()
    {
        const QString file = m_dir.filePath(QStringLiteral("Factuur.rtm"));
        // The designer's settings go to this file; after closing, the test reads Designer/Raster
        // back from it.
        const QString ini = m_dir.filePath(QStringLiteral("RBuilder.ini"));
        LayoutDesigner designer;
        designer.setWindowTitle(QStringLiteral("Bewerken layout rapport"));
        designer.setSettingsFile(ini);
        designer.setPipelines({&m_facturen});
        designer.setLayout(startLayout(), file);
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        designer.activateWindow();
        // The key shortcuts used later reach the designer only while its window is active.
        QVERIFY(QTest::qWaitForWindowActive(&designer));

        // The tree offers the pipeline's fields, never a password.
        QVERIFY(!fieldItem(designer.dataTree(), m_facturen.name(), QStringLiteral("Wachtwoord")));
        QTreeWidgetItem *bedrag = fieldItem(designer.dataTree(), m_facturen.name(), QStringLiteral("Bedrag"));
        QVERIFY(bedrag);

        // Drag "Bedrag" onto the detail band, 40 mm from the left, 2 mm down.
        DesignCanvas *canvas = designer.canvas();
        // s is pixels per millimetre on the canvas. int() truncates 40 * s and 2 * s, and the
        // extra pixel keeps the drop from falling short, so the component lands at exactly 40 and
        // 2 mm.
        const double s = canvas->scale();
        const Ref detail{BandType::Detail};
        const QRect band = canvas->bandRect(detail);
        QWidget *viewport = designer.dataTree()->viewport();
        drag(viewport, designer.dataTree()->visualItemRect(bedrag).center(), canvas,
             band.topLeft() + QPoint(int(40 * s) + 1, int(2 * s) + 1));
        LayoutEditor &editor = designer.editor();
        // The drop must create exactly one DBText bound to the dragged pipeline and field, and
        // leave it selected.
        QCOMPARE(editor.layout().detail.items.size(), size_t(1));
        Component c = editor.layout().detail.items.front();
        QCOMPARE(c.type, ComponentType::DBText);
        QCOMPARE(c.pipeline, m_facturen.name());
        QCOMPARE(c.field, QStringLiteral("Bedrag"));
        QCOMPARE(c.x, 40.0);
        QCOMPARE(c.y, 2.0);
        const Item item{detail, 0};
        QCOMPARE(canvas->selectedItem(), std::optional<Item>(item));

        // A drop back on the tree makes nothing.
        drag(viewport, designer.dataTree()->visualItemRect(bedrag).center(), viewport,
             QPoint(5, viewport->height() - 5));
        // Dropping on the tree's own viewport must leave the one component alone.
        QCOMPARE(editor.layout().detail.items.size(), size_t(1));

        // Move it 10 mm to the right and 1 mm up; widen it by 5 mm at its handle.
        QPoint centre = canvas->itemRect(item).center();
        // Moving by 10 * s and -1 * s pixels takes the component from 40,2 to 50,1.
        drag(canvas, centre, canvas, centre + QPoint(int(10 * s), int(-1 * s)));
        QCOMPARE(editor.layout().detail.items.front().x, 50.0);
        QCOMPARE(editor.layout().detail.items.front().y, 1.0);
        const QRect r = canvas->itemRect(item);
        // Dragging from 2 pixels inside the bottom-right corner widens the component by 5 mm;
        // width 35 means it was 30 wide, and its height of 5 is unchanged.
        drag(canvas, r.bottomRight() - QPoint(2, 2), canvas, r.bottomRight() - QPoint(2, 2) + QPoint(int(5 * s), 0));
        QCOMPARE(editor.layout().detail.items.front().width, 35.0);
        QCOMPARE(editor.layout().detail.items.front().height, 5.0);

        // Right-aligned, with a money format, typed into the property panel.
        DesignerProperties *panel = designer.properties();
        QVERIFY(panel->EditFormaat->isVisible());
        // The field is clicked, its text selected and replaced, and Return is needed before the
        // format reaches the layout.
        QTest::mouseClick(panel->EditFormaat, Qt::LeftButton);
        panel->EditFormaat->selectAll();
        QTest::keyClicks(panel->EditFormaat, QStringLiteral("##,##0.00"));
        QTest::keyClick(panel->EditFormaat, Qt::Key_Return);
        QCOMPARE(editor.layout().detail.items.front().displayFormat, QStringLiteral("##,##0.00"));
        // The detail band made 2 mm higher by its bar.
        const QPoint bar = canvas->barRect(detail).center();
        // Dragging the band's bar down 2 * s pixels raises the detail height from 10 to 12 mm.
        drag(canvas, bar, canvas, bar + QPoint(0, int(2 * s)));
        QCOMPARE(editor.layout().detail.height, 12.0);

        // Undo takes back the band and the format; redo brings them back.
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.layout().detail.height, 10.0);
        QCOMPARE(editor.layout().detail.items.front().displayFormat, QString());
        // Reselecting the item makes the panel show its current format, which must now be empty;
        // redo brings both changes back in their original order.
        canvas->selectItem(item);
        QCOMPARE(panel->EditFormaat->text(), QString());
        QTest::keyClick(canvas, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(canvas, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor.layout().detail.items.front().displayFormat, QStringLiteral("##,##0.00"));
        QCOMPARE(editor.layout().detail.height, 12.0);
        QCOMPARE(panel->EditFormaat->text(), QStringLiteral("##,##0.00"));
        // Arrow keys move the selected item by the grid.
        QTest::keyClick(canvas, Qt::Key_Down);
        QCOMPARE(editor.layout().detail.items.front().y, 2.0);

        // Ctrl+S saves; the file loads back equal.
        QVERIFY(editor.isModified());
        // Ctrl+S writes to the file given to setLayout and clears the modified flag.
        QTest::keyClick(canvas, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!editor.isModified());
        QString error;
        const auto loaded = LayoutFile::load(file, &error);
        QVERIFY2(loaded.has_value(), qPrintable(error));
        QVERIFY(*loaded == editor.layout());

        // Printed with the saved layout: the amount formatted, where it was put.
        ReportRenderer engine;
        engine.addPipeline(&m_facturen);
        const QString pdf = m_dir.filePath(QStringLiteral("proef.pdf"));
        // Renders the reloaded layout, not the editor's copy, so the printed position and format
        // come from the file.
        QVERIFY2(writePdf(engine, *loaded, pdf, &error), qPrintable(error));
        const auto words = test::pdfWords(pdf, 1);
        const test::PdfWord amount = test::pdfWord(words, QStringLiteral("1.234,50"));
        QVERIFY2(amount.top >= 0, qPrintable(test::pdfText(pdf)));
        // Expected left edge: 20 mm margin + x 50 = 70 mm ≈ 198.4 pt, within 1.5 pt.
        QVERIFY(qAbs(amount.x - (20 + 50) * PointsPerMm) < 1.5);
        // Detail below the page header (10 mm margin + 20 mm header + 2 mm).
        QVERIFY(qAbs(amount.top - (10 + 20 + 2) * PointsPerMm) < 3.0);
        QVERIFY(test::pdfWord(words, QStringLiteral("Proefkop")).top >= 0);

        // Closing the designer writes its settings to the ini file read below.
        designer.close();
        QSettings settings(ini, QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("Designer/Raster")).toDouble(), 1.0);
    }

    // Items made from the toolbar land on the selected band; Ctrl+click
    // selects a second item, and the align button lines it up with the first.
    void toolbarAndAlign()
    {
        LayoutDesigner designer;
        designer.setPipelines({&m_facturen});
        designer.setLayout(startLayout(), m_dir.filePath(QStringLiteral("tweede.rtm")));
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        DesignCanvas *canvas = designer.canvas();
        const Ref header{BandType::PageHeader};
        // Clicking a band's bar selects that band, so the next toolbar item goes into the page
        // header.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->barRect(header).center());
        QCOMPARE(canvas->selectedBand(), header);
        QToolBar *bar = designer.toolBar();
        QTest::mouseClick(bar->widgetForAction(designer.findChild<QAction *>(QStringLiteral("ActionSysteemvariabele"))),
                          Qt::LeftButton);
        LayoutEditor &editor = designer.editor();
        // The header now holds the original label and the new system variable, which is added
        // after it.
        QCOMPARE(editor.layout().pageHeader.items.size(), size_t(2));
        QCOMPARE(editor.layout().pageHeader.items.back().type, ComponentType::SystemVariable);
        const Item label{header, 0};
        const Item variable{header, 1};
        // Placing the variable at 60,10 makes it differ from the label in both x and y, so the
        // align check below can show which coordinate changes.
        QVERIFY(editor.moveComponent(variable, 60, 10));

        QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->itemRect(label).center());
        // Ctrl+click adds the variable to the selection while the label stays selected.
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::ControlModifier, canvas->itemRect(variable).center());
        QCOMPARE(canvas->selectedItems().size(), size_t(2));
        QTest::mouseClick(bar->widgetForAction(designer.findChild<QAction *>(QStringLiteral("ActionLinks"))),
                          Qt::LeftButton);
        // The variable takes the label's x of 0 while its y of 10 stays.
        QCOMPARE(editor.layout().pageHeader.items[1].x, 0.0);
        QCOMPARE(editor.layout().pageHeader.items[1].y, 10.0);

        // Closing with the change unsaved asks; "Ja" saves it.
        ui::ScriptedDialogs dialogs;
        // The scripted Yes answers the save question that reject() raises; the file then equals
        // the editor's layout.
        dialogs.answerNext(int(QMessageBox::Yes));
        designer.reject();
        QCOMPARE(dialogs.dialogsShown(), QStringList{QStringLiteral("VraagOpslaan")});
        const auto saved = LayoutFile::load(m_dir.filePath(QStringLiteral("tweede.rtm")));
        QVERIFY(saved.has_value());
        QVERIFY(*saved == editor.layout());
    }

    // A double click on a sub-report opens its layout in a designer of its
    // own; what is kept there comes back as one step of undo.
    void subReport()
    {
        ReportLayout inner;
        inner.name = QStringLiteral("Regels");
        inner.detail.height = 6;
        ReportLayout outer = startLayout();
        // The outer detail band holds one sub-report component that carries the inner layout.
        outer.detail = test::band(12, {test::subReport(SubReportMode::Child, inner, 0, 1, 100, 8)});
        LayoutDesigner designer;
        designer.setPipelines({&m_facturen});
        designer.setLayout(outer, m_dir.filePath(QStringLiteral("sub.rtm")));
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));

        ui::ScriptedDialogs dialogs;
        QStringList subPipelines;
        // Runs when the sub-report designer is shown. It records the pipelines offered there, adds
        // a label, saves from the toolbar and closes the sub-designer.
        dialogs.answerNext([&](QDialog &d) {
            auto &sub = static_cast<LayoutDesigner &>(d);
            subPipelines = sub.pipelineNames();
            QToolBar *bar = sub.toolBar();
            QTest::mouseClick(bar->widgetForAction(sub.findChild<QAction *>(QStringLiteral("ActionLabel"))),
                              Qt::LeftButton);
            QTest::mouseClick(bar->widgetForAction(sub.findChild<QAction *>(QStringLiteral("ActionOpslaan"))),
                              Qt::LeftButton);
            sub.reject();
            return ui::ScriptedDialogs::KeepResult;
        });
        DesignCanvas *canvas = designer.canvas();
        const QPoint at = canvas->itemRect({{BandType::Detail}, 0}).center();
        QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
        QTest::mouseDClick(canvas, Qt::LeftButton, {}, at);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
        QCOMPARE(dialogs.dialogsShown(), QStringList{QStringLiteral("SubrapportDesigner")});
        // The sub-report designer is given the outer designer's pipelines.
        QCOMPARE(subPipelines, QStringList{m_facturen.name()});

        LayoutEditor &editor = designer.editor();
        // The inner layout is held in the component's report member; saving in the sub-designer
        // stored the one label there.
        const ReportLayout &kept = editor.layout().detail.items.front().report.front();
        QCOMPARE(kept.detail.items.size(), size_t(1));
        QCOMPARE(kept.detail.items.front().text, QStringLiteral("Label"));
        // A single undo restores the outer layout exactly, so the kept edit counts as one undo
        // step.
        QVERIFY(editor.undo());
        QVERIFY(editor.layout() == outer);

        // Closed without keeping anything: the outer layout stays as it is.
        dialogs.answerNext([&](QDialog &d) {
            auto &sub = static_cast<LayoutDesigner &>(d);
            QTest::mouseClick(sub.toolBar()->widgetForAction(sub.findChild<QAction *>(QStringLiteral("ActionLijn"))),
                              Qt::LeftButton);
            // Rejected without saving, the line added in the sub-designer must be dropped.
            return int(QDialog::Rejected);
        });
        canvas->selectItem({{BandType::Detail}, 0});
        // editSubReport acts on the selected item, which is why it is selected first.
        designer.editSubReport();
        QVERIFY(editor.layout() == outer);
        // Clears the modified flag so the designer ends the test with no unsaved change.
        designer.editor().markSaved();
    }

    // A picture is kept inside the layout; a file that is no PNG or JPEG is
    // refused. Another layout is opened after the question to save; a
    // damaged one is told and the layout stays.
    void imageAndOpen()
    {
        const QString picture = m_dir.filePath(QStringLiteral("logo.png"));
        // A real 40 by 20 pixel PNG that must be accepted.
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(picture));
        // Named .png but holding text, so the file is refused for its content, not its name.
        const QString text = m_dir.filePath(QStringLiteral("geen.png"));
        {
            QFile f(text);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("geen afbeelding");
        }
        const QString other = m_dir.filePath(QStringLiteral("ander.rtm"));
        ReportLayout otherLayout = startLayout();
        otherLayout.name = QStringLiteral("Ander");
        QVERIFY(LayoutFile::save(otherLayout, other));
        const QString damaged = m_dir.filePath(QStringLiteral("kapot.rtm"));
        {
            QFile f(damaged);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Truncated JSON without its closing brace, for the damaged-layout case.
            f.write("{\"format\": \"orvanta-rapport\", \"version\": 1");
        }

        LayoutDesigner designer;
        designer.setWindowTitle(QStringLiteral("Bewerken layout rapport"));
        designer.setPipelines({&m_facturen});
        designer.setLayout(startLayout(), m_dir.filePath(QStringLiteral("derde.rtm")));
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        const auto click = [&](const char *action) {
            QTest::mouseClick(designer.toolBar()->widgetForAction(designer.findChild<QAction *>(QString::fromLatin1(action))),
                              Qt::LeftButton);
        };
        ui::ScriptedDialogs dialogs;
        // Supplies the path that the next file dialog returns.
        dialogs.answerNextFile(text);
        click("ActionAfbeelding");
        QCOMPARE(dialogs.messageTexts(), QStringList{text + QStringLiteral(" is geen afbeelding (PNG of JPEG)")});
        QVERIFY(designer.editor().layout().detail.items.empty());
        dialogs.answerNextFile(picture);
        click("ActionAfbeelding");
        QFile file(picture);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Component &image = designer.editor().layout().detail.items.at(0);
        QCOMPARE(image.type, ComponentType::Image);
        // The layout stores the picture's bytes exactly as read from the file, not a path to it.
        QCOMPARE(image.imageData, file.readAll());
        QCOMPARE(image.height, 20.0);

        // Open another layout, not saving the picture.
        dialogs.clear();
        // No to the save question, then the file to open.
        dialogs.answerNext(int(QMessageBox::No));
        dialogs.answerNextFile(other);
        click("ActionOpenen");
        QCOMPARE(dialogs.dialogsShown(), (QStringList{QStringLiteral("VraagOpslaan"), QStringLiteral("Layout openen")}));
        QCOMPARE(designer.fileName(), other);
        QVERIFY(designer.editor().layout() == otherLayout);
        // Opening another layout leaves nothing to undo. Because of the No answer, the first
        // layout's file is never written.
        QVERIFY(!designer.editor().canUndo());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("derde.rtm"))));

        dialogs.answerNextFile(damaged);
        click("ActionOpenen");
        // A layout that cannot be read gives a message; the file name and the layout stay those of
        // the layout opened before.
        QCOMPARE(dialogs.messageTexts(), QStringList{QStringLiteral("Layout ") + damaged + QStringLiteral(" kon niet geopend worden")});
        QCOMPARE(designer.fileName(), other);
        QVERIFY(designer.editor().layout() == otherLayout);
    }

    // A calculation made from the toolbar restarts at the group chosen in the panel.
    void calculationPerGroup()
    {
        ReportLayout l = startLayout();
        Group g;
        g.name = QStringLiteral("Debiteur");
        g.field = QStringLiteral("Factuurnummer");
        l.groups.push_back(g);
        LayoutDesigner designer;
        designer.setPipelines({&m_facturen});
        // An empty file name; markSaved at the end clears the changes made here.
        designer.setLayout(l, {});
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        QTest::mouseClick(designer.toolBar()->widgetForAction(
                              designer.findChild<QAction *>(QStringLiteral("ActionDBBerekening"))),
                          Qt::LeftButton);
        DesignerProperties *panel = designer.properties();
        QVERIFY(panel->ComboHerstart->isVisible());
        // With one group defined the combo holds two entries; Down moves the choice to Debiteur.
        QCOMPARE(panel->ComboHerstart->count(), 2);
        QTest::keyClick(panel->ComboHerstart, Qt::Key_Down);
        // Down in the field combo selects Factuurnummer as the field of the calculation.
        QTest::keyClick(panel->ComboVeld, Qt::Key_Down);
        const Component &calc = designer.editor().layout().detail.items.at(0);
        QCOMPARE(calc.type, ComponentType::DBCalc);
        QCOMPARE(calc.resetGroup, QStringLiteral("Debiteur"));
        QCOMPARE(calc.field, QStringLiteral("Factuurnummer"));
        designer.editor().markSaved();
    }

private:
    using Ref = LayoutEditor::BandRef;
    using Item = LayoutEditor::ItemRef;
};

QTEST_MAIN(TestLayoutDesigner)
#include "test_layout_designer.moc"
