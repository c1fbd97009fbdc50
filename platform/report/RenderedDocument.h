#pragma once
// The outcome of rendering: pages of simple drawn elements in millimetres.
// Every output (preview, printer, PDF) paints these same pages.

#include <vector>

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include "platform/report/Layout.h"

class QPainter;

namespace orv::report {

struct DrawItem {
    enum class Kind { Text, Line, Shape, Image };
    Kind kind = Kind::Text;
    QRectF rect;              // for a line: from topLeft to bottomRight
    QString text;
    FontSpec font;
    Alignment alignment = Alignment::Left;
    bool wordWrap = false;
    QColor color = Qt::black; // text colour, line and shape pen
    QColor fillColor;         // shapes; invalid: none
    double penWidth = 0.3;
    ShapeKind shape = ShapeKind::Rectangle;
    QImage image;
    // Text holds "%1" for the page number and "%2" for the page count; they
    // are filled in once all pages are known.
    bool pageNumbers = false;
};

struct RenderedPage {
    double width = 210.0;     // millimetres
    double height = 297.0;
    std::vector<DrawItem> items;
};

struct RenderedDocument {
    std::vector<RenderedPage> pages;
    int pageCount() const { return int(pages.size()); }
};

// The resolution at which the engine measures texts (where wrapped lines
// break, how far a memo stretches): that of the PDF output.
inline constexpr double MeasureDpi = 1200.0;

// Paints one page with `scale` device pixels per millimetre; fonts are sized
// for the painter's device, so the same call serves screen and print. Texts
// are laid out at MeasureDpi and scaled to the device, so that at every zoom
// and resolution they break and end where the engine measured them.
void paintPage(QPainter &painter, const RenderedPage &page, double scale);

// A font for a spec as the engine measures and paints it.
QFont toFont(const FontSpec &spec);

} // namespace orv::report
