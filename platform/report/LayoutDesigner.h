#pragma once
// The end-user layout designer: a window on one layout file with a toolbar,
// the tree of the pipelines it may use with their fields, the drawing area
// (DesignCanvas) and the property panel (DesignerProperties).
//
// - Items are made from the toolbar (on the selected band) or by dragging a
//   field from the tree onto a band (a DB text for that field).
// - Groups are added (breaking on the field chosen in the tree) and removed
//   from the toolbar; items selected with Ctrl+click are aligned on the first
//   one chosen.
// - Undo and redo (Ctrl+Z, Ctrl+Y), open (Ctrl+O), save (Ctrl+S) and save
//   as in the layout file format, and a preview over the pipelines' current
//   data.
// - The layout of a sub-report is edited in a designer of its own
//   ("Subrapport bewerken", or a double click on it); keeping it there is
//   one undo step here.
// - Closing with unsaved changes asks whether to save them.
// - The designer's own settings (grid, window size) live in an INI file
//   the owner names.
// The designer knows nothing of the documents: its owner gives it the
// pipelines that may be used (only those appear in the tree, the field
// choices and the preview) and may ready their data for a preview.

#include <functional>
#include <vector>

#include <QDialog>

#include "platform/report/LayoutEditor.h"

class QAction;
class QScrollArea;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv::report {

class DesignCanvas;
class DesignerProperties;
class Pipeline;
class Report;

class LayoutDesigner : public QDialog {
    Q_OBJECT
public:
    explicit LayoutDesigner(QWidget *parent = nullptr);
    ~LayoutDesigner() override;

    // The pipelines the layout may use; not owned, they must outlive the designer.
    void setPipelines(std::vector<Pipeline *> pipelines);
    // Readies the pipelines' data for a preview of the report given (and
    // may hook the report's events); a text is a reason not to preview,
    // shown to the user. Without one the preview runs over the data as it is.
    using PreviewSetup = std::function<QString(Report &)>;
    void setPreviewSetup(PreviewSetup setup) { m_previewSetup = std::move(setup); }
    QStringList pipelineNames() const;
    // The layout and the file it is saved to.
    void setLayout(ReportLayout layout, const QString &fileName);
    const QString &fileName() const { return m_fileName; }
    // Reads the designer's settings from the INI file and writes them back there.
    void setSettingsFile(const QString &fileName);

    LayoutEditor &editor() { return m_editor; }
    DesignCanvas *canvas() const { return m_canvas; }
    DesignerProperties *properties() const { return m_properties; }
    QTreeWidget *dataTree() const { return m_tree; }
    QToolBar *toolBar() const { return m_toolBar; }

    // Opens another layout file (asking first to save unsaved changes); a
    // file that cannot be read is told and the layout stays.
    bool openLayout();
    bool save();
    bool saveAs();
    // Places a PNG or JPEG picture, kept inside the layout, on the selected band.
    bool addImage();
    void preview();
    // Opens the selected sub-report's layout in a designer of its own.
    void editSubReport();
    // A designer on a sub-report saves into the outer layout, not a file:
    // its save keeps the changes and closing hands them back.
    void setEmbedded(bool embedded);
    bool changesKept() const { return m_kept; }

    // Where a field dragged from the tree goes: the canvas point under the
    // global position (used by the tree's drag and by tests).
    bool dropFieldAt(const QPoint &globalPos, const QString &pipeline, const QString &field);

    // Closing (Escape, the window's close button) asks first when the
    // layout has unsaved changes.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *addAction(const char *name, const QString &text, const QKeySequence &key = {});
    void addComponent(ComponentType type);
    void addGroup();
    void removeGroup();
    void alignItems(LayoutEditor::Edge edge);
    void updateActions();
    bool askSave();
    bool confirmClose();
    void saveSettings() const;
    void showMessage(const QString &text);
    // The property panel's pane as wide as the panel's widest row.
    void fitPropertyPane();

    LayoutEditor m_editor;
    std::vector<Pipeline *> m_pipelines;
    PreviewSetup m_previewSetup;
    QString m_fileName;
    QString m_settingsFile;
    bool m_embedded = false;
    bool m_kept = false;
    QWidget *m_panes = nullptr;   // tree, drawing area and property panel
    QToolBar *m_toolBar = nullptr;
    QTreeWidget *m_tree = nullptr;
    QWidget *m_treeViewport = nullptr;
    QScrollArea *m_scroll = nullptr;
    DesignCanvas *m_canvas = nullptr;
    DesignerProperties *m_properties = nullptr;
    QScrollArea *m_propertyPane = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;

    // A field being dragged from the tree.
    QTreeWidgetItem *m_dragItem = nullptr;
    QPoint m_dragStart;
    bool m_dragging = false;
};

} // namespace orv::report
