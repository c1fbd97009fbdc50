#pragma once
// Sends one e-mail over SMTP with libcurl. The message goes as
// multipart/mixed: the text (text/plain, UTF-8, quoted-printable) and then
// every attachment (base64, its content type from its extension, its file
// name in the Content-Disposition). The envelope holds the recipient and the
// blind copies; the headers From, To, Subject, Date and Message-ID.
//
// sendMail blocks until the server accepted the message or the attempt
// failed, for at most settings.timeout; it keeps no state between calls and
// may run on any thread. A message or settings with a problem() are refused
// before anything is sent. Nothing is logged here: the caller logs
// result.text(), which never holds the password. The copies of the password
// this function makes are wiped after use (libcurl keeps its own copy until
// the transfer ends).
//
//     orv::mail::SmtpSettings server;
//     server.host = QStringLiteral("smtp.example.nl");
//     server.port = 587;
//     server.user = QStringLiteral("facturen@example.nl");
//     server.password = password;
//     server.allowPlain = orv::mail::SmtpSettings::plainAllowed(QSettings());
//
//     orv::mail::MailMessage mail;
//     mail.setSender(QStringLiteral("facturen@example.nl"), QStringLiteral("Groothandel Brouwer"));
//     mail.setRecipient(debtorEmail);
//     mail.addBcc(QStringLiteral("archief@example.nl"));
//     mail.setSubject(QStringLiteral("Factuur"));
//     mail.setText(QStringLiteral("Geachte klant,\n\nIn de bijlage vindt u de factuur."));
//     mail.addAttachment(pdfFolder + QStringLiteral("Factuur004567.pdf"));
//
//     const orv::mail::MailResult result = orv::mail::sendMail(server, mail);
//     if (!result.isSent())
//         log(result.text());   // e.g. "De mailserver weigert de ontvanger: ..."

#include "platform/mail/MailMessage.h"
#include "platform/mail/MailResult.h"
#include "platform/mail/SmtpSettings.h"

namespace orv::mail {

MailResult sendMail(const SmtpSettings &settings, const MailMessage &message);

} // namespace orv::mail
