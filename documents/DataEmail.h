#pragma once
// Sends one invoice mail with the mail settings of the shared control record
// (Controlebestand): sender and name, the blind copies, subject and server.
//
// - The connection is encrypted (STARTTLS, or TLS from the start on port
//   465) with the server's certificate checked; plain SMTP only where the
//   local setting of this workstation allows it (SmtpSettings::plainAllowed).
// - Missing settings (server, sender, sender name or first blind copy) are a
//   failure: nothing is sent.
// - The PDF is always attached; the invoice's and the debtor's own files
//   only when they exist, the debtor's only when its name differs from the
//   invoice's.
// - Every mail is written to the log book: recipient, attached files and the
//   outcome with the server's text. The password is never in it. When the
//   log book cannot be written (another workstation holds the file), the
//   outcome still counts and the line is kept for the caller
//   (NeemNietGelogd).

#include <QObject>
#include <QStringList>

#include "platform/mail/MailResult.h"
#include "platform/mail/SmtpSettings.h"

class TStandJet;

namespace orv {

class TDataEmail : public QObject {
    Q_OBJECT
public:
    explicit TDataEmail(TStandJet &standJet, QObject *parent = nullptr);

    // What the server settings start from before the control record's host,
    // port, user and password are put in: security, certificate authorities,
    // timeouts and whether plain SMTP is allowed on this workstation.
    mail::SmtpSettings Verbindingsbasis;

    // Empty when the mail settings are complete; otherwise which are missing.
    QString OntbrekendeInstellingen() const;
    // The same for mailing invoices, which also needs the subject and the text.
    QString OntbrekendVoorFacturen() const;

    // Builds and sends one invoice mail to `Aan`: the text lines, the PDF
    // `Bijlage1`, the invoice's `Bijlage2` and the debtor's `Bijlage3`.
    mail::MailResult VerstuurEmail(const QStringList &Tekst, const QString &Aan, const QString &Bijlage1,
                                   const QString &Bijlage2, const QString &Bijlage3);
    // The log lines that could not be written since the last call.
    QStringList NeemNietGelogd();

private:
    QString instelling(const char *veld) const;
    QString ontbrekend(int aantal) const;   // of the first `aantal` required settings

    TStandJet &m_standJet;
    QStringList m_nietGelogd;
};

} // namespace orv
