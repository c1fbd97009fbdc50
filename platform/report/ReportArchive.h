#pragma once
// The report archive file: the drawn pages of one print run, kept so that
// they can be shown and printed again exactly as they were, without the
// data or the layout they came from.
//
// The file is this engine's own, all numbers little-endian:
//   header   8 bytes "ORVRAF\r\n", u32 version (1), u64 length of the body,
//            32 bytes SHA-256 of the body;
//   body     u32 page count, then per page f64 width and height (mm) and
//            u32 item count, then per item:
//              u8 kind, f64 x, y, width, height (mm), text, font family,
//              f64 font size, u8 flags (1 bold, 2 italic, 4 word wrap),
//              u8 alignment, u32 colour (ARGB), u8 fill present,
//              u32 fill colour, f64 pen width, u8 shape, bytes image (PNG;
//              empty: none);
//   text and bytes: u32 length, then that many bytes (text in UTF-8).
// The reader checks the header, the version, every length against what is
// left and the checksum before it believes any of it, so a damaged,
// truncated or foreign file is told as such and never read past its end.

#include <optional>

#include <QByteArray>
#include <QString>

#include "platform/report/RenderedDocument.h"

namespace orv::report {

class ReportArchive {
public:
    static constexpr quint32 Version = 1;
    static const QByteArray &magic();

    // Writes the pages to `fileName`; the file appears only when it was
    // written completely (an existing file is replaced then). False with
    // `error` set when it cannot be written.
    static bool write(const RenderedDocument &doc, const QString &fileName, QString *error = nullptr);
    // The pages of an archive file; nothing, with `error` set, for a file
    // that is missing, unreadable, not an archive, of another version or
    // damaged.
    static std::optional<RenderedDocument> read(const QString &fileName, QString *error = nullptr);

    // The same in memory.
    static QByteArray toBytes(const RenderedDocument &doc);
    static std::optional<RenderedDocument> fromBytes(const QByteArray &bytes, QString *error = nullptr);
};

} // namespace orv::report
