/*
 * Runs the layout designer dialog: a toolbar above a splitter that holds the pipeline field tree,
 * the drawing canvas in a scroll area and the property panel. Every edit goes through the
 * LayoutEditor member, whose changed signal refreshes the undo and redo actions and the window
 * path, while canvas selection changes are passed on to the property panel. Fields are dragged
 * from the tree by hand, through an event filter that ends in dropFieldAt. Saving writes a layout
 * file; an embedded designer instead only marks its changes as kept, so closing accepts the dialog
 * and editSubReport copies the sub-report layout back as one edit.
 */
#include "platform/report/LayoutDesigner.h"

#include <cmath>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/report/DesignCanvas.h"
#include "platform/report/DesignerProperties.h"
#include "platform/report/LayoutFile.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/widgets/Dialogs.h"

namespace orv::report {

namespace {

// Item data role under which every tree row, pipeline and field alike, carries its pipeline's
// name; addGroup and the field drag read it back, and UserRole + 1 keeps it apart from the display
// text.
constexpr int PipelineRole = Qt::UserRole + 1;
// Filter shared by the open and save-as dialogs; saveAs adds the ".rtm" suffix itself when the
// chosen name has none.
const QString LayoutFilter = QStringLiteral("Layout (*.rtm)");

} // namespace

LayoutDesigner::LayoutDesigner(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LayoutDesigner"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1200, 800);

    // The dialog's only layout, without margins: the toolbar on top and the splitter below it
    // taking all extra height (stretch 1).
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBarDesigner"));
    column->addWidget(m_toolBar);

    auto *splitter = new QSplitter(this);
    m_panes = splitter;
    m_tree = new QTreeWidget(splitter);
    m_tree->setObjectName(QStringLiteral("DataTree"));
    m_tree->setHeaderLabel(QStringLiteral("Gegevens"));
    // Mouse events of a tree widget arrive at its viewport, not at the tree, so the drag filter
    // watches the viewport; the pointer is kept for the filter and the destructor.
    m_treeViewport = m_tree->viewport();
    m_treeViewport->installEventFilter(this);
    m_scroll = new QScrollArea(splitter);
    m_scroll->setObjectName(QStringLiteral("ScrollCanvas"));
    // The canvas and the panel are made without a parent and get one when their scroll area takes
    // them as its widget, so deleting the splitter deletes them too. Both get m_editor, which is
    // already constructed because members are built before the constructor body runs.
    m_canvas = new DesignCanvas(m_editor);
    m_canvas->setObjectName(QStringLiteral("DesignCanvas"));
    // Watched so that a tree drag still ends when its release is delivered to the canvas (see
    // eventFilter).
    m_canvas->installEventFilter(this);
    m_scroll->setWidget(m_canvas);
    // Not resizable: the canvas keeps its own size and the area scrolls it, whereas the property
    // pane below stretches the panel to its width.
    m_scroll->setWidgetResizable(false);
    m_propertyPane = new QScrollArea(splitter);
    m_propertyPane->setWidgetResizable(true);
    m_properties = new DesignerProperties(m_editor);
    // Watched for LayoutRequest, so the pane's minimum width follows the panel (fitPropertyPane).
    m_properties->installEventFilter(this);
    m_propertyPane->setWidget(m_properties);
    splitter->addWidget(m_tree);
    splitter->addWidget(m_scroll);
    splitter->addWidget(m_propertyPane);
    // Extra width goes only to the drawing area; the tree and the panel start at 220 and 280.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 700, 280});
    column->addWidget(splitter, 1);

    // Actions appear in the toolbar in the order they are added here; their object names are how
    // setEmbedded finds Open and Save as again.
    QAction *open = addAction("ActionOpenen", QStringLiteral("Openen"), QKeySequence::Open);
    connect(open, &QAction::triggered, this, [this] { openLayout(); });
    QAction *save = addAction("ActionOpslaan", QStringLiteral("Opslaan"), QKeySequence::Save);
    connect(save, &QAction::triggered, this, [this] { this->save(); });
    QAction *saveAs = addAction("ActionOpslaanAls", QStringLiteral("Opslaan als..."));
    connect(saveAs, &QAction::triggered, this, [this] { this->saveAs(); });
    QAction *preview = addAction("ActionVoorbeeld", QStringLiteral("Voorbeeld"), QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(preview, &QAction::triggered, this, [this] { this->preview(); });
    m_toolBar->addSeparator();
    // Undo and redo call the editor directly; their enabled state follows the editor's changed
    // signal through updateActions.
    m_undo = addAction("ActionOngedaan", QStringLiteral("Ongedaan maken"), QKeySequence::Undo);
    connect(m_undo, &QAction::triggered, &m_editor, &LayoutEditor::undo);
    m_redo = addAction("ActionOpnieuw", QStringLiteral("Opnieuw"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    connect(m_redo, &QAction::triggered, &m_editor, &LayoutEditor::redo);
    m_toolBar->addSeparator();
    // One toolbar action per plain component type; each lambda below captures its own type by
    // value.
    const struct {
        const char *name;
        const char *text;
        ComponentType type;
    } kinds[] = {{"ActionLabel", "Label", ComponentType::Label},
                 {"ActionDBTekst", "DB-tekst", ComponentType::DBText},
                 {"ActionDBBerekening", "DB-berekening", ComponentType::DBCalc},
                 {"ActionSysteemvariabele", "Systeemvariabele", ComponentType::SystemVariable},
                 {"ActionMemo", "Memo", ComponentType::Memo},
                 {"ActionLijn", "Lijn", ComponentType::Line},
                 {"ActionVorm", "Vorm", ComponentType::Shape},
                 {"ActionSubrapport", "Subrapport", ComponentType::SubReport}};
    // Added before the table, so the picture action stands first in this toolbar section; it asks
    // for a file instead of adding a plain component.
    connect(addAction("ActionAfbeelding", QStringLiteral("Afbeelding")), &QAction::triggered, this,
            [this] { addImage(); });
    for (const auto &k : kinds) {
        const ComponentType type = k.type;
        connect(addAction(k.name, QString::fromUtf8(k.text)), &QAction::triggered, this,
                [this, type] { addComponent(type); });
    }
    connect(addAction("ActionSubrapportBewerken", QStringLiteral("Subrapport bewerken")), &QAction::triggered, this,
            [this] { editSubReport(); });
    m_toolBar->addSeparator();
    QAction *remove = addAction("ActionVerwijderen", QStringLiteral("Verwijderen"));
    // Without a selected item on the canvas the action does nothing.
    connect(remove, &QAction::triggered, this, [this] {
        if (const auto &item = m_canvas->selectedItem())
            m_editor.removeComponent(*item);
    });
    connect(addAction("ActionGroepToevoegen", QStringLiteral("Groep toevoegen")), &QAction::triggered, this,
            [this] { addGroup(); });
    connect(addAction("ActionGroepVerwijderen", QStringLiteral("Groep verwijderen")), &QAction::triggered, this,
            [this] { removeGroup(); });
    m_toolBar->addSeparator();
    connect(addAction("ActionLinks", QStringLiteral("Links uitlijnen")), &QAction::triggered, this,
            [this] { alignItems(LayoutEditor::Edge::Left); });
    connect(addAction("ActionBoven", QStringLiteral("Boven uitlijnen")), &QAction::triggered, this,
            [this] { alignItems(LayoutEditor::Edge::Top); });
    connect(addAction("ActionRechts", QStringLiteral("Rechts uitlijnen")), &QAction::triggered, this,
            [this] { alignItems(LayoutEditor::Edge::Right); });
    connect(addAction("ActionOnder", QStringLiteral("Onder uitlijnen")), &QAction::triggered, this,
            [this] { alignItems(LayoutEditor::Edge::Bottom); });

    // The panel shows what the canvas selects: the item, if any, and the band.
    connect(m_canvas, &DesignCanvas::selectionChanged, this,
            [this] { m_properties->showSelection(m_canvas->selectedItem(), m_canvas->selectedBand()); });
    // Activating an item opens the sub-report designer; editSubReport returns at once for anything
    // that is not a sub-report with a layout.
    connect(m_canvas, &DesignCanvas::itemActivated, this, [this] { editSubReport(); });
    connect(&m_editor, &LayoutEditor::changed, this, [this] { updateActions(); });
    // Sets the undo and redo state and the window path before the editor has sent any changed
    // signal.
    updateActions();
}

LayoutDesigner::~LayoutDesigner()
{
    // The panes work on the editor: they go while it is still there, and
    // without the drag of fields or the panel's width watching them.
    m_treeViewport->removeEventFilter(this);
    m_canvas->removeEventFilter(this);
    m_properties->removeEventFilter(this);
    // The splitter owns the tree, the canvas and the panel, so this one delete removes all three
    // here, before members such as m_editor are destroyed; QDialog's own destructor, which deletes
    // children, runs only after the members are gone.
    delete m_panes;
}

// Makes a toolbar action with a Latin-1 object name; a shortcut is set only for a non-empty key,
// and it works only while this designer's window is active.
QAction *LayoutDesigner::addAction(const char *name, const QString &text, const QKeySequence &key)
{
    QAction *a = m_toolBar->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    return a;
}

// Rebuilds the tree: one top row per pipeline with a child row per field, all tagged with the
// pipeline name under PipelineRole; only child rows count as fields for groups and drags. The same
// names go to the panel keyed by pipeline name, so a repeated name leaves the later pipeline's
// fields there.
void LayoutDesigner::setPipelines(std::vector<Pipeline *> pipelines)
{
    m_pipelines = std::move(pipelines);
    m_tree->clear();
    std::map<QString, QStringList> fields;
    for (Pipeline *p : m_pipelines) {
        auto *top = new QTreeWidgetItem(m_tree, {p->name()});
        top->setData(0, PipelineRole, p->name());
        const QStringList names = p->fields();
        for (const QString &f : names) {
            auto *child = new QTreeWidgetItem(top, {f});
            child->setData(0, PipelineRole, p->name());
        }
        fields[p->name()] = names;
    }
    // The pipelines' names show whole.
    const QAbstractItemView *view = m_tree;
    // sizeHintForColumn is public only on QAbstractItemView, hence the call through that type; it
    // can return -1, which max turns into 0, and room for two frames and a vertical scroll bar is
    // added.
    m_tree->setMinimumWidth(std::max(0, view->sizeHintForColumn(0)) + 2 * m_tree->frameWidth()
                            + m_tree->verticalScrollBar()->sizeHint().width());
    m_properties->setPipelines(std::move(fields));
}

// Names in the order setPipelines received the pipelines.
QStringList LayoutDesigner::pipelineNames() const
{
    QStringList names;
    for (const Pipeline *p : m_pipelines)
        names << p->name();
    return names;
}

// The file name is set first because the editor's setLayout emits changed, and updateActions then
// shows the new name. The editor also starts a fresh history and saved state; selecting Detail
// gives new items a band that every layout resolves.
void LayoutDesigner::setLayout(ReportLayout layout, const QString &fileName)
{
    m_fileName = fileName;
    m_editor.setLayout(std::move(layout));
    m_canvas->selectBand({BandType::Detail});
}

// Missing keys give a grid of 1.0 and a scale of 4.0; the window geometry is restored only when
// one was stored, so a first run keeps the size set in the constructor.
void LayoutDesigner::setSettingsFile(const QString &fileName)
{
    m_settingsFile = fileName;
    QSettings s(m_settingsFile, QSettings::IniFormat);
    m_canvas->setGrid(s.value(QStringLiteral("Designer/Raster"), 1.0).toDouble());
    m_canvas->setScale(s.value(QStringLiteral("Designer/Schaal"), 4.0).toDouble());
    const QByteArray geometry = s.value(QStringLiteral("Designer/Venster")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

void LayoutDesigner::saveSettings() const
{
    // Without a settings file nothing is written; setSettingsFile reads these keys back.
    if (m_settingsFile.isEmpty())
        return;
    QSettings s(m_settingsFile, QSettings::IniFormat);
    s.setValue(QStringLiteral("Designer/Raster"), m_canvas->grid());
    s.setValue(QStringLiteral("Designer/Schaal"), m_canvas->scale());
    s.setValue(QStringLiteral("Designer/Venster"), saveGeometry());
}

void LayoutDesigner::showMessage(const QString &text)
{
    ui::dialogs().message(ui::MessageKind::Information, windowTitle(), text, this);
}

bool LayoutDesigner::openLayout()
{
    // An embedded designer edits a sub-report and opens no files (its Open action is hidden as
    // well); a cancelled save question or file dialog leaves everything as it was.
    if (m_embedded || !askSave())
        return false;
    const QString name = ui::dialogs().openFileName(this, QStringLiteral("Layout openen"), m_fileName, LayoutFilter);
    if (name.isEmpty())
        return false;
    auto layout = LayoutFile::load(name);
    // A file that fails to load leaves both the current layout and its file name unchanged.
    if (!layout) {
        showMessage(QStringLiteral("Layout ") + name + QStringLiteral(" kon niet geopend worden"));
        return false;
    }
    setLayout(std::move(*layout), name);
    return true;
}

// The file is read whole and decoded from memory, so the format comes from the bytes and not from
// the extension; only what Qt names "png" or "jpeg" is accepted, and the original bytes, not a
// re-encoding, go into the component.
bool LayoutDesigner::addImage()
{
    const QString name = ui::dialogs().openFileName(this, QStringLiteral("Afbeelding kiezen"), {},
                                                    QStringLiteral("Afbeeldingen (*.png *.jpg *.jpeg)"));
    if (name.isEmpty())
        return false;
    QFile file(name);
    QByteArray data;
    // A file that cannot be opened leaves data empty, so the read below fails and the message is
    // shown.
    if (file.open(QIODevice::ReadOnly))
        data = file.readAll();
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    const QImage picture = reader.read();
    if (picture.isNull() || (format != "png" && format != "jpeg")) {
        showMessage(QStringLiteral("%1 is geen afbeelding (PNG of JPEG)").arg(name));
        return false;
    }
    // A selected band that no longer exists, such as one of a removed group, falls back to Detail.
    LayoutEditor::BandRef band = m_canvas->selectedBand();
    if (!m_editor.band(band))
        band = {BandType::Detail};
    Component c;
    c.type = ComponentType::Image;
    // completeBaseName drops only the last suffix: "logo.v2.png" gives "logo.v2".
    c.name = QFileInfo(name).completeBaseName();
    c.imageData = data;
    c.width = 40;
    // The width is fixed at 40 and the height keeps the picture's proportions: 800×600 gives
    // 40·600/800 = 30, while a 1000×10 strip gives 0.4, which rounds to 0 and is raised to 1. A
    // non-null image has a width above zero.
    c.height = std::max(1.0, std::round(40.0 * picture.height() / picture.width()));
    const LayoutEditor::ItemRef ref = m_editor.addComponent(band, std::move(c));
    if (ref.valid())
        m_canvas->selectItem(ref);
    return ref.valid();
}

void LayoutDesigner::setEmbedded(bool embedded)
{
    // The lookups rely on the object names addAction gave; Save and its shortcut stay available.
    m_embedded = embedded;
    findChild<QAction *>(QStringLiteral("ActionOpslaanAls"))->setVisible(!embedded);
    findChild<QAction *>(QStringLiteral("ActionOpenen"))->setVisible(!embedded);
}

bool LayoutDesigner::save()
{
    // Embedded: nothing is written. The changes are flagged as kept for editSubReport and marked
    // saved, so closing asks no question.
    if (m_embedded) {
        m_kept = true;
        m_editor.markSaved();
        updateActions();
        return true;
    }
    // An unnamed layout goes through saveAs, which names it and calls save again; by then the name
    // is non-empty, so this does not loop.
    if (m_fileName.isEmpty())
        return saveAs();
    QString error;
    if (!LayoutFile::save(m_editor.layout(), m_fileName, &error)) {
        showMessage(error);
        return false;
    }
    // The refreshed window path also shows a name that saveAs has just chosen.
    m_editor.markSaved();
    updateActions();
    return true;
}

bool LayoutDesigner::saveAs()
{
    QString name = ui::dialogs().saveFileName(this, QStringLiteral("Layout opslaan als"), m_fileName, LayoutFilter);
    if (name.isEmpty())
        return false;
    // Only a missing suffix is added: "report" becomes "report.rtm", while "report.txt" stays as
    // it is.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".rtm");
    const QString previous = m_fileName;
    m_fileName = name;
    // On a failed write the previous name comes back, so the next save does not target the path
    // that failed.
    if (!save()) {
        m_fileName = previous;
        return false;
    }
    return true;
}

void LayoutDesigner::preview()
{
    // A report over the editor's current layout, fed every pipeline; the owner's setup hook may
    // ready the data or veto with a reason, which is shown instead of the preview.
    Report report(m_editor.layout());
    for (Pipeline *p : m_pipelines)
        report.engine().addPipeline(p);
    if (m_previewSetup) {
        if (const QString reason = m_previewSetup(report); !reason.isEmpty()) {
            showMessage(reason);
            return;
        }
    }
    // Only a failed outcome is reported; any other outcome ends silently.
    if (report.print(this) == Report::Outcome::Failed)
        showMessage(QStringLiteral("Het voorbeeld kan niet worden gemaakt: %1").arg(report.lastError()));
}

void LayoutDesigner::editSubReport()
{
    const auto &selected = m_canvas->selectedItem();
    const Component *item = selected ? m_editor.item(*selected) : nullptr;
    // Only a sub-report with at least one layout is edited, and only its first layout.
    if (!item || item->type != ComponentType::SubReport || item->report.empty())
        return;
    const LayoutEditor::ItemRef ref = *selected;
    // The nested designer lives on the stack as this dialog's child: embedded, with the same
    // pipelines and preview hook, no file name, and run through ui::dialogs().exec.
    LayoutDesigner sub(this);
    sub.setObjectName(QStringLiteral("SubrapportDesigner"));
    sub.setWindowTitle(QStringLiteral("%1 - subrapport %2").arg(windowTitle(), item->name).trimmed());
    sub.setEmbedded(true);
    sub.setPipelines(m_pipelines);
    sub.setPreviewSetup(m_previewSetup);
    sub.setLayout(item->report.front(), {});
    ui::dialogs().exec(sub);
    // Closing the sub designer without having saved there drops its edits.
    if (!sub.changesKept())
        return;
    // The component is read again through the copied ref and gets the new first layout through one
    // changeComponent, so the whole sub-report edit is a single undo step; reselecting keeps the
    // panel on it.
    Component changed = *m_editor.item(ref);
    changed.report.front() = sub.editor().layout();
    m_editor.changeComponent(ref, changed);
    m_canvas->selectItem(ref);
}

// Every new component starts 30 by 5. Memos wrap and are taller; a line is 50 wide with zero
// height, which the editor allows for lines; a sub-report gets one empty layout with this layout's
// page setup. Other types keep the defaults, and the band falls back as in addImage.
void LayoutDesigner::addComponent(ComponentType type)
{
    LayoutEditor::BandRef band = m_canvas->selectedBand();
    if (!m_editor.band(band))
        band = {BandType::Detail};
    Component c;
    c.type = type;
    c.width = 30;
    c.height = 5;
    switch (type) {
    case ComponentType::Label: c.text = QStringLiteral("Label"); break;
    case ComponentType::Memo:
        c.text = QStringLiteral("Memo");
        c.wordWrap = true;
        c.height = 10;
        break;
    case ComponentType::Line: c.height = 0; c.width = 50; break;
    case ComponentType::Shape: c.height = 10; break;
    case ComponentType::SubReport:
        c.width = 100;
        c.height = 10;
        c.report.emplace_back();
        c.report.front().page = m_editor.layout().page;
        break;
    default: break;
    }
    const LayoutEditor::ItemRef ref = m_editor.addComponent(band, std::move(c));
    if (ref.valid())
        m_canvas->selectItem(ref);
}

void LayoutDesigner::addGroup()
{
    Group g;
    // The group breaks on the tree's current row only when that row is a field row; a pipeline row
    // or no current row leaves field and name unset.
    if (QTreeWidgetItem *item = m_tree->currentItem(); item && item->parent()) {
        g.field = item->text(0);
        const QString pipeline = item->data(0, PipelineRole).toString();
        // The pipeline is stored only when it differs, ignoring case, from the layout's own
        // pipeline; a matching one leaves g.pipeline unset.
        if (pipeline.compare(m_editor.layout().pipeline, Qt::CaseInsensitive) != 0)
            g.pipeline = pipeline;
        g.name = g.field;
    }
    // The header and footer bands both start 6 high.
    g.header.height = 6;
    g.footer.height = 6;
    const int index = m_editor.addGroup(std::move(g));
    // The new group is the last one, and its header is selected, so items added next land there.
    if (index >= 0)
        m_canvas->selectBand({BandType::GroupHeader, index});
}

void LayoutDesigner::removeGroup()
{
    const LayoutEditor::BandRef band = m_canvas->selectedBand();
    // The whole group, header and footer, is removed when either of its bands is selected; with
    // any other band selected nothing happens.
    if (band.type == BandType::GroupHeader || band.type == BandType::GroupFooter)
        m_editor.removeGroup(band.group);
}

void LayoutDesigner::alignItems(LayoutEditor::Edge edge)
{
    // The first ref in the canvas's list is the one the others align to; with fewer than two
    // selected nothing happens.
    const std::vector<LayoutEditor::ItemRef> items = m_canvas->selectedItems();
    if (items.size() < 2)
        return;
    m_editor.align(items, edge);
}

void LayoutDesigner::updateActions()
{
    m_undo->setEnabled(m_editor.canUndo());
    m_redo->setEnabled(m_editor.canRedo());
    // The window path shows just the file name, or "nieuw" for a layout that has never been saved
    // to a file.
    const QString name = m_fileName.isEmpty() ? QStringLiteral("nieuw") : QFileInfo(m_fileName).fileName();
    setWindowFilePath(name);
}

bool LayoutDesigner::dropFieldAt(const QPoint &globalPos, const QString &pipeline, const QString &field)
{
    const QPoint local = m_canvas->mapFromGlobal(globalPos);
    // The point must lie on the canvas and also in the visible part of the scroll area, so a part
    // of the canvas scrolled out of view, beneath the tree or the panel, takes no drop.
    if (!m_canvas->rect().contains(local) || !m_scroll->viewport()->rect().contains(m_scroll->viewport()->mapFromGlobal(globalPos)))
        return false;
    return m_canvas->dropField(local, pipeline, field);
}

// The minimum width is the panel's minimum hint plus a vertical scroll bar and two frames, for
// example 250 + 15 + 2·1 = 267.
void LayoutDesigner::fitPropertyPane()
{
    // The panel's rows show their values whole: the pane never scrolls them
    // sideways, the drawing area gives up the room.
    m_propertyPane->setMinimumWidth(m_properties->minimumSizeHint().width()
                                    + m_propertyPane->verticalScrollBar()->sizeHint().width()
                                    + 2 * m_propertyPane->frameWidth());
}

bool LayoutDesigner::eventFilter(QObject *watched, QEvent *event)
{
    // The panel's rows change with the selection and the pipelines.
    if (watched == m_properties && event->type() == QEvent::LayoutRequest)
        fitPropertyPane();
    // A field dragged from the tree: pressed on a field, moved further than
    // the drag distance, released over the drawing area. The release comes
    // to the tree (which holds the mouse) or, when it is delivered where
    // the mouse is, to the drawing area.
    if (watched == m_canvas && event->type() == QEvent::MouseButtonRelease && m_dragging) {
        // The drag ends here as well. The item is taken with std::exchange, so m_dragItem is
        // cleared before the drop, and the release is consumed, so the canvas does not also treat
        // it as a click of its own.
        auto *e = static_cast<QMouseEvent *>(event);
        m_treeViewport->unsetCursor();
        m_dragging = false;
        QTreeWidgetItem *item = std::exchange(m_dragItem, nullptr);
        dropFieldAt(e->globalPosition().toPoint(), item->data(0, PipelineRole).toString(), item->text(0));
        return true;
    }
    if (watched == m_treeViewport) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            QTreeWidgetItem *item = m_tree->itemAt(e->position().toPoint());
            // Only a left press on a field row (one with a parent) arms a drag; the press is not
            // consumed, so the tree still selects the row.
            m_dragItem = e->button() == Qt::LeftButton && item && item->parent() ? item : nullptr;
            m_dragStart = e->position().toPoint();
            m_dragging = false;
            break;
        }
        case QEvent::MouseMove: {
            auto *e = static_cast<QMouseEvent *>(event);
            // The drag begins once the Manhattan distance reaches the platform's start distance:
            // with a distance of 10, moving 6 right and 4 down starts it.
            if (m_dragItem && !m_dragging
                && (e->position().toPoint() - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
                m_dragging = true;
                m_treeViewport->setCursor(Qt::DragCopyCursor);
            }
            // While dragging, moves are consumed so the tree does not act on them.
            if (m_dragging)
                return true;
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (m_dragging) {
                m_treeViewport->unsetCursor();
                m_dragging = false;
                QTreeWidgetItem *item = m_dragItem;
                m_dragItem = nullptr;
                // The drop goes where the mouse was released, with the field row's text and its
                // pipeline tag.
                dropFieldAt(e->globalPosition().toPoint(), item->data(0, PipelineRole).toString(), item->text(0));
                return true;
            }
            // A release without a drag only disarms the press.
            m_dragItem = nullptr;
            break;
        }
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Tells whether closing or opening may go on. An unmodified layout goes on at once; Yes goes on
// only if the save succeeds; No goes on and drops the changes; any other answer stops.
bool LayoutDesigner::askSave()
{
    if (!m_editor.isModified())
        return true;
    QMessageBox box(QMessageBox::Question, windowTitle(), QStringLiteral("De layout is gewijzigd. Wijzigingen opslaan?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("VraagOpslaan"));
    // The standard buttons are relabelled in Dutch.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nee"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuleren"));
    const int answer = ui::dialogs().exec(box);
    if (answer == QMessageBox::Yes)
        return save();
    return answer == QMessageBox::No;
}

bool LayoutDesigner::confirmClose()
{
    // Settings are written only when closing goes ahead.
    if (!askSave())
        return false;
    saveSettings();
    // Closing asks no second time (a close event ends in reject()).
    m_editor.markSaved();
    return true;
}

void LayoutDesigner::closeEvent(QCloseEvent *event)
{
    // A refused close keeps the window open.
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// An embedded designer whose changes were kept ends accepted, so its owner can tell a kept edit
// apart; every other close ends rejected.
void LayoutDesigner::reject()
{
    if (!confirmClose())
        return;
    if (m_embedded && m_kept)
        QDialog::accept();
    else
        QDialog::reject();
}

} // namespace orv::report
