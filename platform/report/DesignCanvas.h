#pragma once
// The drawing area of the layout designer: the bands of a layout drawn to
// scale in millimetres under a ruler, each band followed by a bar with its
// name. With the mouse an item is selected, moved (drag it) and resized
// (drag the square at its lower right corner); a band is selected by a
// click on it and made higher or lower by dragging its bar. Positions and
// sizes snap to the grid. Keys work on the selected item: arrows move it by
// one grid step, Shift+arrows resize it, Delete removes it. Ctrl+click adds
// an item to the selection (for aligning).

#include <optional>

#include <QWidget>

#include "platform/report/LayoutEditor.h"

namespace orv::report {

class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int RulerSize = 20; // pixels
    static constexpr int BarSize = 16;   // pixels of a band's name bar

    explicit DesignCanvas(LayoutEditor &editor, QWidget *parent = nullptr);

    double scale() const { return m_scale; }   // pixels per millimetre
    void setScale(double pixelsPerMm);
    double grid() const { return m_grid; }     // millimetres; 0: no snapping
    void setGrid(double mm);

    const std::optional<LayoutEditor::ItemRef> &selectedItem() const { return m_item; }
    const LayoutEditor::BandRef &selectedBand() const { return m_band; }
    // Items added to the selection with Ctrl+click, in the order chosen,
    // followed by the selected item.
    std::vector<LayoutEditor::ItemRef> selectedItems() const;
    void selectItem(const LayoutEditor::ItemRef &ref);
    void selectBand(const LayoutEditor::BandRef &ref);

    // Where items of a band and the band's bar lie, in widget pixels.
    QRect bandRect(const LayoutEditor::BandRef &ref) const;
    QRect barRect(const LayoutEditor::BandRef &ref) const;
    QRect itemRect(const LayoutEditor::ItemRef &ref) const;
    // The band whose area (not its bar) holds the point.
    std::optional<LayoutEditor::BandRef> bandAt(const QPoint &pos) const;
    // A point in millimetres within a band, snapped to the grid.
    QPointF toMm(const LayoutEditor::BandRef &ref, const QPoint &pos) const;

    // Creates a DB text for the field where it is dropped; false when the
    // point is on no band.
    bool dropField(const QPoint &pos, const QString &pipeline, const QString &field);

    QSize sizeHint() const override;

signals:
    void selectionChanged();
    // An item was double-clicked (after it was selected).
    void itemActivated();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight };
    struct BandPlace {
        LayoutEditor::BandRef ref;
        int top = 0;       // first pixel of the band's area
        int height = 0;    // pixels of the area; its bar follows
    };
    std::vector<BandPlace> places() const;
    const BandPlace *placeOf(const LayoutEditor::BandRef &ref) const;
    double snap(double mm) const;
    int px(double mm) const;
    QRect handleRect(const QRect &item) const;
    QString itemText(const Component &c) const;
    void validateSelection();
    void relayout();

    LayoutEditor &m_editor;
    double m_scale = 4.0;
    double m_grid = 1.0;
    std::optional<LayoutEditor::ItemRef> m_item;
    std::vector<LayoutEditor::ItemRef> m_others;
    LayoutEditor::BandRef m_band;
    std::vector<BandPlace> m_places;

    Drag m_drag = Drag::None;
    QPoint m_pressPos;
    QPoint m_dragDelta;
};

} // namespace orv::report
