#pragma once
// Compares a widget rendered offscreen with a stored reference picture.
// Style, palette and font are fixed (zetVasteStijl), so the picture is the same on
// every machine but for the anti-aliasing of the letters: a pixel counts as
// different only when neither the pixel at its place nor one beside it in
// the other picture lies within a tolerance per colour channel, and a small
// share of different pixels is allowed. A layout that shifts or loses a
// control differs in more.

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>

namespace orv::test {

inline constexpr int KanaalTolerantie = 48;        // per colour channel, of 255
inline constexpr double ToegestaanAandeel = 0.0025; // of the pixels

// The style, palette and font of every picture: Fusion with its own palette
// and DejaVu Sans at 12 pixels without hinting. False when that font is not
// installed.
inline bool zetVasteStijl()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(font);
    return QFontInfo(QApplication::font()).family() == QStringLiteral("DejaVu Sans");
}

inline bool gelijkePunten(QRgb p, QRgb q)
{
    return std::abs(qRed(p) - qRed(q)) <= KanaalTolerantie && std::abs(qGreen(p) - qGreen(q)) <= KanaalTolerantie
           && std::abs(qBlue(p) - qBlue(q)) <= KanaalTolerantie;
}

// The pixels of a that have no pixel within the tolerance at the same place
// in b or one pixel beside it: letters drawn a little otherwise still match,
// a control that moved or went does not.
inline qint64 zonderTegenhanger(const QImage &a, const QImage &b)
{
    qint64 aantal = 0;
    for (int r = 0; r < a.height(); ++r) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(r));
        for (int c = 0; c < a.width(); ++c) {
            bool gevonden = false;
            for (int dr = -1; dr <= 1 && !gevonden; ++dr) {
                const int rr = r + dr;
                if (rr < 0 || rr >= b.height())
                    continue;
                const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(rr));
                for (int dc = -1; dc <= 1 && !gevonden; ++dc) {
                    const int cc = c + dc;
                    gevonden = cc >= 0 && cc < b.width() && gelijkePunten(p[c], q[cc]);
                }
            }
            aantal += !gevonden;
        }
    }
    return aantal;
}

// The share of pixels that differ, seen from either picture; 1 for pictures
// of another size.
inline double beeldVerschil(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    const qint64 anders = std::max(zonderTegenhanger(x, y), zonderTegenhanger(y, x));
    return double(anders) / (double(x.width()) * x.height());
}

} // namespace orv::test
