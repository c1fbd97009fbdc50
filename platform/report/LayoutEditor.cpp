/*
 * Holds one report layout and edits it through whole-layout snapshots. Each editing method hands a
 * lambda to apply, which copies the layout, runs the lambda on the live one, and keeps the result
 * only when the lambda succeeds and something actually changed. A kept change pushes the copy on
 * the undo stack, clears redo and emits changed; undo and redo swap whole layouts between the
 * stacks. Bands are addressed by type plus group index and items by band plus position, resolved
 * by bandOf and itemOf, which give null for anything out of range.
 */
#include "platform/report/LayoutEditor.h"

#include <algorithm>

namespace orv::report {

namespace {

// MinSize is the smallest width or height resizeComponent allows for anything but a line; MaxMm is
// the upper bound of every clamp here.
constexpr double MinSize = 1.0;
constexpr double MaxMm = 10000.0;

// Lines may shrink to zero in resizeComponent, unlike other components.
bool isLine(const Component &c) { return c.type == ComponentType::Line; }

} // namespace

LayoutEditor::LayoutEditor(QObject *parent) : QObject(parent) {}

// The new layout is also the saved state, and the history is cleared, so undo cannot go back into
// the previous layout.
void LayoutEditor::setLayout(ReportLayout layout)
{
    m_layout = std::move(layout);
    m_saved = m_layout;
    m_undo.clear();
    m_redo.clear();
    emit changed();
}

template <class F>
bool LayoutEditor::apply(F change)
{
    ReportLayout before = m_layout;
    // A failed lambda may already have altered the layout, so the copy is put back. An edit that
    // leaves the layout equal, such as moving an item to where it already is, adds no undo step
    // and emits nothing.
    if (!change(m_layout) || m_layout == before) {
        m_layout = std::move(before);
        return false;
    }
    m_undo.push_back(std::move(before));
    m_redo.clear();
    emit changed();
    return true;
}

// Bands in drawing order, group headers from outer to inner and footers back out. With two groups:
// Title, PageHeader, GroupHeader 0, GroupHeader 1, Detail, GroupFooter 1, GroupFooter 0, Summary,
// PageFooter, PageStyle.
std::vector<LayoutEditor::BandRef> LayoutEditor::bands() const
{
    std::vector<BandRef> out{{BandType::Title}, {BandType::PageHeader}};
    const int groups = int(m_layout.groups.size());
    for (int g = 0; g < groups; ++g)
        out.push_back({BandType::GroupHeader, g});
    out.push_back({BandType::Detail});
    for (int g = groups - 1; g >= 0; --g)
        out.push_back({BandType::GroupFooter, g});
    out.push_back({BandType::Summary});
    out.push_back({BandType::PageFooter});
    out.push_back({BandType::PageStyle});
    return out;
}

// Only group bands can fail, on an index outside the groups; every other type comes from
// layout.band. The layout is a parameter so that apply's lambdas resolve refs in the layout they
// are given.
Band *LayoutEditor::bandOf(ReportLayout &layout, const BandRef &ref) const
{
    switch (ref.type) {
    case BandType::GroupHeader:
    case BandType::GroupFooter:
        if (ref.group < 0 || ref.group >= int(layout.groups.size()))
            return nullptr;
        return ref.type == BandType::GroupHeader ? &layout.groups[size_t(ref.group)].header
                                                 : &layout.groups[size_t(ref.group)].footer;
    default:
        return &layout.band(ref.type);
    }
}

Component *LayoutEditor::itemOf(ReportLayout &layout, const ItemRef &ref) const
{
    Band *b = bandOf(layout, ref.band);
    if (!b || ref.index < 0 || ref.index >= int(b->items.size()))
        return nullptr;
    return &b->items[size_t(ref.index)];
}

const Band *LayoutEditor::band(const BandRef &ref) const
{
    // The const_cast lets the const readers share the lookup; the result is handed out only as a
    // const pointer.
    return bandOf(const_cast<ReportLayout &>(m_layout), ref);
}

const Component *LayoutEditor::item(const ItemRef &ref) const
{
    return itemOf(const_cast<ReportLayout &>(m_layout), ref);
}

QString LayoutEditor::bandName(const BandRef &ref) const
{
    // A group is shown by its name, or else by its field; trimmed drops the trailing space when
    // both are empty, giving "Groepkop".
    const auto groupName = [&] {
        if (ref.group < 0 || ref.group >= int(m_layout.groups.size()))
            return QString();
        const Group &g = m_layout.groups[size_t(ref.group)];
        return g.name.isEmpty() ? g.field : g.name;
    };
    switch (ref.type) {
    case BandType::Title: return QStringLiteral("Titel");
    case BandType::PageHeader: return QStringLiteral("Paginakop");
    case BandType::Detail: return QStringLiteral("Detail");
    case BandType::PageFooter: return QStringLiteral("Paginavoet");
    case BandType::Summary: return QStringLiteral("Samenvatting");
    case BandType::PageStyle: return QStringLiteral("Achtergrond");
    case BandType::GroupHeader: return QStringLiteral("Groepkop %1").arg(groupName()).trimmed();
    case BandType::GroupFooter: return QStringLiteral("Groepvoet %1").arg(groupName()).trimmed();
    }
    return {};
}

LayoutEditor::ItemRef LayoutEditor::addComponent(const BandRef &ref, Component component)
{
    ItemRef added;
    apply([&](ReportLayout &l) {
        Band *b = bandOf(l, ref);
        if (!b)
            return false;
        // The position is clamped. When the band does not exist, the returned ref stays
        // default-constructed.
        component.x = std::clamp(component.x, 0.0, MaxMm);
        component.y = std::clamp(component.y, 0.0, MaxMm);
        if (component.type == ComponentType::SubReport && component.report.empty())
            component.report.emplace_back();
        b->items.push_back(std::move(component));
        // The band grows to hold the new item.
        const Component &c = b->items.back();
        // For example, a band 20 high that receives an item at y 18, 5 high, grows to 23; adding
        // never shrinks a band.
        b->height = std::max(b->height, c.y + c.height);
        added = {ref, int(b->items.size()) - 1};
        return true;
    });
    return added;
}

bool LayoutEditor::removeComponent(const ItemRef &ref)
{
    return apply([&](ReportLayout &l) {
        // Checking the item first also guarantees that the band lookup below is non-null. Later
        // items in the band move down one index, so refs to them change.
        if (!itemOf(l, ref))
            return false;
        Band *b = bandOf(l, ref.band);
        b->items.erase(b->items.begin() + ref.index);
        return true;
    });
}

bool LayoutEditor::moveComponent(const ItemRef &ref, double x, double y)
{
    return apply([&](ReportLayout &l) {
        Component *c = itemOf(l, ref);
        if (!c)
            return false;
        // Moving does not grow the band, unlike adding.
        c->x = std::clamp(x, 0.0, MaxMm);
        c->y = std::clamp(y, 0.0, MaxMm);
        return true;
    });
}

bool LayoutEditor::resizeComponent(const ItemRef &ref, double width, double height)
{
    return apply([&](ReportLayout &l) {
        Component *c = itemOf(l, ref);
        if (!c)
            return false;
        // For example, a width of -3 becomes 1 for a shape and 0 for a line.
        const double min = isLine(*c) ? 0.0 : MinSize;
        c->width = std::clamp(width, min, MaxMm);
        c->height = std::clamp(height, min, MaxMm);
        return true;
    });
}

// The item is replaced whole, with no clamping.
bool LayoutEditor::changeComponent(const ItemRef &ref, const Component &component)
{
    return apply([&](ReportLayout &l) {
        Component *c = itemOf(l, ref);
        if (!c)
            return false;
        *c = component;
        return true;
    });
}

bool LayoutEditor::align(const std::vector<ItemRef> &items, Edge edge)
{
    if (items.size() < 2)
        return false;
    return apply([&](ReportLayout &l) {
        std::vector<Component *> cs;
        for (const ItemRef &ref : items) {
            // Any ref that does not resolve discards the whole alignment.
            Component *c = itemOf(l, ref);
            if (!c)
                return false;
            cs.push_back(c);
        }
        const Component &first = *cs.front();
        for (Component *c : cs) {
            switch (edge) {
            case Edge::Left: c->x = first.x; break;
            case Edge::Top: c->y = first.y; break;
            // Right and bottom align the far edges, floored at 0: with the first item at x 10 and
            // 50 wide, an item 70 wide would go to -10 and is set to 0. The first item itself
            // stays where it is.
            case Edge::Right: c->x = std::max(0.0, first.x + first.width - c->width); break;
            case Edge::Bottom: c->y = std::max(0.0, first.y + first.height - c->height); break;
            }
        }
        return true;
    });
}

bool LayoutEditor::setBandHeight(const BandRef &ref, double height)
{
    return apply([&](ReportLayout &l) {
        Band *b = bandOf(l, ref);
        if (!b)
            return false;
        b->height = std::clamp(height, 0.0, MaxMm);
        return true;
    });
}

int LayoutEditor::addGroup(Group group)
{
    const bool added = apply([&](ReportLayout &l) {
        // The new group is innermost: its header comes last among the headers and its footer first
        // among the footers (see bands).
        l.groups.push_back(std::move(group));
        return true;
    });
    return added ? int(m_layout.groups.size()) - 1 : -1;
}

bool LayoutEditor::removeGroup(int index)
{
    return apply([&](ReportLayout &l) {
        if (index < 0 || index >= int(l.groups.size()))
            return false;
        // Groups after the removed one move down an index, so refs to their bands change.
        l.groups.erase(l.groups.begin() + index);
        return true;
    });
}

bool LayoutEditor::changeGroup(int index, const Group &group)
{
    return apply([&](ReportLayout &l) {
        if (index < 0 || index >= int(l.groups.size()))
            return false;
        // Only these five settings are copied; the group's header and footer bands are kept.
        Group &g = l.groups[size_t(index)];
        g.name = group.name;
        g.pipeline = group.pipeline;
        g.field = group.field;
        g.newPage = group.newPage;
        g.keepTogether = group.keepTogether;
        return true;
    });
}

bool LayoutEditor::setPage(const PageSetup &page)
{
    return apply([&](ReportLayout &l) {
        // Margins must be non-negative and leave room between them: with a page width of 210, left
        // and right margins of 105 each are refused.
        if (page.marginLeft < 0 || page.marginRight < 0 || page.marginTop < 0 || page.marginBottom < 0
            || page.marginLeft + page.marginRight >= page.pageWidth()
            || page.marginTop + page.marginBottom >= page.pageHeight())
            return false;
        l.page = page;
        return true;
    });
}

bool LayoutEditor::setColumns(int count, double width, double spacing)
{
    return apply([&](ReportLayout &l) {
        // Allows 1 to 20 columns, with non-negative width and spacing.
        if (count < 1 || count > 20 || width < 0 || spacing < 0)
            return false;
        l.columns = count;
        l.columnWidth = width;
        l.columnSpacing = spacing;
        return true;
    });
}

bool LayoutEditor::setPipeline(const QString &pipeline)
{
    return apply([&](ReportLayout &l) {
        l.pipeline = pipeline;
        return true;
    });
}

bool LayoutEditor::undo()
{
    // The current layout goes onto the redo stack and the last snapshot comes back; the saved copy
    // is untouched.
    if (m_undo.empty())
        return false;
    m_redo.push_back(std::move(m_layout));
    m_layout = std::move(m_undo.back());
    m_undo.pop_back();
    emit changed();
    return true;
}

bool LayoutEditor::redo()
{
    // Mirrors undo: the current layout goes back onto the undo stack and the last undone one
    // returns.
    if (m_redo.empty())
        return false;
    m_undo.push_back(std::move(m_layout));
    m_layout = std::move(m_redo.back());
    m_redo.pop_back();
    emit changed();
    return true;
}

} // namespace orv::report
