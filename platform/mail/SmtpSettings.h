#pragma once
// How to reach the SMTP server.
//
// The connection is encrypted: with Security::Auto port 465 means TLS from
// the start (smtps), any other port STARTTLS, which the server must offer.
// The server's certificate is always checked, against the system's
// certificate authorities or against caFile when given. Only when
// allowPlain is set does a server without STARTTLS get the mail (and the
// login) unencrypted; a server that offers STARTTLS still gets TLS.
//
// allowPlain belongs to the workstation, not to the administration: the
// caller reads it with plainAllowed() from the program's local settings,
// where it is off unless someone sets it.

#include <chrono>

#include <QString>

class QSettings;

namespace orv::mail {

class SmtpSettings {
public:
    enum class Security { Auto, StartTls, ImplicitTls };

    QString host;            // a host name or IP address; blanks around it do not count
    int port = 0;            // 0: the default port of the connection (25, or 465 for TLS from the start)
    QString user;            // no login when empty
    QString password;        // used only with a user; never logged or shown
    Security security = Security::Auto;
    bool allowPlain = false;
    QString caFile;          // certificate authorities in PEM; empty: the system's
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds timeout{120000};     // per mail, connecting included

    // Security::Auto resolved by the port.
    Security effectiveSecurity() const;

    // Empty when the server can be tried; otherwise what is wrong (Dutch).
    QString problem() const;

    // The local setting that allows plain SMTP on this workstation, and its
    // value in `settings`: false unless it is set to true (or 1).
    static QString plainAllowedKey();
    static bool plainAllowed(const QSettings &settings);
};

} // namespace orv::mail
