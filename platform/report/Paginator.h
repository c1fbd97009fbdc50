#pragma once
// Places generated blocks on pages (used by ReportRenderer): page breaks,
// groups kept together, columns, sections with their own page setup, and the
// heads of a child sub-report printed again at the top of a page it
// continues on. Each full page goes to the page numbering at once.

#include <memory>
#include <vector>

#include "platform/report/Layout.h"
#include "platform/report/PageNumbering.h"
#include "platform/report/RenderedDocument.h"

namespace orv::report {

// A run of pages with one page setup and its own header and footer.
struct PageSection {
    int id = 0;
    PageSetup page;
    bool ownPageCount = false; // page N of M counts within the section
};

struct PageBands;
struct RepeatedBlocks;

// A band generated for one record: what it draws, relative to its top left.
struct Block {
    double height = 0.0;
    double xOffset = 0.0;      // child sub-reports sit where their component sits
    std::vector<DrawItem> items;
    std::shared_ptr<const PageSection> section;
    std::shared_ptr<const PageBands> pageBands;   // the page header, footer and style in force
    std::shared_ptr<const RepeatedBlocks> repeat; // printed above this block when it starts a page
    bool pageBreakBefore = false;
    double keepHeight = 0.0;   // height of the blocks from this one on that must share its page
    int columns = 1;
    double columnStep = 0.0;
};

// Page header, footer and style as generated for one data state.
struct PageBands {
    Block header, footer, style;
};

struct RepeatedBlocks {
    std::vector<Block> blocks;
};

class Paginator {
public:
    // Count only: pages are counted but nothing is drawn on them.
    Paginator(PageNumbering &numbering, bool countOnly);

    void add(Block &&block);
    // Blocks added between beginKeep and the matching endKeep are held and
    // placed on one page when they fit on an empty one.
    size_t beginKeep();
    void endKeep(size_t start);
    // Ends the last page; a document without blocks still gets one page of
    // `section` with `bands`.
    void finish(const std::shared_ptr<const PageSection> &section, const std::shared_ptr<const PageBands> &bands);

private:
    void place(Block &&block);
    void put(const Block &block, double x, double y);
    void put(Block &&block, double x, double y);
    void startPage(const std::shared_ptr<const PageSection> &section, const std::shared_ptr<const PageBands> &bands);
    void finishPage();
    void endRow();

    PageNumbering &m_numbering;
    bool m_countOnly;
    std::vector<Block> m_held;
    int m_keepDepth = 0;

    RenderedPage m_page;
    std::shared_ptr<const PageSection> m_section;
    std::shared_ptr<const PageBands> m_bands;
    bool m_open = false;
    bool m_started = false;
    double m_y = 0.0, m_bodyTop = 0.0, m_bodyBottom = 0.0, m_left = 0.0;
    int m_column = 0;
    double m_rowTop = 0.0, m_rowHeight = 0.0;
};

} // namespace orv::report
