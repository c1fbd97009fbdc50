#pragma once
// One e-mail: a sender with display name, exactly one recipient, blind
// copies, subject, date, a text and file attachments. The blind copies go
// into the envelope only; the message never carries a Bcc header.
//
// The setters take anything; problem() says whether the message can be sent.
// SmtpClient::send refuses a message with a problem before it connects.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace orv::mail {

class MailMessage {
public:
    void setSender(const QString &address, const QString &displayName = {});
    void setRecipient(const QString &address);
    void addBcc(const QString &address);
    void setSubject(const QString &subject) { m_subject = subject; }
    // Without a date the message carries the moment of sending.
    void setDate(const QDateTime &date) { m_date = date; }
    // Line breaks may be "\n", "\r\n" or "\r"; the text is sent as UTF-8.
    void setText(const QString &text) { m_text = text; }
    void addAttachment(const QString &path) { m_attachments << path; }

    // Addresses without the blanks around them.
    QString senderAddress() const { return m_senderAddress; }
    QString senderName() const { return m_senderName; }
    QString recipient() const { return m_recipient; }
    QStringList bcc() const { return m_bcc; }
    QString subject() const { return m_subject; }
    QDateTime date() const { return m_date; }
    QString text() const { return m_text; }
    QStringList attachments() const { return m_attachments; }

    // Empty when the message can be sent; otherwise what is wrong (Dutch):
    // an invalid sender, recipient or blind-copy address (the recipient must
    // be exactly one address), a line break in the sender name or subject,
    // or an attachment that is not an existing, readable regular file.
    QString problem() const;

    // The content type of an attachment, from its extension ("x.pdf":
    // "application/pdf"); "application/octet-stream" when unknown.
    static QString contentType(const QString &path);

private:
    QString m_senderAddress;
    QString m_senderName;
    QString m_recipient;
    QStringList m_bcc;
    QString m_subject;
    QDateTime m_date;
    QString m_text;
    QStringList m_attachments;
};

} // namespace orv::mail
