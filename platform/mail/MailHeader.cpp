/*
 * Writes the bytes of mail header values and checks addresses. Each value is tested with isPlain:
 * plain text is written as its Latin-1 bytes, and anything else becomes base64 UTF-8 encoded
 * words, folded with CRLF and a blank. mailbox quotes or encodes the display name and then decides
 * whether the address fits on the same line. attachmentDisposition uses the quoted filename form
 * or the percent-encoded filename* form. Address checks run from bareAddress to the dot-atom local
 * part and then to each domain label.
 */
#include "platform/mail/MailHeader.h"

#include <QList>

namespace orv::mail {

namespace {

// 39 bytes give 52 base64 characters: with "=?UTF-8?B?" and "?=" every word
// fits a 78-character line, also after "Subject: ".
constexpr qsizetype MaxWordBytes = 39;
// Plain text longer than this is encoded, so that it can be folded.
constexpr qsizetype MaxPlainLength = 900;

bool isAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// The characters of an atom (RFC 5322 atext).
bool isAtext(QChar c)
{
    return isAsciiLetterOrDigit(c) || QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(c);
}

bool isPrintableAscii(QStringView value)
{
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// Text that can stand in a header as it is.
bool isPlain(QStringView value)
{
    return isPrintableAscii(value) && !value.contains(u"=?") && value.size() <= MaxPlainLength;
}

// Walks code points, not UTF-16 units, so a character's UTF-8 bytes never straddle two words. A
// word is closed once the next character would take it past 39 bytes: nineteen "é" (2 bytes each)
// make 38 bytes, so the twentieth starts a new word. Every word after the first is put on a folded
// line. Because of the final check, an empty value still yields one empty word.
QByteArray encodedWords(const QString &value)
{
    QByteArray out;
    QByteArray word;
    const auto flush = [&] {
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + word.toBase64() + "?=";
        word.clear();
    };
    // toUcs4 joins a surrogate pair into one code point, so a 4-byte character such as an emoji is
    // measured and kept whole.
    for (const uint codePoint : value.toUcs4()) {
        const char32_t c = codePoint;
        const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
        if (word.size() + bytes.size() > MaxWordBytes)
            flush();
        word += bytes;
    }
    if (!word.isEmpty() || out.isEmpty())
        flush();
    return out;
}

QByteArray quoted(const QString &value)
{
    QByteArray out = value.toLatin1();
    // Backslashes are doubled before quotes are escaped. In the other order, the backslash added
    // in front of a quote would be doubled as well.
    out.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + out + '"';
}

bool isDomainLabel(QStringView label)
{
    // 63 is the length limit of one DNS label. A hyphen is allowed inside a label but not at
    // either end.
    if (label.isEmpty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-')
        return false;
    for (const QChar c : label) {
        if (!isAsciiLetterOrDigit(c) && c != u'-')
            return false;
    }
    return true;
}

bool isDotAtom(QStringView text)
{
    // Splitting on '.' gives an empty atom for "a..b", ".a" or "a.", and those are refused.
    for (const QStringView atom : text.split(u'.')) {
        if (atom.isEmpty())
            return false;
        for (const QChar c : atom) {
            if (!isAtext(c))
                return false;
        }
    }
    return true;
}

} // namespace

QString bareAddress(const QString &address)
{
    qsizetype begin = 0;
    qsizetype end = address.size();
    // Only spaces are trimmed. A tab or line break stays in the result and later fails the atext
    // check.
    while (begin < end && address.at(begin) == u' ')
        ++begin;
    while (end > begin && address.at(end - 1) == u' ')
        --end;
    return address.mid(begin, end - begin);
}

bool isValidAddress(const QString &address)
{
    const QString bare = bareAddress(address);
    const qsizetype at = bare.indexOf(u'@');
    if (bare.size() > 254 || at <= 0 || at > 64 || at != bare.lastIndexOf(u'@'))
        return false;
    if (!isDotAtom(QStringView(bare).left(at)))
        return false;
    const QList<QStringView> labels = QStringView(bare).mid(at + 1).split(u'.');
    // A domain of a single label such as "localhost" is refused.
    if (labels.size() < 2)
        return false;
    for (const QStringView label : labels) {
        if (!isDomainLabel(label))
            return false;
    }
    return true;
}

bool hasLineBreak(const QString &value)
{
    return value.contains(u'\r') || value.contains(u'\n');
}

QByteArray headerText(const QString &value)
{
    return isPlain(value) ? value.toLatin1() : encodedWords(value);
}

QByteArray mailbox(const QString &address, const QString &displayName)
{
    const QByteArray bare = bareAddress(address).toLatin1();
    if (displayName.isEmpty())
        return bare;
    if (isPlain(displayName))
        return quoted(displayName) + " <" + bare + '>';
    // The address goes on a line of its own when it would make the last line
    // of the encoded name (after "From: ") longer than 78 characters.
    const QByteArray name = encodedWords(displayName);
    const qsizetype newline = name.lastIndexOf('\n');
    const qsizetype lastLine = newline < 0 ? 6 + name.size() : name.size() - newline - 1;
    return name + (lastLine + 3 + bare.size() > 78 ? "\r\n <" : " <") + bare + '>';
}

QByteArray attachmentDisposition(const QString &fileName)
{
    // A plain name with a quote or backslash also takes the filename* form. toPercentEncoding
    // keeps the listed characters, besides the unreserved ones, as they are.
    if (isPlain(fileName) && !fileName.contains(u'"') && !fileName.contains(u'\\'))
        return "attachment; filename=\"" + fileName.toLatin1() + '"';
    return "attachment; filename*=UTF-8''" + fileName.toUtf8().toPercentEncoding("!#$&+^`|");
}

} // namespace orv::mail
