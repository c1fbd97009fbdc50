#pragma once
// What became of one mail: sent, or what failed, with the server's or the
// mail library's own error text. The text never holds the SMTP password.

#include <QString>

namespace orv::mail {

class MailResult {
public:
    enum class Failure {
        None,              // handed to the server
        BadSettings,       // no server, or an invalid server name or port
        BadMessage,        // the message cannot be sent (see MailMessage::problem)
        Connection,        // the server cannot be reached or refuses the session
        Tls,               // no encrypted connection: no STARTTLS, or a certificate that is not trusted
        LoginRefused,      // the server refuses the user name and password, or wants a login
        RecipientRefused,  // the server refuses an address of the envelope
        MessageRefused,    // the server refuses the sender or the message itself
        ServerDropped,     // the server closed the connection before the message was accepted
        Timeout,           // no answer within the connect or overall time
        Other,             // any other failure of the mail library
    };

    MailResult() = default;
    MailResult(Failure failure, const QString &detail) : m_failure(failure), m_detail(detail) {}
    static MailResult sent() { return {}; }

    bool isSent() const { return m_failure == Failure::None; }
    Failure failure() const { return m_failure; }
    // The server's reply or the library's error text; empty when sent.
    QString detail() const { return m_detail; }
    // What happened, in Dutch, with the detail: for the log and for the user.
    QString text() const;

    static QString describe(Failure failure);

private:
    Failure m_failure = Failure::None;
    QString m_detail;
};

} // namespace orv::mail
