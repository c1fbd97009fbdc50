/*
 * Turns a RenderedDocument into a self-checking byte format and back, and wraps that in file
 * writing and reading. Writer appends little-endian integers, doubles by their bit pattern and
 * length-prefixed byte strings to a growing buffer. writeItem and toBytes lay out the body, then
 * put magic, version, body length and a SHA-256 of the body in front. fromBytes checks those four
 * before a Reader walks the body. readItem also bounds each number and enumeration, and any failed
 * read turns the whole input into an error.
 */
#include "platform/report/ReportArchive.h"

#include <cmath>
#include <cstring>

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace orv::report {

namespace {

constexpr qsizetype HashSize = 32;
// Example: 8 + 4 + 8 + 32 = 52 bytes, for magic, version, body length and hash.
constexpr qsizetype HeaderSize = 8 + 4 + 8 + HashSize;
// Larger files are not taken for archives of printed pages.
constexpr qint64 MaxFileSize = qint64(1) << 30;
// The smallest page and item as written, to bound counts by the bytes left.
constexpr qsizetype MinPageSize = 8 + 8 + 4;
// One item with empty text, family and image: kind 1, rect 32, two empty strings 4 each, size 8,
// flags 1, alignment 1, colour 4, fill flag 1, fill 4, pen 8, shape 1, image length 4, which is 73
// bytes; a page is 8 + 8 + 4 = 20.
constexpr qsizetype MinItemSize = 1 + 4 * 8 + 4 + 4 + 8 + 1 + 1 + 4 + 1 + 4 + 8 + 1 + 4;

// Bits packed into the single flags byte; the reader rejects any other bit.
enum Flag : quint8 { Bold = 1, Italic = 2, WordWrap = 4 };

QString damaged()
{
    return QStringLiteral("Het archiefbestand is beschadigd");
}

class Writer {
public:
    void u8(quint8 v) { m_out.append(char(v)); }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_out.append(b, 4);
    }
    void u64(quint64 v)
    {
        char b[8];
        qToLittleEndian(v, b);
        m_out.append(b, 8);
    }
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        // The double travels as its raw 64 bits, so reading them back yields exactly the same
        // value.
        u64(bits);
    }
    void bytes(const QByteArray &b)
    {
        u32(quint32(b.size()));
        m_out.append(b);
    }
    void text(const QString &s) { bytes(s.toUtf8()); }
    QByteArray &out() { return m_out; }

private:
    QByteArray m_out;
};

// Reads from a block of bytes; every read checks what is left, and the
// first failure makes every later read fail too.
class Reader {
public:
    explicit Reader(QByteArrayView in) : m_in(in) {}

    bool ok() const { return m_ok; }
    qsizetype left() const { return m_in.size() - m_pos; }
    bool atEnd() const { return m_pos == m_in.size(); }
    void fail() { m_ok = false; }

    quint8 u8()
    {
        if (!take(1))
            return 0;
        // take has already advanced, so the byte read is the one just before the new position.
        return quint8(m_in[m_pos - 1]);
    }
    quint32 u32()
    {
        if (!take(4))
            return 0;
        return qFromLittleEndian<quint32>(m_in.data() + m_pos - 4);
    }
    quint64 u64()
    {
        if (!take(8))
            return 0;
        return qFromLittleEndian<quint64>(m_in.data() + m_pos - 8);
    }
    // A finite number within [lo, hi]; anything else fails.
    double f64(double lo, double hi)
    {
        const quint64 bits = u64();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        // NaN fails both comparisons, so isfinite is what rejects it, along with infinities.
        if (!std::isfinite(v) || v < lo || v > hi) {
            m_ok = false;
            return 0;
        }
        return v;
    }
    // A small enumeration value up to `last`.
    template <typename E>
    E choice(E last)
    {
        const quint8 v = u8();
        if (v > quint8(last))
            m_ok = false;
        // After a failure E(0) is returned, so a caller can go on reading and judge ok once.
        return m_ok ? E(v) : E(0);
    }
    QByteArray bytes()
    {
        const quint32 n = u32();
        // Compared in 64 bits so that no length wraps. A length beyond what is left fails before
        // any byte is copied.
        if (!m_ok || n > quint64(left())) {
            m_ok = false;
            return {};
        }
        m_pos += qsizetype(n);
        return m_in.sliced(m_pos - qsizetype(n), qsizetype(n)).toByteArray();
    }
    QString text()
    {
        const QByteArray b = bytes();
        return QString::fromUtf8(b);
    }
    // A count of things each at least `minSize` bytes long.
    quint32 count(qsizetype minSize)
    {
        const quint32 n = u32();
        // Example: a page count of 1000 needs at least 20000 bytes left; with 500 left it fails.
        // This keeps the reserve calls in fromBytes from sizing a vector by a forged count.
        if (m_ok && quint64(n) * quint64(minSize) > quint64(left()))
            m_ok = false;
        return m_ok ? n : 0;
    }

private:
    bool take(qsizetype n)
    {
        // Once failed, every read returns 0 without moving the position.
        if (!m_ok || left() < n) {
            m_ok = false;
            return false;
        }
        m_pos += n;
        return true;
    }

    QByteArrayView m_in;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

QByteArray png(const QImage &image)
{
    // A null image becomes an empty byte string, which readItem takes as no image.
    if (image.isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

void writeItem(Writer &w, const DrawItem &d)
{
    w.u8(quint8(d.kind));
    w.f64(d.rect.x());
    w.f64(d.rect.y());
    w.f64(d.rect.width());
    w.f64(d.rect.height());
    w.text(d.text);
    w.text(d.font.family);
    w.f64(d.font.size);
    w.u8(quint8((d.font.bold ? Bold : 0) | (d.font.italic ? Italic : 0) | (d.wordWrap ? WordWrap : 0)));
    w.u8(quint8(d.alignment));
    w.u32(d.color.rgba());
    w.u8(d.fillColor.isValid() ? 1 : 0);
    // The fill colour is written even when invalid, as 0, so every item has the same fixed fields
    // and MinItemSize holds.
    w.u32(d.fillColor.isValid() ? d.fillColor.rgba() : 0);
    w.f64(d.penWidth);
    w.u8(quint8(d.shape));
    w.bytes(png(d.image));
}

// Positions and sizes far beyond any paper are taken for damage.
constexpr double MaxMm = 100000.0;

bool readItem(Reader &r, DrawItem &d)
{
    // Reads go on after a failure and return zeros; the ok check before the image decides for all
    // of them.
    d.kind = r.choice(DrawItem::Kind::Image);
    const double x = r.f64(-MaxMm, MaxMm);
    const double y = r.f64(-MaxMm, MaxMm);
    const double width = r.f64(-MaxMm, MaxMm);
    const double height = r.f64(-MaxMm, MaxMm);
    // Width and height may be negative, since a line's rect runs from topLeft to bottomRight in
    // either direction.
    d.rect = QRectF(x, y, width, height);
    d.text = r.text();
    d.font.family = r.text();
    d.font.size = r.f64(0, 1000);
    const quint8 flags = r.u8();
    if (flags & ~quint8(Bold | Italic | WordWrap))
        r.fail();
    d.font.bold = flags & Bold;
    d.font.italic = flags & Italic;
    d.wordWrap = flags & WordWrap;
    d.alignment = r.choice(Alignment::Right);
    d.color = QColor::fromRgba(r.u32());
    const quint8 filled = r.u8();
    // The fill colour is read before the flag is checked so that the position stays in step with
    // the writer.
    const QRgb fill = r.u32();
    if (filled > 1)
        r.fail();
    d.fillColor = filled ? QColor::fromRgba(fill) : QColor();
    d.penWidth = r.f64(0, 1000);
    d.shape = r.choice(ShapeKind::Ellipse);
    const QByteArray image = r.bytes();
    // Stops here so that no image is decoded from bytes that follow a failed field.
    if (!r.ok())
        return false;
    // A non-empty image that does not decode as PNG marks the archive damaged.
    if (!image.isEmpty() && !d.image.loadFromData(image, "PNG"))
        r.fail();
    return r.ok();
}

} // namespace

const QByteArray &ReportArchive::magic()
{
    // CR and LF are part of the eight bytes compared, so a copy that converts line endings no
    // longer matches.
    static const QByteArray m("ORVRAF\r\n", 8);
    return m;
}

QByteArray ReportArchive::toBytes(const RenderedDocument &doc)
{
    Writer body;
    // The body is built first because the header needs its length and hash.
    body.u32(quint32(doc.pages.size()));
    for (const RenderedPage &page : doc.pages) {
        body.f64(page.width);
        body.f64(page.height);
        body.u32(quint32(page.items.size()));
        for (const DrawItem &d : page.items)
            writeItem(body, d);
    }
    Writer file;
    file.out().append(magic());
    file.u32(Version);
    file.u64(quint64(body.out().size()));
    // The raw 32-byte digest, matching HashSize.
    file.out().append(QCryptographicHash::hash(body.out(), QCryptographicHash::Sha256));
    file.out().append(body.out());
    return std::move(file.out());
}

std::optional<RenderedDocument> ReportArchive::fromBytes(const QByteArray &bytes, QString *error)
{
    const auto fail = [error](const QString &why) -> std::optional<RenderedDocument> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (bytes.size() < HeaderSize || !bytes.startsWith(magic()))
        return fail(QStringLiteral("Het bestand is geen archiefbestand"));
    // This reader sees the 44 header bytes after the magic and reads only the version and the
    // length from them.
    Reader header(QByteArrayView(bytes).first(HeaderSize).sliced(magic().size()));
    const quint32 version = header.u32();
    const quint64 length = header.u64();
    if (version != Version)
        return fail(QStringLiteral("Het archiefbestand heeft een onbekende versie (%1)").arg(version));
    // Example: a 100-byte input must declare a body of 48 bytes; truncation or extra trailing
    // bytes fail here.
    if (length != quint64(bytes.size() - HeaderSize))
        return fail(damaged());
    const QByteArrayView body = QByteArrayView(bytes).sliced(HeaderSize);
    // The stored hash occupies the last 32 header bytes, offsets 20 to 52.
    if (QCryptographicHash::hash(body, QCryptographicHash::Sha256) != bytes.mid(HeaderSize - HashSize, HashSize))
        return fail(damaged());

    Reader r(body);
    RenderedDocument doc;
    const quint32 pages = r.count(MinPageSize);
    doc.pages.reserve(pages);
    // Both loops stop at the first failure, and the partial document is dropped below.
    for (quint32 p = 0; p < pages && r.ok(); ++p) {
        RenderedPage page;
        page.width = r.f64(1, MaxMm);
        page.height = r.f64(1, MaxMm);
        const quint32 items = r.count(MinItemSize);
        page.items.reserve(items);
        for (quint32 i = 0; i < items && r.ok(); ++i) {
            DrawItem d;
            // A failed item is not kept, and the ok test ends the loop.
            if (readItem(r, d))
                page.items.push_back(std::move(d));
        }
        doc.pages.push_back(std::move(page));
    }
    // Bytes left after the last page count as damage, as does any failed read.
    if (!r.ok() || !r.atEnd())
        return fail(damaged());
    return doc;
}

bool ReportArchive::write(const RenderedDocument &doc, const QString &fileName, QString *error)
{
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(toBytes(doc)) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("Het archiefbestand %1 kan niet geschreven worden (%2)").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

std::optional<RenderedDocument> ReportArchive::read(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Het archiefbestand %1 kan niet gelezen worden (%2)").arg(fileName, file.errorString());
        return std::nullopt;
    }
    // Checked before readAll so that an oversized file is never loaded into memory.
    if (file.size() > MaxFileSize) {
        if (error)
            *error = QStringLiteral("Het bestand %1 is te groot voor een archiefbestand").arg(fileName);
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // A short read is reported the same way as a file that cannot be opened.
    if (bytes.size() != file.size()) {
        if (error)
            *error = QStringLiteral("Het archiefbestand %1 kan niet gelezen worden (%2)").arg(fileName, file.errorString());
        return std::nullopt;
    }
    return fromBytes(bytes, error);
}

} // namespace orv::report
