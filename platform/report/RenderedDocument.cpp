#include "platform/report/RenderedDocument.h"

#include <cmath>
#include <optional>

#include <QPaintDevice>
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
    // On a device of another resolution than MeasureDpi texts are drawn with
    // the font of MeasureDpi in a coordinate system scaled down to the
    // device: whole-pixel glyph advances at a low resolution would otherwise
    // make a text a few per cent wider or narrower, and a wrapped text could
    // take a line more than its box has room for.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : scale * 25.4;
    const double textScale = dpi / MeasureDpi;
    const bool scaledText = std::abs(textScale - 1.0) > 1e-9;
    const QTransform pageTransform = painter.worldTransform();
    const QTransform textTransform = QTransform::fromScale(textScale, textScale) * pageTransform;
    bool inText = false;
    const auto useTextTransform = [&](bool text) {
        if (scaledText && text != inText) {
            painter.setWorldTransform(text ? textTransform : pageTransform);
            inText = text;
        }
    };
    // Fonts and pens are set only when they change: most items of a page
    // share a few.
    const FontSpec *font = nullptr;
    std::optional<QColor> textPen;
    for (const DrawItem &d : page.items) {
        const QRectF r = scaled(d.rect, scale);
        useTextTransform(d.kind == DrawItem::Kind::Text);
        switch (d.kind) {
        case DrawItem::Kind::Text: {
            if (d.text.isEmpty())
                break;
            if (!font || !(*font == d.font)) {
                QFont f = toFont(d.font);
                if (scaledText)
                    f.setPointSizeF(f.pointSizeF() / textScale);
                painter.setFont(f);
                font = &d.font;
            }
            if (textPen != d.color) {
                painter.setPen(d.color);
                textPen = d.color;
            }
            int flags = int(toQt(d.alignment));
            flags |= d.wordWrap ? int(Qt::AlignTop | Qt::TextWordWrap) : int(Qt::AlignVCenter | Qt::TextSingleLine);
            painter.drawText(scaledText ? scaled(d.rect, scale / textScale) : r, flags, d.text);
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
