#pragma once
// The editing model of the layout designer: a report layout and the commands
// that change it, each one step of undo and redo. A step keeps the whole
// layout as it was before, so undo restores it exactly. Commands that would
// change nothing (or name a band or item that does not exist) add no step
// and return false.

#include <vector>

#include <QObject>

#include "platform/report/Layout.h"

namespace orv::report {

class LayoutEditor : public QObject {
    Q_OBJECT
public:
    // A band of the layout; group bands name their group (outermost 0).
    struct BandRef {
        BandType type = BandType::Detail;
        int group = -1;
        bool operator==(const BandRef &) const = default;
    };
    // An item on a band, by its place in the band's items.
    struct ItemRef {
        BandRef band;
        int index = -1;
        bool valid() const { return index >= 0; }
        bool operator==(const ItemRef &) const = default;
    };

    explicit LayoutEditor(QObject *parent = nullptr);

    const ReportLayout &layout() const { return m_layout; }
    // Starts over on a layout: no undo steps, not modified.
    void setLayout(ReportLayout layout);
    bool isModified() const { return !(m_layout == m_saved); }
    void markSaved() { m_saved = m_layout; }

    // The bands as the designer shows them, top to bottom: title, page
    // header, group headers (outermost first), detail, group footers
    // (innermost first), summary, page footer, page background.
    std::vector<BandRef> bands() const;
    const Band *band(const BandRef &ref) const;
    const Component *item(const ItemRef &ref) const;
    // The Dutch name of a band ("Detail", "Groepkop Debiteur").
    QString bandName(const BandRef &ref) const;

    // The new item's place; invalid when the band does not exist.
    ItemRef addComponent(const BandRef &band, Component component);
    bool removeComponent(const ItemRef &ref);
    // Positions are kept at zero or more; sizes at 1 mm or more (lines may
    // have a width or height of 0).
    bool moveComponent(const ItemRef &ref, double x, double y);
    bool resizeComponent(const ItemRef &ref, double width, double height);
    // Replaces every property of the item (a property panel's change).
    bool changeComponent(const ItemRef &ref, const Component &component);
    // Sets the left, top, right or bottom edge of each item to that of the first.
    enum class Edge { Left, Top, Right, Bottom };
    bool align(const std::vector<ItemRef> &items, Edge edge);
    bool setBandHeight(const BandRef &band, double height);

    // Adds a group inside the innermost one; returns its index.
    int addGroup(Group group);
    bool removeGroup(int index);
    // Changes name, pipeline, break field, new page and keep together; the
    // group's bands stay.
    bool changeGroup(int index, const Group &group);

    bool setPage(const PageSetup &page);
    bool setColumns(int count, double width, double spacing);
    bool setPipeline(const QString &pipeline);

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    bool undo();
    bool redo();

signals:
    // After every command, undo, redo and setLayout.
    void changed();

private:
    template <class F>
    bool apply(F change);
    Band *bandOf(ReportLayout &layout, const BandRef &ref) const;
    Component *itemOf(ReportLayout &layout, const ItemRef &ref) const;

    ReportLayout m_layout;
    ReportLayout m_saved;
    std::vector<ReportLayout> m_undo;
    std::vector<ReportLayout> m_redo;
};

} // namespace orv::report
