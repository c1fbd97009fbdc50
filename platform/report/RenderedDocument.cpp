#include "platform/report/RenderedDocument.h"

#include <optional>

#include <QPainter>

namespace orv::report {

QFont toFont(const FontSpec &spec)
{
    QFont f(spec.family);
    f.setPointSizeF(spec.size > 0 ? spec.size : 10.0);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setKerning(false);
    // No ligatures: "fi" stays two letters for text extraction and search
    // in PDF files.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

namespace {

Qt::Alignment toQt(Alignment a)
{
    switch (a) {
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

QRectF scaled(const QRectF &r, double s)
{
    return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s);
}

} // namespace

void paintPage(QPainter &painter, const RenderedPage &page, double scale)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Fonts and pens are set only when they change: most items of a page
    // share a few.
    const FontSpec *font = nullptr;
    std::optional<QColor> textPen;
    for (const DrawItem &d : page.items) {
        const QRectF r = scaled(d.rect, scale);
        switch (d.kind) {
        case DrawItem::Kind::Text: {
            if (d.text.isEmpty())
                break;
            if (!font || !(*font == d.font)) {
                painter.setFont(toFont(d.font));
                font = &d.font;
            }
            if (textPen != d.color) {
                painter.setPen(d.color);
                textPen = d.color;
            }
            int flags = int(toQt(d.alignment));
            flags |= d.wordWrap ? int(Qt::AlignTop | Qt::TextWordWrap) : int(Qt::AlignVCenter | Qt::TextSingleLine);
            painter.drawText(r, flags, d.text);
            break;
        }
        case DrawItem::Kind::Line:
            painter.setPen(QPen(d.color, std::max(d.penWidth * scale, 1.0)));
            textPen.reset();
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case DrawItem::Kind::Shape: {
            painter.setPen(d.penWidth > 0 ? QPen(d.color, std::max(d.penWidth * scale, 1.0)) : QPen(Qt::NoPen));
            textPen.reset();
            painter.setBrush(d.fillColor.isValid() ? QBrush(d.fillColor) : QBrush(Qt::NoBrush));
            if (d.shape == ShapeKind::Ellipse)
                painter.drawEllipse(r);
            else if (d.shape == ShapeKind::RoundRect)
                painter.drawRoundedRect(r, 2.0 * scale, 2.0 * scale);
            else
                painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case DrawItem::Kind::Image:
            painter.drawImage(r, d.image);
            break;
        }
    }
    painter.restore();
}

} // namespace orv::report
