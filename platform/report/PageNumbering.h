#pragma once
// Fills in the page numbers and counts of finished pages and hands the pages
// on in order (used by ReportRenderer). A page waits only while the count it
// prints is not known yet: until its section ends for a section that counts
// its own pages, otherwise until the document ends, unless the document's
// page count was given beforehand.

#include <deque>
#include <functional>

#include "platform/report/RenderedDocument.h"

namespace orv::report {

class PageNumbering {
public:
    using Sink = std::function<bool(RenderedPage &&page)>;

    // Thrown out of add() and finish() when the sink refuses a page.
    struct Stopped {};

    // Without a sink the pages are only counted. `documentPages` is the page
    // count of the whole document when known beforehand, otherwise -1.
    PageNumbering(const Sink *sink, int documentPages);

    // A page of `section` begins: a section counting its own pages before
    // it has ended.
    void begin(int section);
    // `section` tells the pages of one section apart; `ownCount`: the section
    // numbers and counts its own pages.
    void add(RenderedPage &&page, int section, bool ownCount);
    void finish();
    int pages() const { return m_pages; }

private:
    struct Waiting {
        RenderedPage page;
        int number = 0;
        int count = -1;       // -1: not known yet
        bool inRun = false;   // a page of the section counting its own pages now
        bool printsCount = false;
    };
    void endRun();
    void flush();

    const Sink *m_sink;
    int m_documentPages;
    int m_pages = 0;
    int m_runSection = -1;
    int m_runLength = 0;
    std::deque<Waiting> m_waiting;
};

} // namespace orv::report
