#pragma once
// The text of mail headers: addresses, display names, subjects and attachment
// names written so that any mail server and reader takes them.
//
// - Text that is not plain printable ASCII (or holds "=?", or is very long)
//   becomes UTF-8 encoded words (RFC 2047, base64), each word holding whole
//   characters, folded over several lines.
// - An attachment name that is not plain ASCII is written as a UTF-8
//   parameter value (RFC 2231, filename*=UTF-8''...).
// - An address is a bare addr-spec (local@domain), without display name,
//   comments or quotes; blanks around it do not count.

#include <QByteArray>
#include <QString>

namespace orv::mail {

// True when `address` (blanks around it aside) is exactly one syntactically
// valid address: a dot-atom local part of at most 64 characters, "@", and a
// domain of at least two labels of letters, digits and hyphens.
bool isValidAddress(const QString &address);

// `address` without the blanks around it.
QString bareAddress(const QString &address);

// True when `value` holds a carriage return or line feed.
bool hasLineBreak(const QString &value);

// Header text for a subject or other unstructured value.
QByteArray headerText(const QString &value);

// "Name <address>" for a From or To header, with the name quoted or encoded
// as needed; only the address when the name is empty.
QByteArray mailbox(const QString &address, const QString &displayName);

// The value of an attachment's Content-Disposition header.
QByteArray attachmentDisposition(const QString &fileName);

} // namespace orv::mail
