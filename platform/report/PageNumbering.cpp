/*
 * Queues each finished page with its number and, once it is known, the count it prints, and flush
 * hands pages from the front of the queue to the sink in order. A page of a section with its own
 * count is numbered within that section's run and learns its count when endRun closes the run.
 * Other pages take their document number and either the count given beforehand or the total at
 * finish. A page that prints no count does not wait for one, but it still stays queued behind a
 * page that does.
 */
#include "platform/report/PageNumbering.h"

namespace orv::report {

namespace {

const QString NumberMark = QStringLiteral("%1");
const QString CountMark = QStringLiteral("%2");

bool printsCount(const RenderedPage &page)
{
    for (const DrawItem &d : page.items) {
        if (d.pageNumbers && d.text.contains(CountMark))
            return true;
    }
    return false;
}

} // namespace

PageNumbering::PageNumbering(const Sink *sink, int documentPages) : m_sink(sink), m_documentPages(documentPages) {}

void PageNumbering::add(RenderedPage &&page, int section, bool ownCount)
{
    ++m_pages;
    if (!m_sink)
        return;
    // A page without its own count, or from another section, closes the current run first, so the
    // run's waiting pages learn their count before this page queues.
    if (!ownCount || section != m_runSection)
        endRun();
    Waiting w;
    w.printsCount = printsCount(page);
    if (ownCount) {
        m_runSection = section;
        w.number = ++m_runLength;
        w.inRun = true;
    } else {
        // m_pages already includes this page, so this is its 1-based place in the document.
        w.number = m_pages;
        w.count = m_documentPages;
    }
    w.page = std::move(page);
    m_waiting.push_back(std::move(w));
    flush();
}

void PageNumbering::begin(int section)
{
    if (m_runSection >= 0 && section != m_runSection) {
        endRun();
        flush();
    }
}

void PageNumbering::finish()
{
    endRun();
    for (Waiting &w : m_waiting) {
        if (w.count < 0)
            w.count = m_pages;
    }
    flush();
}

void PageNumbering::endRun()
{
    for (Waiting &w : m_waiting) {
        if (w.inRun && w.count < 0)
            w.count = m_runLength;
    }
    m_runSection = -1;
    m_runLength = 0;
}

void PageNumbering::flush()
{
    while (!m_waiting.empty() && (!m_waiting.front().printsCount || m_waiting.front().count >= 0)) {
        Waiting w = std::move(m_waiting.front());
        m_waiting.pop_front();
        for (DrawItem &d : w.page.items) {
            if (d.pageNumbers) {
                d.text.replace(NumberMark, QString::number(w.number));
                if (w.count >= 0)
                    d.text.replace(CountMark, QString::number(w.count));
                d.pageNumbers = false;
            }
        }
        if (m_sink && !(*m_sink)(std::move(w.page)))
            throw Stopped();
    }
}

} // namespace orv::report
