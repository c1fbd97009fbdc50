/*
 * Checks and resolves the SMTP server settings. problem() accepts a trimmed host that is either a
 * plain host name or an IPv6 literal, with a port from 0 to 65535. effectiveSecurity() turns Auto
 * into a concrete mode by the port, and plainAllowed() reads the workstation flag from QSettings.
 */
#include "platform/mail/SmtpSettings.h"

#include <QSettings>

namespace orv::mail {

namespace {

bool isHostName(const QString &host)
{
    // A leading, trailing or doubled dot means an empty label, so ".nl" or "mail..nl" fails before
    // any character is checked.
    if (host.isEmpty() || host.startsWith(u'.') || host.endsWith(u'.') || host.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : host) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'
            || u == u'_' || u == u'.';
        if (!ok)
            return false;
    }
    return true;
}

bool isIpv6Literal(const QString &host)
{
    // Without a colon the name is judged only by isHostName; "::1" and "fe80::1" pass here.
    if (!host.contains(u':'))
        return false;
    for (const QChar c : host) {
        if (!QStringView(u"0123456789abcdefABCDEF:.").contains(c))
            return false;
    }
    return true;
}

} // namespace

SmtpSettings::Security SmtpSettings::effectiveSecurity() const
{
    if (security != Security::Auto)
        return security;
    // Port 0 also gives StartTls, which fits its default port 25.
    return port == 465 ? Security::ImplicitTls : Security::StartTls;
}

QString SmtpSettings::problem() const
{
    const QString name = host.trimmed();
    if (name.isEmpty())
        return QStringLiteral("Er is geen mailserver ingevuld");
    // The message shows host.simplified(), so blanks and line breaks in the input come out as
    // single spaces.
    if (!isHostName(name) && !isIpv6Literal(name))
        return QStringLiteral("De naam van de mailserver is ongeldig: \"%1\"").arg(host.simplified());
    if (port < 0 || port > 65535)
        return QStringLiteral("De poort van de mailserver is ongeldig: %1").arg(port);
    return {};
}

QString SmtpSettings::plainAllowedKey()
{
    return QStringLiteral("Email/OnversleuteldToestaan");
}

bool SmtpSettings::plainAllowed(const QSettings &settings)
{
    const QString value = settings.value(plainAllowedKey()).toString().trimmed().toLower();
    // Only "true" or "1" after trimming and lowercasing gives true: " TRUE" counts, while "yes" or
    // a missing key gives false.
    return value == QLatin1String("true") || value == QLatin1String("1");
}

} // namespace orv::mail
