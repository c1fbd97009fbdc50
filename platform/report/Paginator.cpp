/*
 * Lays blocks down a page between its header and footer. It starts a new page when a block's
 * section changes, when a break is asked for, or when the block, or the kept run it begins, does
 * not fit. Blocks added inside keeps are held until the outermost keep ends, and the run's total
 * height is stored on its first block. Columnar blocks fill a row side by side, and then the
 * cursor moves below the tallest of them.
 */
#include "platform/report/Paginator.h"

namespace orv::report {

namespace {
// Tolerance for millimetre positions summed as doubles, so a block that fits exactly is not pushed
// to the next page.
constexpr double Epsilon = 1e-6;
}

Paginator::Paginator(PageNumbering &numbering, bool countOnly) : m_numbering(numbering), m_countOnly(countOnly) {}

void Paginator::add(Block &&block)
{
    if (m_keepDepth > 0)
        m_held.push_back(std::move(block));
    else
        place(std::move(block));
}

size_t Paginator::beginKeep()
{
    ++m_keepDepth;
    return m_held.size();
}

void Paginator::endKeep(size_t start)
{
    // A keep with no blocks added has nothing to mark; when nested keeps start at the same block,
    // max leaves the larger, outer height.
    if (start < m_held.size()) {
        double height = 0.0;
        for (size_t k = start; k < m_held.size(); ++k)
            height += m_held[k].height;
        m_held[start].keepHeight = std::max(m_held[start].keepHeight, height);
    }
    if (m_keepDepth > 0 && --m_keepDepth == 0) {
        std::vector<Block> held = std::move(m_held);
        m_held.clear();
        for (Block &b : held)
            place(std::move(b));
    }
}

void Paginator::finish(const std::shared_ptr<const PageSection> &section, const std::shared_ptr<const PageBands> &bands)
{
    while (m_keepDepth > 0)
        endKeep(m_held.size());
    if (!m_started)
        startPage(section, bands);
    finishPage();
    m_numbering.finish();
}

void Paginator::put(const Block &block, double x, double y)
{
    if (m_countOnly)
        return;
    for (const DrawItem &d : block.items) {
        m_page.items.push_back(d);
        m_page.items.back().rect.translate(x, y);
    }
}

void Paginator::put(Block &&block, double x, double y)
{
    if (m_countOnly)
        return;
    for (DrawItem &d : block.items) {
        d.rect.translate(x, y);
        m_page.items.push_back(std::move(d));
    }
}

void Paginator::startPage(const std::shared_ptr<const PageSection> &section, const std::shared_ptr<const PageBands> &bands)
{
    finishPage();
    // finishPage has already handed on the previous page, so numbering can close an own-count run
    // of another section before this page joins.
    m_numbering.begin(section->id);
    m_section = section;
    m_bands = bands;
    const PageSetup &ps = section->page;
    m_page = RenderedPage();
    m_page.width = ps.pageWidth();
    m_page.height = ps.pageHeight();
    m_left = ps.marginLeft;
    put(bands->style, ps.marginLeft, ps.marginTop);
    put(bands->header, ps.marginLeft, ps.marginTop);
    // Body from below the header to above the footer; a 297 mm page with margins 10 and 16, header
    // 20 and footer 12 gives 30 to 269.
    m_bodyTop = ps.marginTop + bands->header.height;
    m_bodyBottom = ps.pageHeight() - ps.marginBottom - bands->footer.height;
    m_y = m_bodyTop;
    m_column = 0;
    m_rowHeight = 0.0;
    m_open = true;
    m_started = true;
}

void Paginator::finishPage()
{
    if (!m_open)
        return;
    const PageSetup &ps = m_section->page;
    put(m_bands->footer, ps.marginLeft, ps.pageHeight() - ps.marginBottom - m_bands->footer.height);
    m_open = false;
    m_bands.reset();
    m_numbering.add(std::move(m_page), m_section->id, m_section->ownPageCount);
    m_page = RenderedPage();
}

void Paginator::endRow()
{
    if (m_column > 0) {
        m_y = m_rowTop + m_rowHeight;
        m_column = 0;
        m_rowHeight = 0.0;
    }
}

void Paginator::place(Block &&b)
{
    const bool columnar = b.columns > 1;
    if (!columnar)
        endRow();
    bool needPage = !m_open || b.section->id != m_section->id;
    // A block at the top of a page's body stays there even when it is too tall, so an oversized
    // block cannot start page after page.
    if (!needPage && m_column == 0 && m_y > m_bodyTop + Epsilon) {
        // Blocks kept together go to a new page when they fit on one; a
        // run taller than a page starts where it is.
        double needed = b.height;
        if (b.keepHeight > needed && b.keepHeight <= m_bodyBottom - m_bodyTop + Epsilon)
            needed = b.keepHeight;
        if (b.pageBreakBefore || m_y + needed > m_bodyBottom + Epsilon)
            needPage = true;
    }
    if (needPage) {
        startPage(b.section, b.pageBands);
        if (b.repeat) {
            for (const Block &r : b.repeat->blocks) {
                put(r, m_left + r.xOffset, m_y);
                m_y += r.height;
            }
        }
    }
    if (columnar) {
        if (m_column == 0) {
            m_rowTop = m_y;
            m_rowHeight = 0.0;
        }
        m_rowHeight = std::max(m_rowHeight, b.height);
        // The third column (m_column 2) with columnStep 65 sits 130 mm right of the first.
        const double x = m_left + b.xOffset + m_column * b.columnStep;
        const int columns = b.columns;
        put(std::move(b), x, m_rowTop);
        if (++m_column >= columns)
            endRow();
    } else {
        const double x = m_left + b.xOffset;
        const double height = b.height;
        put(std::move(b), x, m_y);
        m_y += height;
    }
}

} // namespace orv::report
