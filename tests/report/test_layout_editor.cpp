// The designer's editing model: every command changes the layout as asked,
// undo restores it exactly and redo repeats it; a command that changes
// nothing adds no step; a layout saved after editing loads back equal.

#include <functional>

#include <QTemporaryDir>
#include <QtTest>

#include "ReportTestSupport.h"
#include "SampleLayouts.h"
#include "platform/report/LayoutEditor.h"
#include "platform/report/LayoutFile.h"

using namespace orv::report;
using Ref = LayoutEditor::BandRef;
using Item = LayoutEditor::ItemRef;

namespace {

ReportLayout start()
{
    ReportLayout l;
    l.name = QStringLiteral("Proef");
    l.pipeline = QStringLiteral("DBPipelineFacturen");
    l.pageHeader = test::band(20, {test::label(QStringLiteral("Factuur"), 0, 0), test::label(QStringLiteral("Datum"), 80, 8)});
    l.detail = test::band(6, {test::dbText({}, QStringLiteral("Factuurnummer"), 0, 0)});
    Group g;
    g.name = QStringLiteral("Debiteur");
    g.field = QStringLiteral("Debiteurnummer");
    g.header = test::band(6, {test::label(QStringLiteral("Kop"), 0, 0)});
    g.footer = test::band(6);
    l.groups.push_back(g);
    return l;
}

// A command on the editor and what it must have made of the start layout.
struct Case {
    // Runs the command on an editor holding start(). A true result means the editor accepted it,
    // and commandAndUndo requires true.
    std::function<bool(LayoutEditor &)> command;
    // Turns a fresh copy of start() into the layout the command is expected to produce, so each
    // row states only its difference.
    std::function<void(ReportLayout &)> expected;
};

} // namespace

// Needed so Case can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Case)

class TestLayoutEditor : public QObject {
    Q_OBJECT
private slots:
    void commandAndUndo_data()
    {
        QTest::addColumn<Case>("c");
        // BandRef built from the band type alone, with no group index; the page header and detail
        // bands belong to no group.
        const Ref header{BandType::PageHeader};
        const Ref detail{BandType::Detail};
        QTest::newRow("add a DB text") << Case{
            [=](LayoutEditor &e) { return e.addComponent(detail, test::dbText({}, QStringLiteral("Totaal"), 50, 10)).valid(); },
            [](ReportLayout &l) {
                l.detail.items.push_back(test::dbText({}, QStringLiteral("Totaal"), 50, 10));
                // The detail band starts 6 high and is expected to grow to 16, so that the DB text
                // placed at y 10 fits inside it.
                l.detail.height = 16; // the band grew to hold it
            }};
        QTest::newRow("add a section sub-report") << Case{
            [=](LayoutEditor &e) {
                Component c;
                c.type = ComponentType::SubReport;
                c.mode = SubReportMode::Section;
                c.width = 100;
                c.height = 5;
                return e.addComponent({BandType::Summary}, c).valid();
            },
            [](ReportLayout &l) {
                Component c;
                c.type = ComponentType::SubReport;
                c.mode = SubReportMode::Section;
                c.width = 100;
                c.height = 5;
                // The editor is expected to give a section sub-report one inner report of its own,
                // so the expected component carries one empty layout.
                c.report.emplace_back();
                l.summary.items.push_back(c);
                // The summary band is expected to take the sub-report's height of 5.
                l.summary.height = 5;
            }};
        // Removing index 0 shifts the "Datum" label down to index 0.
        QTest::newRow("remove") << Case{[=](LayoutEditor &e) { return e.removeComponent({header, 0}); },
                                        [](ReportLayout &l) { l.pageHeader.items.erase(l.pageHeader.items.begin()); }};
        // Fractional coordinates are kept as given.
        QTest::newRow("move") << Case{[=](LayoutEditor &e) { return e.moveComponent({header, 1}, 90.5, 2); },
                                      [](ReportLayout &l) { l.pageHeader.items[1].x = 90.5; l.pageHeader.items[1].y = 2; }};
        // Negative coordinates are expected to be clamped to 0, not refused.
        QTest::newRow("move stops at the band's edge") << Case{
            [=](LayoutEditor &e) { return e.moveComponent({header, 1}, -5, -1); },
            [](ReportLayout &l) { l.pageHeader.items[1].x = 0; l.pageHeader.items[1].y = 0; }};
        // A height of 0.2 is expected to come out as 1, while the width of 55 is kept as asked.
        QTest::newRow("resize") << Case{[=](LayoutEditor &e) { return e.resizeComponent({detail, 0}, 55, 0.2); },
                                        [](ReportLayout &l) { l.detail.items[0].width = 55; l.detail.items[0].height = 1; }};
        QTest::newRow("property change") << Case{
            [=](LayoutEditor &e) {
                // Copies the current component, edits four properties and hands the whole
                // component back; the expected side changes only those four.
                Component c = *e.item({detail, 0});
                c.displayFormat = QStringLiteral("####0");
                c.blankWhenZero = true;
                c.font.bold = true;
                c.alignment = Alignment::Right;
                return e.changeComponent({detail, 0}, c);
            },
            [](ReportLayout &l) {
                Component &c = l.detail.items[0];
                c.displayFormat = QStringLiteral("####0");
                c.blankWhenZero = true;
                c.font.bold = true;
                c.alignment = Alignment::Right;
            }};
        // The first reference is the anchor. "Datum" sits at x 80, so the "Factuur" label moves
        // from x 0 to 80 and the anchor stays put.
        QTest::newRow("align left") << Case{
            [=](LayoutEditor &e) { return e.align({{header, 1}, {header, 0}}, LayoutEditor::Edge::Left); },
            [](ReportLayout &l) { l.pageHeader.items[0].x = 80; }};
        // Only y changes in the expectation, 0 to 8, which matches the anchor's bottom edge when
        // both labels have the same height.
        QTest::newRow("align bottom") << Case{
            [=](LayoutEditor &e) { return e.align({{header, 1}, {header, 0}}, LayoutEditor::Edge::Bottom); },
            [](ReportLayout &l) { l.pageHeader.items[0].y = 8; }};
        QTest::newRow("band height") << Case{[=](LayoutEditor &e) { return e.setBandHeight(header, 35); },
                                             [](ReportLayout &l) { l.pageHeader.height = 35; }};
        // {GroupFooter, 0} names the footer of group 0. That footer starts empty, 6 high, and
        // grows to 7 for a label at y 1.
        QTest::newRow("group footer item") << Case{
            [](LayoutEditor &e) { return e.addComponent({BandType::GroupFooter, 0}, test::label(QStringLiteral("Voet"), 1, 1)).valid(); },
            [](ReportLayout &l) { l.groups[0].footer.items.push_back(test::label(QStringLiteral("Voet"), 1, 1)); l.groups[0].footer.height = 7; }};
        QTest::newRow("add group") << Case{
            [](LayoutEditor &e) {
                Group g;
                g.field = QStringLiteral("Factuurnummer");
                // addGroup returns the new group's index. start() already has one group, so the
                // new one is expected at 1.
                return e.addGroup(g) == 1;
            },
            [](ReportLayout &l) {
                Group g;
                g.field = QStringLiteral("Factuurnummer");
                l.groups.push_back(g);
            }};
        QTest::newRow("remove group") << Case{[](LayoutEditor &e) { return e.removeGroup(0); },
                                              [](ReportLayout &l) { l.groups.clear(); }};
        // The Group passed in has empty header and footer bands, yet the expectation keeps group
        // 0's bands. Only the group's settings are replaced.
        QTest::newRow("change group keeps its bands") << Case{
            [](LayoutEditor &e) {
                Group g;
                g.name = QStringLiteral("Per factuur");
                g.field = QStringLiteral("Factuurnummer");
                g.newPage = true;
                g.keepTogether = true;
                return e.changeGroup(0, g);
            },
            [](ReportLayout &l) {
                l.groups[0].name = QStringLiteral("Per factuur");
                l.groups[0].field = QStringLiteral("Factuurnummer");
                l.groups[0].newPage = true;
                l.groups[0].keepTogether = true;
            }};
        QTest::newRow("page setup") << Case{
            [](LayoutEditor &e) {
                // Starts from the current page setup so that only orientation and left margin
                // differ.
                PageSetup p = e.layout().page;
                p.orientation = Orientation::Landscape;
                p.marginLeft = 25;
                return e.setPage(p);
            },
            [](ReportLayout &l) { l.page.orientation = Orientation::Landscape; l.page.marginLeft = 25; }};
        QTest::newRow("label columns") << Case{[](LayoutEditor &e) { return e.setColumns(3, 63.5, 2.5); },
                                               [](ReportLayout &l) { l.columns = 3; l.columnWidth = 63.5; l.columnSpacing = 2.5; }};
        QTest::newRow("report pipeline") << Case{[](LayoutEditor &e) { return e.setPipeline(QStringLiteral("DBPipelineOrders")); },
                                                 [](ReportLayout &l) { l.pipeline = QStringLiteral("DBPipelineOrders"); }};
    }

    // For every row: run the command once, compare with the expected layout, then undo back to
    // start() and redo forward again.
    void commandAndUndo()
    {
        QFETCH(Case, c);
        LayoutEditor editor;
        editor.setLayout(start());
        // The spy is attached after setLayout, so loading the layout is not counted as a change.
        QSignalSpy changed(&editor, &LayoutEditor::changed);
        QVERIFY(!editor.canUndo());

        QVERIFY(c.command(editor));
        ReportLayout expected = start();
        c.expected(expected);
        // The JSON comparison comes first because its failure prints a readable difference;
        // operator== then checks the whole structure.
        QCOMPARE(LayoutFile::toJson(editor.layout()), LayoutFile::toJson(expected));
        QVERIFY(editor.layout() == expected);
        QVERIFY(editor.isModified());
        // Each accepted command emits changed exactly once.
        QCOMPARE(changed.count(), 1);

        QVERIFY(editor.undo());
        QVERIFY(editor.layout() == start());
        // Undoing back to the loaded state clears the modified flag, so setLayout counts as the
        // saved point.
        QVERIFY(!editor.isModified());
        QVERIFY(!editor.canUndo());
        QVERIFY(editor.redo());
        QVERIFY(editor.layout() == expected);
        // After the one redo there is nothing left to redo.
        QVERIFY(!editor.canRedo());
    }

    // Commands that change nothing, or name what is not there.
    void refusedCommands()
    {
        // Each command here must return false, and none of them may leave an undo step or mark the
        // layout modified.
        LayoutEditor editor;
        editor.setLayout(start());
        const Ref detail{BandType::Detail};
        // The DB text already sits at (0, 0), so moving it there changes nothing.
        QVERIFY(!editor.moveComponent({detail, 0}, 0, 0));          // already there
        QVERIFY(!editor.moveComponent({detail, 5}, 1, 1));          // no such item
        // The band reference itself is invalid: start() has only group 0.
        QVERIFY(!editor.removeComponent({{BandType::GroupHeader, 3}, 0})); // no such group
        QVERIFY(!editor.addComponent({BandType::GroupFooter, 1}, test::label(QStringLiteral("x"), 0, 0)).valid());
        QVERIFY(!editor.removeGroup(1));
        // Aligning needs an anchor plus at least one other item, so a single item is refused.
        QVERIFY(!editor.align({{detail, 0}}, LayoutEditor::Edge::Left));
        QVERIFY(!editor.setColumns(0, 0, 0));
        PageSetup p = editor.layout().page;
        // Margins of 150 and 100 leave no printable width.
        p.marginLeft = 150;
        p.marginRight = 100;
        QVERIFY(!editor.setPage(p));                                 // no printable width left
        QVERIFY(!editor.canUndo());
        QVERIFY(!editor.isModified());
    }

    // Several steps back and forth; a new command drops what could be redone.
    void undoRedoChain()
    {
        // Builds two steps, walks back and forth, then shows that a new command discards the redo
        // history.
        LayoutEditor editor;
        editor.setLayout(start());
        const Item item{{BandType::Detail}, 0};
        QVERIFY(editor.moveComponent(item, 10, 0));
        const ReportLayout afterMove = editor.layout();
        QVERIFY(editor.resizeComponent(item, 60, 6));
        const ReportLayout afterResize = editor.layout();
        QVERIFY(editor.undo());
        QVERIFY(editor.layout() == afterMove);
        QVERIFY(editor.redo());
        QVERIFY(editor.layout() == afterResize);
        QVERIFY(editor.undo());
        QVERIFY(editor.undo());
        QVERIFY(editor.layout() == start());
        QVERIFY(!editor.undo());
        // Redo returns to the state after the move. The following setBandHeight then drops the
        // resize that could still have been redone.
        QVERIFY(editor.redo());
        QVERIFY(editor.setBandHeight({BandType::Detail}, 9));
        QVERIFY(!editor.canRedo());
        // markSaved makes the current step the saved point. Undoing past it makes the layout
        // modified again, even though the loaded state was unmodified earlier.
        editor.markSaved();
        QVERIFY(!editor.isModified());
        QVERIFY(editor.undo());
        QVERIFY(editor.isModified());
    }

    // Group headers are expected outer to inner and group footers inner to outer, around the
    // detail band. Binnen is pushed after Debiteur, so it is the inner group.
    void bandsInDesignOrder()
    {
        LayoutEditor editor;
        ReportLayout l = start();
        Group binnen;
        binnen.name = QStringLiteral("Binnen");
        l.groups.push_back(binnen);
        editor.setLayout(l);
        QStringList names;
        // bands() gives the references in design order, and bandName() gives their Dutch captions.
        for (const Ref &r : editor.bands())
            names << editor.bandName(r);
        QCOMPARE(names, (QStringList{"Titel", "Paginakop", "Groepkop Debiteur", "Groepkop Binnen", "Detail",
                                     "Groepvoet Binnen", "Groepvoet Debiteur", "Samenvatting", "Paginavoet",
                                     "Achtergrond"}));
    }

    // An edited sample invoice layout goes through its file unchanged.
    void savedLayoutLoadsEqual()
    {
        // The directory and the saved file are removed when the test ends.
        QTemporaryDir dir;
        LayoutEditor editor;
        editor.setLayout(test::invoiceLayout());
        QVERIFY(editor.addComponent({BandType::Detail}, test::label(QStringLiteral("Nieuw"), 3, 1)).valid());
        // A column width of 0 is accepted when the column count is 2, unlike the refused
        // setColumns(0, 0, 0).
        QVERIFY(editor.setColumns(2, 0, 4));
        Group g;
        g.field = QStringLiteral("Factuurnummer");
        g.newPage = true;
        // Only non-negative is required, because the group count of the sample invoice layout is
        // not fixed here.
        QVERIFY(editor.addGroup(g) >= 0);
        const QString file = dir.filePath(QStringLiteral("Factuur.rtm"));
        QString error;
        QVERIFY2(LayoutFile::save(editor.layout(), file, &error), qPrintable(error));
        const auto loaded = LayoutFile::load(file, &error);
        QVERIFY2(loaded.has_value(), qPrintable(error));
        // The loaded layout must equal the edited one, including the new label, the columns and
        // the added group.
        QVERIFY(*loaded == editor.layout());
    }
};

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TestLayoutEditor)
#include "test_layout_editor.moc"
