#pragma once
// Paints rendered pages one after another on a paged device (a printer or a
// PDF writer), one sheet per page, each sheet sized as its page. The painter
// opens on the first page, so pages can come straight from the engine.

#include <QPainter>
#include <QString>

#include "platform/report/RenderedDocument.h"

class QPagedPaintDevice;

namespace orv::report {

class PagePainter {
public:
    explicit PagePainter(QPagedPaintDevice &device);
    ~PagePainter();
    PagePainter(const PagePainter &) = delete;
    PagePainter &operator=(const PagePainter &) = delete;

    // False when the device could not be opened or take a new sheet.
    bool paint(const RenderedPage &page);
    // Ends the device's document; false when no page was painted or the
    // device failed. error() says why.
    bool finish();
    int pages() const { return m_pages; }
    const QString &error() const { return m_error; }

private:
    QPagedPaintDevice &m_device;
    QPainter m_painter;
    double m_width = 0, m_height = 0; // of the last page, millimetres
    double m_scale = 1.0;
    int m_pages = 0;
    QString m_error;
};

} // namespace orv::report
