/*
 * Draws a report layout as a scaled page on which bands and their components are shown and edited
 * with mouse and keys. relayout() caches band positions in m_places; it runs on every
 * LayoutEditor::changed signal and on rescaling, and all geometry (bandRect, itemRect, bandAt,
 * toMm) reads that cache. A mouse press picks an item, its resize handle, a band bar or a band
 * area and sets m_drag. A move only updates m_dragDelta for painting. The release converts the
 * pixel delta to millimetres, snaps it and passes it to the editor. The selection holds one
 * current item, extra Ctrl-selected items and a band.
 */
#include "platform/report/DesignCanvas.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace orv::report {

namespace {

// Side in pixels of the square resize handle in an item's bottom-right corner.
constexpr int HandleSize = 7;

double printableWidth(const ReportLayout &l)
{
    // The width every band is drawn with: page width less both side margins, in millimetres.
    return l.page.pageWidth() - l.page.marginLeft - l.page.marginRight;
}

QString variableText(SystemVariable v)
{
    switch (v) {
    case SystemVariable::PrintDateTime: return QStringLiteral("<Printdatum en -tijd>");
    case SystemVariable::PrintDate: return QStringLiteral("<Printdatum>");
    case SystemVariable::PageNumber: return QStringLiteral("<Pagina>");
    case SystemVariable::PageCount: return QStringLiteral("<Aantal pagina's>");
    case SystemVariable::PageNofM: return QStringLiteral("<Pagina N van M>");
    }
    // Reached only for a value outside the enum, giving no placeholder text.
    return {};
}

} // namespace

DesignCanvas::DesignCanvas(LayoutEditor &editor, QWidget *parent)
    : QWidget(parent), m_editor(editor)
{
    // StrongFocus lets arrow and Delete keys reach keyPressEvent after a click.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xb0, 0xb0, 0xb0));
    setPalette(p);
    // Every edit, undo and redo included, recomputes band positions and drops selection entries
    // whose item or band no longer exists before repainting.
    connect(&m_editor, &LayoutEditor::changed, this, [this] {
        relayout();
        validateSelection();
        update();
    });
    relayout();
}

void DesignCanvas::setScale(double pixelsPerMm)
{
    // Kept between 1 and 20 pixels per millimetre; at 4, a printable width of 190 mm is 760
    // pixels.
    m_scale = std::clamp(pixelsPerMm, 1.0, 20.0);
    relayout();
    update();
}

void DesignCanvas::setGrid(double mm)
{
    // 0 switches the grid off; snap() then rounds to 0.1 mm instead.
    m_grid = std::clamp(mm, 0.0, 50.0);
    update();
}

int DesignCanvas::px(double mm) const
{
    // Rounds to the nearest pixel: 12.3 mm at scale 4 is 49.2, drawn at 49.
    return int(std::lround(mm * m_scale));
}

double DesignCanvas::snap(double mm) const
{
    // With grid 2.5, 6.4 mm gives round(2.56) = 3 steps, so 7.5 mm; without a grid 6.44 becomes
    // 6.4.
    if (m_grid <= 0)
        return std::round(mm * 10.0) / 10.0;
    return std::round(mm / m_grid) * m_grid;
}

std::vector<DesignCanvas::BandPlace> DesignCanvas::places() const
{
    std::vector<BandPlace> out;
    // Bands stack below the top ruler, each followed by its bar; a 20 mm band at scale 4 takes 80
    // pixels, so the next band starts 80 + BarSize lower.
    int y = RulerSize;
    for (const LayoutEditor::BandRef &ref : m_editor.bands()) {
        const Band *b = m_editor.band(ref);
        const int h = px(b->height);
        out.push_back({ref, y, h});
        y += h + BarSize;
    }
    return out;
}

void DesignCanvas::relayout()
{
    m_places = places();
    const QSize s = sizeHint();
    // The minimum keeps the whole layout on the widget; resize only grows it, keeping any larger
    // size it already has.
    setMinimumSize(s);
    resize(std::max(width(), s.width()), std::max(height(), s.height()));
}

QSize DesignCanvas::sizeHint() const
{
    const int w = RulerSize + px(printableWidth(m_editor.layout())) + 40;
    // Leaves 40 pixels of grey margin right and below; with no bands only the ruler height
    // remains.
    const int h = m_places.empty() ? RulerSize : m_places.back().top + m_places.back().height + BarSize + 40;
    return {w, h};
}

const DesignCanvas::BandPlace *DesignCanvas::placeOf(const LayoutEditor::BandRef &ref) const
{
    for (const BandPlace &p : m_places)
        if (p.ref == ref)
            return &p;
    return nullptr;
}

QRect DesignCanvas::bandRect(const LayoutEditor::BandRef &ref) const
{
    const BandPlace *p = placeOf(ref);
    if (!p)
        return {};
    // Every band starts right of the left ruler and spans the same printable width.
    return {RulerSize, p->top, px(printableWidth(m_editor.layout())), p->height};
}

QRect DesignCanvas::barRect(const LayoutEditor::BandRef &ref) const
{
    const BandPlace *p = placeOf(ref);
    if (!p)
        return {};
    return {RulerSize, p->top + p->height, px(printableWidth(m_editor.layout())), BarSize};
}

QRect DesignCanvas::itemRect(const LayoutEditor::ItemRef &ref) const
{
    const Component *c = m_editor.item(ref);
    const BandPlace *p = placeOf(ref.band);
    if (!c || !p)
        return {};
    QRect r(RulerSize + px(c->x), p->top + px(c->y), px(c->width), px(c->height));
    // normalized() turns a negative width or height into a positive rectangle, and the extra pixel
    // makes the right and bottom edges inclusive, so a 1-pixel line still has an area to hit.
    return r.normalized().adjusted(0, 0, 1, 1);
}

QRect DesignCanvas::handleRect(const QRect &item) const
{
    // The handle lies inside the item's rectangle, so a press on it also falls within itemRect.
    return {item.right() - HandleSize + 1, item.bottom() - HandleSize + 1, HandleSize, HandleSize};
}

std::optional<LayoutEditor::BandRef> DesignCanvas::bandAt(const QPoint &pos) const
{
    // Only band areas count; a point on a bar or ruler gives no band.
    for (const BandPlace &p : m_places)
        if (bandRect(p.ref).contains(pos))
            return p.ref;
    return std::nullopt;
}

QPointF DesignCanvas::toMm(const LayoutEditor::BandRef &ref, const QPoint &pos) const
{
    const QRect r = bandRect(ref);
    // Measured from the band's top-left and snapped: 84 pixels at scale 4 is 21 mm, which on a 2
    // mm grid rounds 10.5 up to 11 steps, so 22 mm.
    return {snap((pos.x() - r.left()) / m_scale), snap((pos.y() - r.top()) / m_scale)};
}

std::vector<LayoutEditor::ItemRef> DesignCanvas::selectedItems() const
{
    // The current item comes last, after the Ctrl-selected ones.
    std::vector<LayoutEditor::ItemRef> out = m_others;
    if (m_item)
        out.push_back(*m_item);
    return out;
}

void DesignCanvas::selectItem(const LayoutEditor::ItemRef &ref)
{
    m_others.clear();
    // Selecting an item also makes its band the current band.
    m_item = ref;
    m_band = ref.band;
    emit selectionChanged();
    update();
}

void DesignCanvas::selectBand(const LayoutEditor::BandRef &ref)
{
    m_others.clear();
    m_item.reset();
    m_band = ref;
    emit selectionChanged();
    update();
}

void DesignCanvas::validateSelection()
{
    if (m_item && !m_editor.item(*m_item))
        m_item.reset();
    // Items gone after the edit are dropped, and the current item is never kept as an extra as
    // well.
    std::erase_if(m_others, [this](const LayoutEditor::ItemRef &r) { return !m_editor.item(r) || r == m_item; });
    if (!m_editor.band(m_band))
        m_band = {};
    // The panel shows the values of the selection again (undo, redo).
    emit selectionChanged();
}

bool DesignCanvas::dropField(const QPoint &pos, const QString &pipeline, const QString &field)
{
    const auto band = bandAt(pos);
    // A drop outside every band area is refused.
    if (!band)
        return false;
    const QPointF at = toMm(*band, pos);
    Component c;
    c.type = ComponentType::DBText;
    c.name = field;
    c.pipeline = pipeline;
    c.field = field;
    c.x = at.x();
    c.y = at.y();
    // A new field starts 30 by 5 mm at the snapped drop point, named after its field.
    c.width = 30;
    c.height = 5;
    const LayoutEditor::ItemRef ref = m_editor.addComponent(*band, std::move(c));
    // An invalid ref means the editor refused the component; nothing is selected then.
    if (!ref.valid())
        return false;
    selectItem(ref);
    setFocus();
    return true;
}

QString DesignCanvas::itemText(const Component &c) const
{
    switch (c.type) {
    case ComponentType::Label:
    case ComponentType::Memo:
        // A memo bound to a field shows the field name; otherwise it shows its fixed text, like a
        // label.
        if (c.type == ComponentType::Memo && !c.field.isEmpty())
            return c.field;
        return c.text;
    case ComponentType::DBText: return c.field.isEmpty() ? QStringLiteral("<veld>") : c.field;
    case ComponentType::DBCalc:
        // Any calculation other than Sum is shown as a count.
        return (c.calc == CalcKind::Sum ? QStringLiteral("Som(%1)") : QStringLiteral("Aantal(%1)")).arg(c.field);
    case ComponentType::SystemVariable: return variableText(c.variable);
    case ComponentType::Image: return QStringLiteral("<Afbeelding>");
    case ComponentType::SubReport:
        return c.mode == SubReportMode::Section ? QStringLiteral("<Subrapport: sectie>")
                                                : QStringLiteral("<Subrapport>");
    case ComponentType::Line:
    // Lines and shapes carry no text.
    case ComponentType::Shape: break;
    }
    return {};
}

void DesignCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const ReportLayout &l = m_editor.layout();
    // Band width in pixels, which also bounds the top ruler and the grid dots.
    const int width = px(printableWidth(l));

    // Rulers in millimetres: a tick every mm, longer every 5 and 10 mm.
    p.fillRect(QRect(0, 0, this->width(), RulerSize), QColor(0xf0, 0xf0, 0xf0));
    p.fillRect(QRect(0, 0, RulerSize, this->height()), QColor(0xf0, 0xf0, 0xf0));
    p.setPen(Qt::black);
    QFont small = font();
    small.setPointSizeF(6.5);
    p.setFont(small);
    // Labels every 10 mm show centimetres: the tick at 20 mm is labelled "2".
    for (int mm = 0; px(mm) <= width; ++mm) {
        const int x = RulerSize + px(mm);
        const int len = mm % 10 == 0 ? 10 : mm % 5 == 0 ? 6 : 3;
        p.drawLine(x, RulerSize - len, x, RulerSize - 1);
        if (mm % 10 == 0 && mm > 0)
            p.drawText(x + 2, 9, QString::number(mm / 10));
    }

    for (const BandPlace &place : m_places) {
        const Band &band = *m_editor.band(place.ref);
        const QRect area(RulerSize, place.top, width, place.height);
        p.fillRect(area, Qt::white);
        // Each band gets its own vertical ruler, starting at 0 at the band's top.
        for (int mm = 0; px(mm) < place.height; ++mm) {
            const int y = place.top + px(mm);
            const int len = mm % 10 == 0 ? 10 : mm % 5 == 0 ? 6 : 3;
            p.setPen(Qt::black);
            p.drawLine(RulerSize - len, y, RulerSize - 1, y);
        }
        // The snap grid, as dots every 5 grid steps.
        if (m_grid > 0) {
            p.setPen(QColor(0xc8, 0xc8, 0xc8));
            // A 2 mm grid gives a dot every 10 mm.
            const double step = m_grid * 5;
            for (double y = 0; px(y) < place.height; y += step)
                for (double x = 0; px(x) < width; x += step)
                    p.drawPoint(RulerSize + px(x), place.top + px(y));
        }
        p.save();
        // Clipping cuts off items that stick out of the band area.
        p.setClipRect(area);
        for (int i = 0; i < int(band.items.size()); ++i) {
            const Component &c = band.items[size_t(i)];
            const LayoutEditor::ItemRef ref{place.ref, i};
            QRect r = itemRect(ref);
            // While dragging, the current item is drawn at its dragged place or size; the layout
            // itself changes only on release.
            if (m_item == ref && m_drag == Drag::Move)
                r.translate(m_dragDelta);
            else if (m_item == ref && m_drag == Drag::Resize)
                r.adjust(0, 0, m_dragDelta.x(), m_dragDelta.y());
            QPen pen(c.visible ? QColor(Qt::black) : QColor(Qt::gray));
            switch (c.type) {
            case ComponentType::Line:
                // The pen width in millimetres is scaled to pixels, with at least 1 pixel.
                pen.setWidthF(std::max(1.0, c.penWidth * m_scale));
                p.setPen(pen);
                // The end point adds the component's own width and height to the top-left, so a
                // height of 0 gives a horizontal line.
                p.drawLine(r.topLeft(), QPoint(r.left() + px(c.width), r.top() + px(c.height)));
                break;
            case ComponentType::Shape:
                p.setPen(pen);
                // An invalid fill colour means no fill; the brush is reset afterwards so later
                // items are not filled.
                p.setBrush(c.fillColor.isValid() ? QBrush(c.fillColor) : QBrush(Qt::NoBrush));
                if (c.shape == ShapeKind::Ellipse)
                    p.drawEllipse(r.adjusted(0, 0, -1, -1));
                else
                    p.drawRect(r.adjusted(0, 0, -1, -1));
                p.setBrush(Qt::NoBrush);
                break;
            case ComponentType::Image: {
                // Decoded on every paint; data that does not decode leaves only the dotted frame.
                const QImage picture = QImage::fromData(c.imageData);
                if (!picture.isNull())
                    p.drawImage(QRectF(r), picture);
                p.setPen(QPen(QColor(0x90, 0x90, 0xd0), 0, Qt::DotLine));
                p.drawRect(r.adjusted(0, 0, -1, -1));
                break;
            }
            default: {
                QFont f(c.font.family);
                f.setPointSizeF(c.font.size);
                f.setBold(c.font.bold);
                f.setItalic(c.font.italic);
                // Points to pixels at the canvas's scale.
                f.setPixelSize(std::max(1, int(std::lround(c.font.size * 25.4 / 72.0 * m_scale))));
                p.setFont(f);
                p.setPen(QPen(c.visible ? c.color : QColor(Qt::gray)));
                const Qt::Alignment a = c.alignment == Alignment::Right    ? Qt::AlignRight
                                        : c.alignment == Alignment::Center ? Qt::AlignHCenter
                                                                           : Qt::AlignLeft;
                p.drawText(r, int(a | Qt::AlignTop), itemText(c));
                p.setPen(QPen(QColor(0x90, 0x90, 0xd0), 0, Qt::DotLine));
                p.drawRect(r.adjusted(0, 0, -1, -1));
                break;
            }
            }
            // Ctrl-selected items get a grey dashed frame; the current item gets a blue one with a
            // filled handle.
            const bool other = std::find(m_others.begin(), m_others.end(), ref) != m_others.end();
            if (other) {
                p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
            if (m_item == ref) {
                p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
                p.drawRect(r.adjusted(0, 0, -1, -1));
                p.fillRect(handleRect(r), Qt::blue);
            }
        }
        p.restore();
        QRect bar = barRect(place.ref);
        // During a band-height drag only the bar is shown moved vertically.
        if (m_drag == Drag::BandHeight && m_band == place.ref)
            bar.translate(0, m_dragDelta.y());
        // A bar is highlighted only when a band is selected without a current item.
        const bool selected = !m_item && m_band == place.ref;
        p.fillRect(bar, selected ? QColor(0x80, 0x98, 0xc8) : QColor(0xd8, 0xd8, 0xd8));
        p.setPen(Qt::black);
        p.setFont(font());
        p.drawText(bar.adjusted(4, 0, 0, 0), int(Qt::AlignVCenter | Qt::AlignLeft), m_editor.bandName(place.ref));
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    m_pressPos = pos;
    m_dragDelta = {};
    m_drag = Drag::None;
    // The handle is tested first, so a press on it resizes instead of starting a move.
    if (m_item && handleRect(itemRect(*m_item)).contains(pos)) {
        m_drag = Drag::Resize;
        return;
    }
    for (const BandPlace &place : m_places) {
        const Band &band = *m_editor.band(place.ref);
        // The topmost item (drawn last) wins.
        for (int i = int(band.items.size()) - 1; i >= 0; --i) {
            const LayoutEditor::ItemRef ref{place.ref, i};
            if (bandRect(place.ref).contains(pos) && itemRect(ref).contains(pos)) {
                // Ctrl+click on another item makes it current and keeps the earlier selection, the
                // former current item included, as extras without the pressed item.
                if ((event->modifiers() & Qt::ControlModifier) && m_item && !(*m_item == ref)) {
                    std::vector<LayoutEditor::ItemRef> others = selectedItems();
                    std::erase(others, ref);
                    selectItem(ref);
                    // Set after selectItem, which clears m_others.
                    m_others = std::move(others);
                } else {
                    selectItem(ref);
                }
                m_drag = Drag::Move;
                return;
            }
        }
        // Within one band, items are tested before the bar and the bar before the band area.
        if (barRect(place.ref).contains(pos)) {
            selectBand(place.ref);
            m_drag = Drag::BandHeight;
            return;
        }
        if (bandRect(place.ref).contains(pos)) {
            selectBand(place.ref);
            return;
        }
    }
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag == Drag::None)
        return;
    // Kept in pixels from the press point; only painting uses it until the release.
    m_dragDelta = event->position().toPoint() - m_pressPos;
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_drag == Drag::None)
        return;
    const Drag drag = m_drag;
    // Pixels become millimetres: 20 pixels at scale 4 is 5 mm.
    const QPointF delta = QPointF(event->position().toPoint() - m_pressPos) / m_scale;
    m_drag = Drag::None;
    m_dragDelta = {};
    // A click without movement changes nothing in the layout and only redraws.
    if (delta.isNull()) {
        update();
        return;
    }
    if (drag == Drag::BandHeight) {
        const Band *b = m_editor.band(m_band);
        if (b)
            m_editor.setBandHeight(m_band, std::max(0.0, snap(b->height + delta.y())));
    } else if (m_item) {
        const Component *c = m_editor.item(*m_item);
        if (c && drag == Drag::Move)
            m_editor.moveComponent(*m_item, snap(c->x + delta.x()), snap(c->y + delta.y()));
        else if (c && drag == Drag::Resize)
            m_editor.resizeComponent(*m_item, snap(c->width + delta.x()), snap(c->height + delta.y()));
    }
    update();
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Press handling does the selecting; clearing the drag makes the release that follows do
    // nothing.
    mousePressEvent(event);
    m_drag = Drag::None;
    if (m_item && itemRect(*m_item).contains(event->position().toPoint()))
        emit itemActivated();
}

void DesignCanvas::keyPressEvent(QKeyEvent *event)
{
    if (!m_item) {
        QWidget::keyPressEvent(event);
        return;
    }
    const Component *c = m_editor.item(*m_item);
    // When the current ref no longer resolves, the key is ignored.
    if (!c)
        return;
    // Arrows step by one grid unit, or 0.1 mm without a grid, and the result is not snapped.
    const double step = m_grid > 0 ? m_grid : 0.1;
    double dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    case Qt::Key_Delete:
        // Delete removes only the current item, not the Ctrl-selected extras.
        m_editor.removeComponent(*m_item);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Shift+arrow resizes instead of moving: Shift+Right widens the item by one step.
    if (event->modifiers() & Qt::ShiftModifier)
        m_editor.resizeComponent(*m_item, c->width + dx, c->height + dy);
    else
        m_editor.moveComponent(*m_item, c->x + dx, c->y + dy);
}

} // namespace orv::report
