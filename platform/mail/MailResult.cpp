/*
 * Maps each failure kind to a fixed Dutch sentence. text() then appends the server's or library's
 * detail after a colon, or gives the sentence alone when there is no detail.
 */
#include "platform/mail/MailResult.h"

namespace orv::mail {

QString MailResult::describe(Failure failure)
{
    switch (failure) {
    case Failure::None: return QStringLiteral("De e-mail is verzonden");
    case Failure::BadSettings: return QStringLiteral("De instellingen van de mailserver zijn onvolledig of ongeldig");
    case Failure::BadMessage: return QStringLiteral("De e-mail kan zo niet verzonden worden");
    case Failure::Connection: return QStringLiteral("Geen verbinding met de mailserver");
    case Failure::Tls: return QStringLiteral("Geen beveiligde verbinding met de mailserver");
    case Failure::LoginRefused: return QStringLiteral("De mailserver weigert de aanmelding");
    case Failure::RecipientRefused: return QStringLiteral("De mailserver weigert de ontvanger");
    case Failure::MessageRefused: return QStringLiteral("De mailserver weigert de e-mail");
    case Failure::ServerDropped: return QStringLiteral("De mailserver heeft de verbinding verbroken");
    case Failure::Timeout: return QStringLiteral("De mailserver antwoordt niet op tijd");
    // Other leaves the switch and gets the general sentence below. So does any value outside the
    // enum.
    case Failure::Other: break;
    }
    return QStringLiteral("Het verzenden van de e-mail is mislukt");
}

QString MailResult::text() const
{
    const QString what = describe(m_failure);
    // For example, Timeout with detail "Timeout was reached" gives "De mailserver antwoordt niet
    // op tijd: Timeout was reached".
    return m_detail.isEmpty() ? what : what + QStringLiteral(": ") + m_detail;
}

} // namespace orv::mail
