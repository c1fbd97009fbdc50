/*
 * Holds one message's parts and reports the first reason it cannot be sent. The address setters
 * store addresses trimmed of the spaces around them, so problem() and the sender see bare
 * addresses. problem() checks in a fixed order: sender, recipient, blind copies, sender name,
 * subject, then attachments. It returns only the first failing check's Dutch text.
 */
#include "platform/mail/MailMessage.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include "platform/mail/MailHeader.h"

namespace orv::mail {

void MailMessage::setSender(const QString &address, const QString &displayName)
{
    m_senderAddress = bareAddress(address);
    m_senderName = displayName;
}

void MailMessage::setRecipient(const QString &address)
{
    m_recipient = bareAddress(address);
}

void MailMessage::addBcc(const QString &address)
{
    m_bcc << bareAddress(address);
}

QString MailMessage::problem() const
{
    // An address in a message is shown on one line.
    const auto shown = [](const QString &address) { return address.simplified(); };
    if (!isValidAddress(m_senderAddress))
        return QStringLiteral("Het e-mailadres van de afzender is ongeldig: \"%1\"").arg(shown(m_senderAddress));
    if (!isValidAddress(m_recipient))
        return QStringLiteral("Het e-mailadres van de ontvanger is ongeldig (één adres verwacht): \"%1\"")
            .arg(shown(m_recipient));
    for (const QString &bcc : m_bcc) {
        if (!isValidAddress(bcc))
            return QStringLiteral("Het e-mailadres voor de blinde kopie is ongeldig: \"%1\"").arg(shown(bcc));
    }
    if (hasLineBreak(m_senderName))
        return QStringLiteral("De naam van de afzender bevat een regeleinde");
    if (hasLineBreak(m_subject))
        return QStringLiteral("Het onderwerp bevat een regeleinde");
    // Attachments are checked on disk at this moment only. A file that goes away later is caught
    // when the sender reads it.
    for (const QString &path : m_attachments) {
        const QFileInfo file(path);
        if (path.isEmpty() || !file.isFile())
            return QStringLiteral("De bijlage bestaat niet of is geen gewoon bestand: %1").arg(path);
        if (!file.isReadable())
            return QStringLiteral("De bijlage kan niet gelezen worden: %1").arg(path);
    }
    return {};
}

QString MailMessage::contentType(const QString &path)
{
    // MatchExtension looks at the name alone, so the file is never opened. With no match,
    // QMimeDatabase gives its default type, application/octet-stream.
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
}

} // namespace orv::mail
