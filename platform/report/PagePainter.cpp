/*
 * Paints rendered pages onto a paged device one sheet at a time. The first paint sets the page
 * layout, opens the painter and fixes the scale. Later paints change the layout only when the size
 * differs and then start a new sheet. finish closes the painter and fails when nothing was
 * painted; error() keeps the last failure's message.
 */
#include "platform/report/PagePainter.h"

#include <QPagedPaintDevice>

namespace orv::report {

namespace {

QPageLayout layoutFor(const RenderedPage &page)
{
    // QPageSize is given the portrait size, and a page wider than it is tall is turned by the
    // landscape orientation; 297 by 210 mm becomes 210 by 297 mm with Landscape.
    const bool landscape = page.width > page.height;
    const QSizeF portrait = landscape ? QSizeF(page.height, page.width) : QSizeF(page.width, page.height);
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace

PagePainter::PagePainter(QPagedPaintDevice &device) : m_device(device) {}

PagePainter::~PagePainter()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool PagePainter::paint(const RenderedPage &page)
{
    const bool sameSize = m_pages > 0 && page.width == m_width && page.height == m_height;
    m_width = page.width;
    m_height = page.height;
    if (m_pages == 0) {
        m_device.setPageLayout(layoutFor(page));
        if (!m_painter.begin(&m_device)) {
            m_error = QStringLiteral("Het apparaat kon niet geopend worden");
            return false;
        }
        // Device pixels per millimetre; at 1200 dpi this is 1200 / 25.4, about 47.2.
        m_scale = m_device.logicalDpiX() / 25.4;
    } else {
        if (!sameSize)
            m_device.setPageLayout(layoutFor(page));
        if (!m_device.newPage()) {
            m_error = QStringLiteral("Het apparaat kon geen nieuwe pagina beginnen");
            return false;
        }
    }
    paintPage(m_painter, page, m_scale);
    ++m_pages;
    return true;
}

bool PagePainter::finish()
{
    if (m_pages == 0) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("Het rapport heeft geen pagina's");
        return false;
    }
    if (!m_painter.end()) {
        m_error = QStringLiteral("Het apparaat kon de uitvoer niet afsluiten");
        return false;
    }
    return true;
}

} // namespace orv::report
