// The mail layer against a real SMTP server on loopback (smtp_server.py,
// Debian's python3-aiosmtpd) with a certificate made for the test: what the
// server receives (envelope, headers, text, attachments), encryption and
// login, and every way a mail can fail without anything being sent and
// without the password showing up in a result.

#include <map>
#include <memory>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include "platform/mail/SendMail.h"
#include "tests/mail/SmtpServer.h"

using namespace orv::mail;
using orv::testhulp::SmtpServer;
using Failure = MailResult::Failure;

// Registers Failure as a metatype so it can be a test data column and be read back with QFETCH in
// failures.
Q_DECLARE_METATYPE(orv::mail::MailResult::Failure)

namespace {

const QString User = QStringLiteral("facturen");
// A distinctive password, so send can look for it and its base64 forms in every result text
// without false matches.
const QString Password = QStringLiteral("Zeer-Geheim-Wachtwoord-42");
const QString Recipient = QStringLiteral("klant@example.nl");
// Two blind copies; the envelope must list them after the recipient, while the message itself
// holds neither.
const QStringList Bcc = {QStringLiteral("archief@groothandel.nl"), QStringLiteral("boekhouding@groothandel.nl")};

// Returns the program's standard output, or an empty string when it does not finish within 30
// seconds or exits with a non-zero code, so a missing tool fails the content check instead of
// hanging.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// An unreadable file or text that is no JSON object gives an empty object, so later lookups give
// empty values and the comparisons fail.
QJsonObject readJson(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// An unreadable file gives an empty array.
QByteArray readBytes(const QString &path)
{
    return orv::testhulp::leesBytes(path);
}

// True only when the file opened and every byte was written.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// One temporary folder holds the certificate, its key, the PDF and a folder per server; the
// servers are started once in initTestCase and kept for every test, and send empties a server's
// folder before each mail.
class TestMail : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_cert;
    QString m_pdf;
    // One running server per mode, keyed by the mode name.
    std::map<QString, std::unique_ptr<SmtpServer>> m_servers;

    SmtpServer &server(const QString &mode)
    {
        // at() throws std::out_of_range for a mode that was never started.
        return *m_servers.at(mode);
    }

    // Loopback, the port the mode's server announced, the test's login and the test's certificate
    // as the trusted CA; only the "implicit" mode uses TLS from the start, every other mode
    // STARTTLS.
    SmtpSettings settingsFor(const QString &mode)
    {
        SmtpSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = server(mode).port();
        s.user = User;
        s.password = Password;
        s.caFile = m_cert;
        s.security = mode == QLatin1String("implicit") ? SmtpSettings::Security::ImplicitTls
                                                       : SmtpSettings::Security::StartTls;
        // Ample: under the sanitizers on a loaded machine, reading the
        // system's certificate store for a handshake alone takes seconds.
        s.connectTimeout = std::chrono::milliseconds(30000);
        // The overall limit for one mail; failures shortens it only for the server that never
        // answers.
        s.timeout = std::chrono::milliseconds(60000);
        return s;
    }

    // A fixed date with an offset of 3600 seconds makes the Date header predictable: Thu, 07 Mar
    // 2024 10:15:00 +0100.
    MailMessage invoiceMail() const
    {
        MailMessage m;
        m.setSender(QStringLiteral("facturen@groothandel.nl"), QStringLiteral("Groothandel Brouwer"));
        m.setRecipient(Recipient);
        for (const QString &bcc : Bcc)
            m.addBcc(bcc);
        m.setSubject(QStringLiteral("Factuur ë"));
        m.setDate(QDateTime(QDate(2024, 3, 7), QTime(10, 15), QTimeZone(3600)));
        m.setText(QStringLiteral("Geachte klant,\n\nIn de bijlage vindt u de factuur.\nMet vriendelijke groet"));
        m.addAttachment(m_pdf);
        return m;
    }

    // Sends `message` to the server of `mode` (emptied first) and returns
    // the result; checks that no result text holds the password.
    MailResult send(const QString &mode, const MailMessage &message, const SmtpSettings &settings)
    {
        // Emptying the folder first makes the sent mail message 1 on the server.
        server(mode).clear();
        const MailResult result = sendMail(settings, message);
        const QByteArray password = settings.password.toUtf8();
        // Three forms are searched: the password itself, base64 of its UTF-8 bytes, and base64 of
        // NUL user NUL password, the SASL PLAIN login string.
        for (const QString &secret : {settings.password, QString::fromLatin1(password.toBase64()),
                                      QString::fromLatin1(('\0' + User.toUtf8() + '\0' + password).toBase64())}) {
            // An empty secret is skipped, since every text contains the empty string; qFail marks
            // the test failed, yet the result is still returned.
            if (!secret.isEmpty() && result.text().contains(secret))
                QTest::qFail(qPrintable(QStringLiteral("password in the result: ") + result.text()), __FILE__, __LINE__);
        }
        return result;
    }

    MailResult send(const QString &mode, const MailMessage &message)
    {
        // The same send with the mode's default settings from settingsFor.
        return send(mode, message, settingsFor(mode));
    }

    // The received message n of `mode` as the server decoded it.
    QJsonObject parsed(const QString &mode, int n = 1) { return readJson(server(mode).message(n) + QStringLiteral("/parsed.json")); }
    // envelope.json holds what the server saw in the SMTP dialogue: sender, recipients, whether
    // TLS was on and the login used.
    QJsonObject envelope(const QString &mode, int n = 1) { return readJson(server(mode).message(n) + QStringLiteral("/envelope.json")); }

    // Headers are stored as [name, value] pairs; the first pair whose name matches without regard
    // to case wins, and a missing header gives an empty string.
    static QString header(const QJsonObject &parsed, const QString &name)
    {
        for (const QJsonValue &h : parsed.value(QStringLiteral("headers")).toArray()) {
            if (h.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
                return h.toArray().at(1).toString();
        }
        return {};
    }

private slots:
    // The certificate comes first because every server gets it; each server's port() then waits
    // for it to announce its port, so no test starts before all eight listen.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_cert = m_dir.filePath(QStringLiteral("cert.pem"));
        const QString key = m_dir.filePath(QStringLiteral("key.pem"));
        QVERIFY2(orv::testhulp::maakCertificaat(m_cert, key), "openssl req failed (tools/deps.sh installs openssl)");

        // One server per mode: normal STARTTLS, TLS from the start, no STARTTLS, dropping the
        // connection after the data or at once, echoing the password, never answering, and a port
        // nothing listens on.
        for (const char *mode : {"starttls", "implicit", "plain", "drop-data", "drop-connect", "echo-password", "silent",
                                 "free-port"}) {
            const QString name = QString::fromLatin1(mode);
            m_servers[name] = std::make_unique<SmtpServer>(name, m_dir.filePath(name), m_cert, key, User, Password);
        }
        for (const auto &[mode, s] : m_servers)
            QVERIFY2(s->port() > 0, qPrintable(QStringLiteral("smtp_server.py --mode %1 did not start (tools/deps.sh "
                                                               "installs python3-aiosmtpd)").arg(mode)));

        // A small PDF with two lines of text, read back through pdftotext in attachments.
        m_pdf = m_dir.filePath(QStringLiteral("Factuur004567.pdf"));
        QPdfWriter writer(m_pdf);
        QPainter painter(&writer);
        QFont font = painter.font();
        font.setPointSize(14);
        painter.setFont(font);
        painter.drawText(QPointF(500, 1000), QStringLiteral("Factuur 004567"));
        painter.drawText(QPointF(500, 2000), QStringLiteral("Totaal 1.234,56"));
        // end() reports whether the PDF was written.
        QVERIFY(painter.end());
    }

    // The envelope holds the recipient and the blind copies; the message
    // holds From, To, Subject, Date and Message-ID but no trace of the blind
    // copies; it travelled over TLS after a login.
    void envelopeAndHeaders()
    {
        MailMessage mail = invoiceMail();
        // Blanks around the recipient are dropped: the envelope holds the trimmed address.
        mail.setRecipient(QStringLiteral("  klant@example.nl "));
        const MailResult result = send(QStringLiteral("starttls"), mail);
        QVERIFY2(result.isSent(), qPrintable(result.text()));
        QCOMPARE(server(QStringLiteral("starttls")).messages(), QStringList{QStringLiteral("1")});

        const QJsonObject env = envelope(QStringLiteral("starttls"));
        QCOMPARE(env.value(QStringLiteral("mail_from")).toString(), QStringLiteral("facturen@groothandel.nl"));
        // The envelope lists the recipient first, then the blind copies in the order they were
        // added.
        QCOMPARE(env.value(QStringLiteral("rcpt_tos")).toVariant().toStringList(), QStringList{Recipient} + Bcc);
        QVERIFY(env.value(QStringLiteral("tls")).toBool());
        QCOMPARE(env.value(QStringLiteral("login")).toString(), User);

        const QJsonObject msg = parsed(QStringLiteral("starttls"));
        QCOMPARE(msg.value(QStringLiteral("from_name")).toString(), QStringLiteral("Groothandel Brouwer"));
        QCOMPARE(msg.value(QStringLiteral("from_address")).toString(), QStringLiteral("facturen@groothandel.nl"));
        QCOMPARE(msg.value(QStringLiteral("to")).toVariant().toStringList(), QStringList{Recipient});
        QCOMPARE(header(msg, QStringLiteral("Date")), QStringLiteral("Thu, 07 Mar 2024 10:15:00 +0100"));
        // The Message-ID takes its domain from the sender's address.
        QVERIFY(header(msg, QStringLiteral("Message-ID")).endsWith(QStringLiteral("@groothandel.nl>")));
        QCOMPARE(msg.value(QStringLiteral("content_type")).toString(), QStringLiteral("multipart/mixed"));
        QVERIFY(header(msg, QStringLiteral("Bcc")).isEmpty());
        const QByteArray raw = readBytes(server(QStringLiteral("starttls")).message(1) + QStringLiteral("/message.eml"));
        QVERIFY(!raw.isEmpty());
        // The raw message holds neither blind copy's address, neither in a header nor in the body.
        QVERIFY(!raw.contains("archief@") && !raw.contains("boekhouding@"));
        // Lowercasing catches a Bcc header in any case; the \n requires it to start a line.
        QVERIFY(!raw.toLower().contains("\nbcc:"));
    }

    // Non-ASCII names and subjects travel as encoded words and decode back
    // to the same text; header lines stay within 78 characters.
    void headerTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("encoded");
        QTest::newRow("ascii") << QStringLiteral("Groothandel Brouwer") << QStringLiteral("Factuur 4567") << false;
        QTest::newRow("trema") << QStringLiteral("Bakkerij Hoëlaan") << QStringLiteral("Factuur ë") << true;
        // Quotes, ampersand, comma and a trailing backslash in the name are ASCII, yet must come
        // back as the same display name.
        QTest::newRow("quotes and comma in name") << QStringLiteral("Jansen \"&\" Zonen, B.V.\\") << QStringLiteral("Uw factuur")
                                                  << false;
        // Repeated twenty times, the subject is far longer than one header line and must be
        // folded.
        QTest::newRow("long subject") << QStringLiteral("Brouwer") << QStringLiteral("Factuur één ").repeated(20) << true;
        // Text that already looks like an encoded word is itself encoded, so it decodes back to
        // the literal characters.
        QTest::newRow("looks encoded") << QStringLiteral("=?UTF-8?B?w6s=?=") << QStringLiteral("=?UTF-8?B?w6s=?=") << true;
        // Characters outside the BMP and the euro sign, repeated five times, test encoding and
        // folding together.
        QTest::newRow("outside the BMP") << QStringLiteral("Brouwer 😀") << QStringLiteral("😀😀 Factuur € 12,50 ").repeated(5)
                                         << true;
    }

    void headerTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, subject);
        QFETCH(bool, encoded);
        MailMessage mail = invoiceMail();
        mail.setSender(QStringLiteral("facturen@groothandel.nl"), name);
        mail.setSubject(subject);
        const MailResult result = send(QStringLiteral("starttls"), mail);
        QVERIFY2(result.isSent(), qPrintable(result.text()));

        const QJsonObject msg = parsed(QStringLiteral("starttls"));
        QCOMPARE(msg.value(QStringLiteral("subject")).toString(), subject);
        QCOMPARE(msg.value(QStringLiteral("from_name")).toString(), name);
        // The encoded column is checked on the Subject header only, by its =?UTF-8?B? prefix.
        QCOMPARE(header(msg, QStringLiteral("Subject")).startsWith(QStringLiteral("=?UTF-8?B?")), encoded);
        const QByteArray raw = readBytes(server(QStringLiteral("starttls")).message(1) + QStringLiteral("/message.eml"));
        // The header block ends at the first empty line; splitting on LF leaves the CR on each
        // line, folded continuation lines included.
        for (const QByteArray &line : raw.left(raw.indexOf("\r\n\r\n")).split('\n')) {
            if (!line.startsWith("Content-Type:"))   // libcurl's own, with its boundary
                QVERIFY2(line.size() <= 79, line.constData());   // 78 and the CR
        }
    }

    // The text arrives as written, whatever its line breaks; lines starting
    // with a dot, trailing blanks and long lines survive the transfer.
    void textPart()
    {
        MailMessage mail = invoiceMail();
        const QString longLine = QStringLiteral("een lange regel met ë ").repeated(20);
        // CRLF, a bare CR and LF are mixed; all three arrive as LF, so "eind   \r." comes back as
        // "eind   \n." with the blanks kept, and the lines "." and "..twee punten" survive dot
        // handling.
        mail.setText(QStringLiteral("Geachte heer Smeets,\r\n\r\nregel met blanco's aan het eind   \r.\n..twee punten\n")
                     + longLine + QStringLiteral("\nTotaal € 1.234,56\n"));
        const MailResult result = send(QStringLiteral("starttls"), mail);
        QVERIFY2(result.isSent(), qPrintable(result.text()));
        QCOMPARE(parsed(QStringLiteral("starttls")).value(QStringLiteral("text")).toString(),
                 QStringLiteral("Geachte heer Smeets,\n\nregel met blanco's aan het eind   \n.\n..twee punten\n") + longLine
                     + QStringLiteral("\nTotaal € 1.234,56\n"));
    }

    // Attachments arrive byte for byte with their names and the content
    // type of their extension; the PDF still reads as the invoice.
    void attachments()
    {
        const QString terms = m_dir.filePath(QStringLiteral("Voorwaarden één.txt"));
        const QString data = m_dir.filePath(QStringLiteral("gegevens.xyzq"));
        QVERIFY(writeBytes(terms, "Algemene voorwaarden\n"));
        // Eleven bytes including NUL and 0xff test that binary content arrives unchanged.
        QVERIFY(writeBytes(data, QByteArray("\x00\x01\x02\xff binary", 11)));
        MailMessage mail = invoiceMail();
        mail.addAttachment(terms);
        mail.addAttachment(data);
        const MailResult result = send(QStringLiteral("starttls"), mail);
        QVERIFY2(result.isSent(), qPrintable(result.text()));

        const QString folder = server(QStringLiteral("starttls")).message(1);
        const QJsonArray parts = parsed(QStringLiteral("starttls")).value(QStringLiteral("attachments")).toArray();
        // Three parts: the invoice PDF from invoiceMail and the two added here.
        QCOMPARE(parts.size(), 3);
        const struct { QString path; QString name; QString type; } expected[] = {
            {m_pdf, QStringLiteral("Factuur004567.pdf"), QStringLiteral("application/pdf")},
            {terms, QStringLiteral("Voorwaarden één.txt"), QStringLiteral("text/plain")},
            {data, QStringLiteral("gegevens.xyzq"), QStringLiteral("application/octet-stream")},
        };
        for (int i = 0; i < 3; ++i) {
            const QJsonObject part = parts.at(i).toObject();
            QCOMPARE(part.value(QStringLiteral("filename")).toString(), expected[i].name);
            QCOMPARE(part.value(QStringLiteral("content_type")).toString(), expected[i].type);
            // The file the server saved for each part must equal its source byte for byte.
            QCOMPARE(readBytes(folder + u'/' + part.value(QStringLiteral("file")).toString()), readBytes(expected[i].path));
        }
        // attachment-1 is the PDF; the argument "-" makes pdftotext print the text on standard
        // output.
        const QString text = run(QStringLiteral("pdftotext"), {folder + QStringLiteral("/attachment-1"), QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Factuur 004567")) && text.contains(QStringLiteral("Totaal 1.234,56")),
                 qPrintable(text));
    }

    void contentTypes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        QTest::newRow("pdf") << QStringLiteral("/map/Factuur004567.pdf") << QStringLiteral("application/pdf");
        // The extension is matched without regard to case.
        QTest::newRow("capitals") << QStringLiteral("FACTUUR.PDF") << QStringLiteral("application/pdf");
        QTest::newRow("text") << QStringLiteral("voorwaarden.txt") << QStringLiteral("text/plain");
        QTest::newRow("unknown") << QStringLiteral("bijlage.xyzq") << QStringLiteral("application/octet-stream");
        // A name without an extension gets the same type as an unknown one.
        QTest::newRow("none") << QStringLiteral("bijlage") << QStringLiteral("application/octet-stream");
    }

    void contentTypes()
    {
        QFETCH(QString, path);
        QFETCH(QString, type);
        // contentType is static and needs no server.
        QCOMPARE(MailMessage::contentType(path), type);
    }

    // TLS from the start (the form of port 465) works as well. A message
    // without a date carries the moment of sending.
    void implicitTls()
    {
        MailMessage mail = invoiceMail();
        // An empty date means the moment of sending is used.
        mail.setDate({});
        // One second earlier because the Date header holds whole seconds: sending at 10:15:00.700
        // yields 10:15:00, which lies before that moment but after 10:14:59.700.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const MailResult result = send(QStringLiteral("implicit"), mail);
        QVERIFY2(result.isSent(), qPrintable(result.text()));
        QVERIFY(envelope(QStringLiteral("implicit")).value(QStringLiteral("tls")).toBool());
        QCOMPARE(envelope(QStringLiteral("implicit")).value(QStringLiteral("login")).toString(), User);
        const QDateTime date = QDateTime::fromString(header(parsed(QStringLiteral("implicit")), QStringLiteral("Date")),
                                                     Qt::RFC2822Date);
        QVERIFY(date >= before && date <= QDateTime::currentDateTime());
    }

    // Without STARTTLS a server gets nothing, not even the login, unless
    // plain SMTP is allowed; allowing it does not give up TLS where the
    // server offers it.
    void plainSmtp_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("allowPlain");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("tls");
        // Without STARTTLS and without permission nothing is sent.
        QTest::newRow("no STARTTLS, plain not allowed") << QStringLiteral("plain") << false << false << false;
        QTest::newRow("no STARTTLS, plain allowed") << QStringLiteral("plain") << true << true << false;
        // Allowing plain SMTP still uses TLS when the server offers STARTTLS.
        QTest::newRow("STARTTLS, plain allowed") << QStringLiteral("starttls") << true << true << true;
    }

    void plainSmtp()
    {
        QFETCH(QString, mode);
        QFETCH(bool, allowPlain);
        QFETCH(bool, sent);
        QFETCH(bool, tls);
        SmtpSettings settings = settingsFor(mode);
        settings.allowPlain = allowPlain;
        const MailResult result = send(mode, invoiceMail(), settings);
        QCOMPARE(result.isSent(), sent);
        if (!sent) {
            // Refused before the login: no message and no login line reach the server.
            QCOMPARE(result.failure(), Failure::Tls);
            QVERIFY(server(mode).messages().isEmpty());
            QVERIFY(server(mode).logins().isEmpty());
            return;
        }
        QCOMPARE(envelope(mode).value(QStringLiteral("tls")).toBool(), tls);
        // The logins file gets one line per login: the user, "ok" and whether it ran over TLS or
        // plain.
        QCOMPARE(server(mode).logins(), QStringLiteral("%1 ok %2\n").arg(User, tls ? QStringLiteral("tls") : QStringLiteral("plain")));
    }

    // Every failure says what failed, with the server's or library's text,
    // and nothing arrives.
    void failures_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("cert");
        QTest::addColumn<QString>("bcc");
        QTest::addColumn<Failure>("failure");
        const QString wrong = QStringLiteral("Fout-Wachtwoord-7");
        // True keeps the test's certificate as trusted CA; false removes it in failures.
        const bool cert = true;   // the test's certificate is trusted
        const QString none;
        QTest::newRow("login refused") << QStringLiteral("starttls") << wrong << cert << none << Failure::LoginRefused;
        // This server puts the password in its refusal; the check in send proves it does not
        // surface in the result.
        QTest::newRow("password echoed by the server") << QStringLiteral("echo-password") << wrong << cert << none
                                                       << Failure::LoginRefused;
        QTest::newRow("dropped after the data") << QStringLiteral("drop-data") << Password << cert << none
                                                << Failure::ServerDropped;
        QTest::newRow("dropped at once") << QStringLiteral("drop-connect") << Password << cert << none
                                         << Failure::ServerDropped;
        QTest::newRow("no STARTTLS") << QStringLiteral("plain") << Password << cert << none << Failure::Tls;
        QTest::newRow("certificate not trusted") << QStringLiteral("starttls") << Password << false << none << Failure::Tls;
        // The "free-port" server's port has nothing listening on it.
        QTest::newRow("nothing listens") << QStringLiteral("free-port") << Password << cert << none << Failure::Connection;
        // Only the server that never answers ends in a timeout.
        QTest::newRow("no answer") << QStringLiteral("silent") << Password << cert << none << Failure::Timeout;
        QTest::newRow("blind copy refused") << QStringLiteral("starttls") << Password << cert
                                            << QStringLiteral("onbekend@groothandel.nl") << Failure::RecipientRefused;
    }

    void failures()
    {
        QFETCH(QString, mode);
        QFETCH(QString, password);
        QFETCH(bool, cert);
        QFETCH(QString, bcc);
        QFETCH(Failure, failure);
        SmtpSettings settings = settingsFor(mode);
        settings.password = password;
        // Without the CA file the self-signed certificate is not trusted, so the TLS handshake
        // fails.
        if (!cert)
            settings.caFile.clear();
        // Only the server that never answers waits for the overall time; the
        // others keep the ample time of settingsFor, so a loaded machine's
        // slow handshake is not taken for a timeout.
        if (failure == Failure::Timeout)
            settings.timeout = std::chrono::milliseconds(1500);
        MailMessage mail = invoiceMail();
        if (!bcc.isEmpty())
            mail.addBcc(bcc);
        const MailResult result = send(mode, mail, settings);
        QVERIFY(!result.isSent());
        QCOMPARE(result.failure(), failure);
        // Every failure carries a detail, and the text starts with the failure's description
        // followed by ": ".
        QVERIFY(!result.detail().isEmpty());
        QVERIFY(result.text().startsWith(MailResult::describe(failure) + QStringLiteral(": ")));
        QVERIFY(server(mode).messages().isEmpty());
        if (mode == QLatin1String("echo-password"))
            QVERIFY2(result.detail().contains(QStringLiteral("wachtwoord *** onjuist")), qPrintable(result.detail()));
    }

    // The recipient refused in the envelope: the server's reply names it.
    void recipientRefused()
    {
        MailMessage mail = invoiceMail();
        // The server refuses this address with 550 5.1.1, and that reply appears in the detail.
        mail.setRecipient(QStringLiteral("onbekend@example.nl"));
        const MailResult result = send(QStringLiteral("starttls"), mail);
        QCOMPARE(result.failure(), Failure::RecipientRefused);
        QVERIFY2(result.detail().contains(QStringLiteral("550 5.1.1 <onbekend@example.nl>")), qPrintable(result.detail()));
        QVERIFY(server(QStringLiteral("starttls")).messages().isEmpty());
    }

    // A message that cannot be sent safely is refused before any connection.
    void refusedMessages_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // A CR LF in a header value would start a new header line, so the message is refused.
        QTest::newRow("CR LF in subject") << QStringLiteral("subject") << QStringLiteral("Factuur\r\nBcc: x@y.nl");
        QTest::newRow("LF in subject") << QStringLiteral("subject") << QStringLiteral("Factuur\n");
        QTest::newRow("CR in sender name") << QStringLiteral("name") << QStringLiteral("Brouwer\rX-Extra: 1");
        // Only one recipient is allowed, whether separated by a comma, a semicolon or a blank.
        QTest::newRow("two recipients, comma") << QStringLiteral("to") << QStringLiteral("a@example.nl, b@example.nl");
        QTest::newRow("two recipients, semicolon") << QStringLiteral("to") << QStringLiteral("a@example.nl;b@example.nl");
        QTest::newRow("two recipients, blank") << QStringLiteral("to") << QStringLiteral("a@example.nl b@example.nl");
        // The display-name form is refused; only a bare address is accepted.
        QTest::newRow("recipient with name") << QStringLiteral("to") << QStringLiteral("Jan <jan@example.nl>");
        QTest::newRow("recipient with CR LF") << QStringLiteral("to") << QStringLiteral("a@example.nl\r\nRCPT TO:<b@example.nl>");
        QTest::newRow("recipient without @") << QStringLiteral("to") << QStringLiteral("klant.example.nl");
        QTest::newRow("recipient with two @") << QStringLiteral("to") << QStringLiteral("klant@@example.nl");
        QTest::newRow("recipient without domain") << QStringLiteral("to") << QStringLiteral("klant@");
        QTest::newRow("recipient without local part") << QStringLiteral("to") << QStringLiteral("@example.nl");
        // A double dot, a domain of one label and a label starting with a hyphen are all refused.
        QTest::newRow("recipient with double dot") << QStringLiteral("to") << QStringLiteral("jan..smit@example.nl");
        QTest::newRow("recipient with one-label domain") << QStringLiteral("to") << QStringLiteral("klant@example");
        QTest::newRow("recipient with bad label") << QStringLiteral("to") << QStringLiteral("klant@-example.nl");
        QTest::newRow("recipient empty") << QStringLiteral("to") << QStringLiteral("   ");
        // A non-ASCII local part is refused.
        QTest::newRow("recipient not ASCII") << QStringLiteral("to") << QStringLiteral("jën@example.nl");
        QTest::newRow("bad blind copy") << QStringLiteral("bcc") << QStringLiteral("archief");
        QTest::newRow("bad sender") << QStringLiteral("from") << QStringLiteral("facturen");
        QTest::newRow("missing attachment") << QStringLiteral("attachment") << QStringLiteral("bestaat-niet.pdf");
        // A folder or an empty path cannot be attached.
        QTest::newRow("attachment is a folder") << QStringLiteral("attachment") << QStringLiteral(".");
        QTest::newRow("attachment without name") << QStringLiteral("attachment") << QString();
    }

    void refusedMessages()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        MailMessage mail = invoiceMail();
        if (field == QLatin1String("subject"))
            mail.setSubject(value);
        else if (field == QLatin1String("name"))
            mail.setSender(QStringLiteral("facturen@groothandel.nl"), value);
        else if (field == QLatin1String("to"))
            mail.setRecipient(value);
        else if (field == QLatin1String("bcc"))
            mail.addBcc(value);
        else if (field == QLatin1String("from"))
            mail.setSender(value, QStringLiteral("Brouwer"));
        else
            mail.addAttachment(value.isEmpty() || value == QLatin1String(".") ? value : m_dir.filePath(value));
        // The problem is found from the message alone, before any sending.
        QVERIFY(!mail.problem().isEmpty());
        const MailResult result = send(QStringLiteral("starttls"), mail);
        QCOMPARE(result.failure(), Failure::BadMessage);
        // The detail is the message's own problem text, on a single line.
        QCOMPARE(result.detail(), mail.problem());
        QVERIFY(!result.detail().contains(u'\n') && !result.detail().contains(u'\r'));
        QVERIFY(server(QStringLiteral("starttls")).messages().isEmpty());
        // No login was made, so the refusal came before any connection.
        QVERIFY(server(QStringLiteral("starttls")).logins().isEmpty());
    }

    void refusedSettings_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("no host") << QString() << 25;
        QTest::newRow("blank host") << QStringLiteral("  ") << 25;
        QTest::newRow("host with path") << QStringLiteral("smtp.example.nl/x") << 25;
        QTest::newRow("host with user") << QStringLiteral("jan@smtp.example.nl") << 25;
        QTest::newRow("host with blank") << QStringLiteral("smtp example.nl") << 25;
        // 65536 is one above the largest TCP port, and a negative port is refused too.
        QTest::newRow("port too large") << QStringLiteral("smtp.example.nl") << 65536;
        QTest::newRow("negative port") << QStringLiteral("smtp.example.nl") << -1;
    }

    void refusedSettings()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        SmtpSettings settings = settingsFor(QStringLiteral("starttls"));
        settings.host = host;
        settings.port = port;
        const MailResult result = send(QStringLiteral("starttls"), invoiceMail(), settings);
        QCOMPARE(result.failure(), Failure::BadSettings);
        // The detail is the settings' own problem text.
        QCOMPARE(result.detail(), settings.problem());
    }

    // Port 465 means TLS from the start; every other port STARTTLS.
    void security()
    {
        SmtpSettings settings;
        settings.port = 465;
        // With the default security the port decides: 465 means TLS from the start, 587 and 0 mean
        // STARTTLS.
        QCOMPARE(settings.effectiveSecurity(), SmtpSettings::Security::ImplicitTls);
        settings.port = 587;
        QCOMPARE(settings.effectiveSecurity(), SmtpSettings::Security::StartTls);
        settings.port = 0;
        QCOMPARE(settings.effectiveSecurity(), SmtpSettings::Security::StartTls);
        // An explicitly chosen security overrides the port.
        settings.security = SmtpSettings::Security::ImplicitTls;
        QCOMPARE(settings.effectiveSecurity(), SmtpSettings::Security::ImplicitTls);
    }

    // Plain SMTP is off unless this workstation's setting says true.
    void plainAllowedSetting()
    {
        QSettings local(m_dir.filePath(QStringLiteral("werkstation.ini")), QSettings::IniFormat);
        QVERIFY(!SmtpSettings::plainAllowed(local));
        // The text "ja" does not count as true; only a boolean true allows plain SMTP.
        local.setValue(SmtpSettings::plainAllowedKey(), QStringLiteral("ja"));
        QVERIFY(!SmtpSettings::plainAllowed(local));
        local.setValue(SmtpSettings::plainAllowedKey(), true);
        QVERIFY(SmtpSettings::plainAllowed(local));
        // Plain SMTP is off in default settings.
        QVERIFY(!SmtpSettings().allowPlain);
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs every private slot of
// the class.
QTEST_MAIN(TestMail)
#include "test_mail.moc"
