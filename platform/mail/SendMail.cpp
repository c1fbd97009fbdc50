/*
 * Sends one message over SMTP with libcurl and sorts any failure into a MailResult kind. sendMail
 * first refuses bad settings or a bad message, then fills a Transfer with the URL, TLS policy,
 * timeouts, login, envelope addresses, headers and a MIME body of text plus attachments, and
 * performs it. While curl runs, its debug callback feeds a Conversation the commands sent and the
 * replies received. failureOf then judges a failure by the last command and the server's last
 * reply code. Password copies are held in Secret, and the returned detail has the password and its
 * login encodings masked.
 */
#include "platform/mail/SendMail.h"

#include <curl/curl.h>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QUuid>

#include "platform/mail/MailHeader.h"

namespace orv::mail {

namespace {

using Failure = MailResult::Failure;

void startCurl()
{
    // The function-local static runs curl_global_init once per process. The language makes
    // concurrent first callers wait for it.
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    Q_UNUSED(started);
}

void wipe(QByteArray &bytes)
{
    // Writing through a volatile pointer keeps the compiler from dropping the zeroing as a dead
    // store before clear().
    volatile char *p = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        p[i] = 0;
    bytes.clear();
}

// A byte copy of a secret, wiped when it goes.
class Secret {
public:
    explicit Secret(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    ~Secret() { wipe(m_bytes); }
    Secret(const Secret &) = delete;
    Secret &operator=(const Secret &) = delete;
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Where the conversation with the server is, from the commands curl sends,
// and the server's last complete reply. Only the command word of an outgoing
// line is looked at: the lines of a login are never kept.
class Conversation {
public:
    enum class Stage { Greeting, Hello, StartTls, Login, Sender, Recipient, Data };

    void sent(QByteArrayView line)
    {
        qsizetype end = 0;
        while (end < line.size() && line[end] != ' ' && line[end] != '\r' && line[end] != '\n')
            ++end;
        const QByteArrayView word = line.first(end);
        // Replies to QUIT or RSET would otherwise overwrite the reply that carried the failure, so
        // received() ignores everything after them.
        if (word == "QUIT" || word == "RSET") {   // closing after the outcome: keep that outcome
            m_closing = true;
            return;
        }
        static const QList<std::pair<QByteArrayView, Stage>> commands = {
            {"EHLO", Stage::Hello}, {"HELO", Stage::Hello}, {"STARTTLS", Stage::StartTls}, {"AUTH", Stage::Login},
            {"MAIL", Stage::Sender}, {"RCPT", Stage::Recipient}, {"DATA", Stage::Data}};
        for (const auto &[command, stage] : commands) {
            if (word == command) {
                m_stage = stage;
                // Clearing the code and reply on each new command keeps an earlier command's reply
                // from being blamed on this one.
                m_code = 0;
                m_reply.clear();
                m_lines.clear();
                return;
            }
        }
    }

    void received(QByteArrayView text)
    {
        if (m_closing)
            return;
        // One callback may hold several lines or part of a multi-line reply. A line with '-' as
        // its fourth character continues the reply.
        for (QByteArrayView line : QByteArray::fromRawData(text.data(), text.size()).split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.isEmpty())
                continue;
            // Stops appending once 1000 bytes are gathered, so a long reply cannot grow without
            // bound. The closing line still sets the code.
            if (m_lines.size() < 1000)
                m_lines += (m_lines.isEmpty() ? QByteArray() : QByteArray(" ")) + line.toByteArray();
            if (line.size() < 4 || line[3] != '-') {   // the last line of a reply
                // Example: "535-5.7.8 Bad\r\n535 5.7.8 Creds\r\n" gives code 535 and the reply
                // "535-5.7.8 Bad 535 5.7.8 Creds". A line without leading digits gives code 0.
                m_code = line.first(std::min<qsizetype>(3, line.size())).toByteArray().toInt();
                m_reply = m_lines;
                m_lines.clear();
            }
        }
    }

    Stage stage() const { return m_stage; }
    int code() const { return m_code; }
    QByteArray reply() const { return m_reply; }

private:
    Stage m_stage = Stage::Greeting;
    int m_code = 0;
    QByteArray m_reply;
    QByteArray m_lines;
    bool m_closing = false;
};

// Called by curl because CURLOPT_VERBOSE is set. HEADER_OUT carries the commands sent and
// HEADER_IN the server's replies; message data is ignored. Returning 0 is what curl expects.
int onDebug(CURL *, curl_infotype type, char *data, size_t size, void *conversation)
{
    auto *c = static_cast<Conversation *>(conversation);
    const QByteArrayView text(data, qsizetype(size));
    if (type == CURLINFO_HEADER_OUT)
        c->sent(text);
    else if (type == CURLINFO_HEADER_IN)
        c->received(text);
    return 0;
}

Failure failureOf(CURLcode code, const Conversation &conversation)
{
    using Stage = Conversation::Stage;
    // Curl codes that name the failure on their own are settled first. Only the rest are judged by
    // the conversation.
    switch (code) {
    case CURLE_OK:
        return Failure::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return Failure::Connection;
    case CURLE_OPERATION_TIMEDOUT:
        return Failure::Timeout;
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
        return Failure::Tls;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
        return Failure::LoginRefused;
    case CURLE_READ_ERROR:
    case CURLE_FILE_COULDNT_READ_FILE:
        return Failure::BadMessage;   // an attachment could not be read after all
    default:
        break;
    }
    // A reply of 400 or above is judged by the stage of the command it answered. For example, 550
    // after RCPT gives RecipientRefused. 530 is checked first because it can answer MAIL as well.
    if (conversation.code() >= 400) {
        if (conversation.code() == 530)   // a login is required first
            return Failure::LoginRefused;
        switch (conversation.stage()) {
        case Stage::Greeting:
        // A refusing greeting comes before any command, so the stage is still Greeting.
        case Stage::Hello: return Failure::Connection;
        case Stage::StartTls: return Failure::Tls;
        case Stage::Login: return Failure::LoginRefused;
        case Stage::Recipient: return Failure::RecipientRefused;
        case Stage::Sender:
        case Stage::Data: return Failure::MessageRefused;
        }
    }
    // With no error reply from the server, a broken transfer means the server went away.
    switch (code) {
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
        return Failure::ServerDropped;
    default:
        return Failure::Other;
    }
}

// The password, and the base64 forms a login puts on the wire, replaced by
// asterisks.
QString withoutPassword(QString text, const SmtpSettings &settings)
{
    // With an empty password there is nothing to mask. Replacing an empty string would also put
    // asterisks between every character.
    if (settings.password.isEmpty())
        return text;
    const QString hidden = QStringLiteral("***");
    const Secret password(settings.password.toUtf8());
    // A login may put the password on the wire in base64 alone, as "user\0password", or as
    // "\0user\0password". All three encodings are masked.
    const Secret login(settings.user.toUtf8() + '\0' + password.bytes());
    const Secret forms[] = {Secret(password.bytes().toBase64()), Secret(login.bytes().toBase64()),
                            Secret(('\0' + login.bytes()).toBase64())};
    text.replace(settings.password, hidden);
    for (const Secret &form : forms)
        text.replace(QLatin1String(form.bytes()), hidden);
    return text;
}

QByteArray serverUrl(const SmtpSettings &settings)
{
    QByteArray url = settings.effectiveSecurity() == SmtpSettings::Security::ImplicitTls ? "smtps://" : "smtp://";
    const QByteArray host = settings.host.trimmed().toLatin1();
    // A host containing ':' is an IPv6 literal and must be in brackets in a URL.
    url += host.contains(':') ? '[' + host + ']' : host;
    // Port 0 leaves the port out, so curl uses the scheme's default.
    if (settings.port != 0)
        url += ':' + QByteArray::number(settings.port);
    return url;
}

// "Thu, 07 Mar 2024 10:15:00 +0100": English names, whatever the locale.
QByteArray mailDate(const QDateTime &date)
{
    static const char *const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), hence the -1. The day name is put in front of
    // Qt's RFC 2822 text.
    return QByteArray(days[date.date().dayOfWeek() - 1]) + ", " + date.toString(Qt::RFC2822Date).toLatin1();
}

// One transfer: the curl handle and everything it points to, freed in the
// order curl wants.
class Transfer {
public:
    explicit Transfer(Conversation &conversation) : m_easy(curl_easy_init())
    {
        // The buffer is emptied first so errorText can tell whether curl wrote anything into it.
        m_errors[0] = '\0';
        if (!m_easy) {
            // Once m_result holds an error, every later set, check and append does nothing, and
            // perform returns that first error.
            m_result = CURLE_FAILED_INIT;
            return;
        }
        set(CURLOPT_ERRORBUFFER, m_errors);
        set(CURLOPT_VERBOSE, 1L);
        set(CURLOPT_DEBUGFUNCTION, onDebug);
        set(CURLOPT_DEBUGDATA, static_cast<void *>(&conversation));
        m_mime = curl_mime_init(m_easy);
        if (!m_mime)
            m_result = CURLE_OUT_OF_MEMORY;
    }

    ~Transfer()
    {
        if (m_easy)
            curl_easy_cleanup(m_easy);
        // curl_mime_free and curl_slist_free_all do nothing on null, so a handle that failed to
        // set up is still torn down without extra checks.
        curl_mime_free(m_mime);
        curl_slist_free_all(m_headers);
        curl_slist_free_all(m_recipients);
    }

    Transfer(const Transfer &) = delete;
    Transfer &operator=(const Transfer &) = delete;

    template <typename T>
    void set(CURLoption option, T value)
    {
        if (m_result == CURLE_OK)
            m_result = curl_easy_setopt(m_easy, option, value);
    }

    void addHeader(const QByteArray &header) { append(m_headers, header); }
    void addRecipient(const QString &address) { append(m_recipients, '<' + address.toLatin1() + '>'); }

    void addText(const QString &text)
    {
        QString crlf = text;
        // CRLF is first turned into LF so the pair is not doubled. Then a lone CR becomes LF, and
        // every LF becomes CRLF. For example, "a\r\nb\rc\n" becomes "a\r\nb\r\nc\r\n".
        crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        const QByteArray bytes = crlf.toUtf8();
        curl_mimepart *part = addPart();
        check(curl_mime_data(part, bytes.constData(), size_t(bytes.size())));
        check(curl_mime_type(part, "text/plain; charset=UTF-8"));
        check(curl_mime_encoder(part, "quoted-printable"));
    }

    void addAttachment(const QString &path)
    {
        curl_mimepart *part = addPart();
        // curl reads the file during perform. A file lost after problem() surfaces as a read
        // error, which failureOf reports as BadMessage.
        check(curl_mime_filedata(part, QFile::encodeName(path).constData()));
        check(curl_mime_type(part, MailMessage::contentType(path).toLatin1().constData()));
        check(curl_mime_encoder(part, "base64"));
        curl_slist *headers = nullptr;
        // Only the file name, without directories, goes into the header.
        append(headers, "Content-Disposition: " + attachmentDisposition(QFileInfo(path).fileName()));
        // With take-ownership set to 1, the part owns the header list and frees it with the MIME
        // tree.
        check(curl_mime_headers(part, headers, 1));
    }

    CURLcode perform()
    {
        set(CURLOPT_HTTPHEADER, m_headers);
        set(CURLOPT_MAIL_RCPT, m_recipients);
        set(CURLOPT_MIMEPOST, m_mime);
        if (m_result != CURLE_OK)
            return m_result;
        return curl_easy_perform(m_easy);
    }

    QString errorText(CURLcode code) const
    {
        // curl's error buffer usually holds a more specific text than the generic one for the
        // code.
        return QString::fromUtf8(m_errors[0] ? m_errors : curl_easy_strerror(code));
    }

private:
    void check(CURLcode code)
    {
        if (m_result == CURLE_OK)
            m_result = code;
    }

    void append(curl_slist *&list, const QByteArray &line)
    {
        // When the append fails, the old list is kept so what was already built is still freed.
        curl_slist *longer = curl_slist_append(list, line.constData());
        if (longer)
            list = longer;
        else
            check(CURLE_OUT_OF_MEMORY);
    }

    curl_mimepart *addPart()
    {
        curl_mimepart *part = m_mime ? curl_mime_addpart(m_mime) : nullptr;
        if (!part)
            check(CURLE_OUT_OF_MEMORY);
        return part;
    }

    CURL *m_easy;
    curl_mime *m_mime = nullptr;
    curl_slist *m_headers = nullptr;
    curl_slist *m_recipients = nullptr;
    CURLcode m_result = CURLE_OK;
    char m_errors[CURL_ERROR_SIZE];
};

} // namespace

MailResult sendMail(const SmtpSettings &settings, const MailMessage &message)
{
    // Both checks run before curl is touched, so bad input never opens a connection.
    if (const QString problem = settings.problem(); !problem.isEmpty())
        return {Failure::BadSettings, problem};
    if (const QString problem = message.problem(); !problem.isEmpty())
        return {Failure::BadMessage, problem};
    startCurl();

    Conversation conversation;   // outlives the transfer: curl still reports while it closes
    Transfer transfer(conversation);
    const bool implicitTls = settings.effectiveSecurity() == SmtpSettings::Security::ImplicitTls;
    transfer.set(CURLOPT_URL, serverUrl(settings).constData());
    transfer.set(CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // CURLUSESSL_TRY allows plain SMTP only when allowPlain is set and the connection does not
    // start with TLS. Otherwise STARTTLS must succeed, or curl fails with CURLE_USE_SSL_FAILED,
    // which is reported as Tls.
    transfer.set(CURLOPT_USE_SSL, long(settings.allowPlain && !implicitTls ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    transfer.set(CURLOPT_SSL_VERIFYPEER, 1L);
    transfer.set(CURLOPT_SSL_VERIFYHOST, 2L);
    transfer.set(CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (!settings.caFile.isEmpty())
        transfer.set(CURLOPT_CAINFO, QFile::encodeName(settings.caFile).constData());
    transfer.set(CURLOPT_CONNECTTIMEOUT_MS, long(settings.connectTimeout.count()));
    transfer.set(CURLOPT_TIMEOUT_MS, long(settings.timeout.count()));
    // Keeps curl from using signals for name-lookup timeouts, which matters when sending from a
    // thread other than the main one.
    transfer.set(CURLOPT_NOSIGNAL, 1L);

    const QByteArray user = settings.user.toUtf8();
    const Secret password(settings.password.toUtf8());
    // Without a user name no login is attempted, and the password is not passed on.
    if (!user.isEmpty()) {
        transfer.set(CURLOPT_USERNAME, user.constData());
        transfer.set(CURLOPT_PASSWORD, password.bytes().constData());
    }

    const QString sender = message.senderAddress();
    transfer.set(CURLOPT_MAIL_FROM, ('<' + sender.toLatin1() + '>').constData());
    transfer.addRecipient(message.recipient());
    for (const QString &bcc : message.bcc())
        transfer.addRecipient(bcc);

    const QDateTime date = message.date().isValid() ? message.date() : QDateTime::currentDateTime();
    // The sender passed problem(), so it holds exactly one '@', and the text after it names the
    // Message-ID's domain.
    const QString domain = sender.mid(sender.indexOf(u'@') + 1);
    transfer.addHeader("From: " + mailbox(sender, message.senderName()));
    transfer.addHeader("To: " + mailbox(message.recipient(), {}));
    transfer.addHeader("Subject: " + headerText(message.subject()));
    transfer.addHeader("Date: " + mailDate(date));
    transfer.addHeader("Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@'
                       + domain.toLatin1() + '>');
    transfer.addText(message.text());
    for (const QString &path : message.attachments())
        transfer.addAttachment(path);

    const CURLcode code = transfer.perform();
    const Failure failure = failureOf(code, conversation);
    if (failure == Failure::None)
        return MailResult::sent();
    QString detail = transfer.errorText(code);
    if (conversation.code() >= 400)
        detail += QStringLiteral(" (antwoord van de server: %1)").arg(QString::fromUtf8(conversation.reply()));
    return {failure, withoutPassword(detail, settings)};
}

} // namespace orv::mail
