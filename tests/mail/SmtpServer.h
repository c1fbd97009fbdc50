#pragma once
// A real SMTP server on loopback for tests: smtp_server.py (Debian's
// python3-aiosmtpd) in one of its modes, and a self-signed certificate for
// 127.0.0.1 and localhost made with openssl.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace orv::testhulp {

inline QByteArray leesBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a self-signed certificate and its key; false when openssl failed.
inline bool maakCertificaat(const QString &cert, const QString &key)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")});
    return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
}

// One smtp_server.py process; its received messages land in folder().
class SmtpServer {
public:
    // lockDb: a database file whose write lock the server takes (and keeps)
    // once the first message arrived, as another workstation would.
    SmtpServer(const QString &mode, const QString &folder, const QString &cert, const QString &key, const QString &user,
               const QString &password, const QString &lockDb = {})
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_process.setStandardErrorFile(folder + QStringLiteral(".stderr"));
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
        QStringList arguments{qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/tests/mail/smtp_server.py"),
                              QStringLiteral("--dir"), folder, QStringLiteral("--mode"), mode,
                              QStringLiteral("--cert"), cert, QStringLiteral("--key"), key, QStringLiteral("--user"),
                              user, QStringLiteral("--password"), password};
        if (!lockDb.isEmpty())
            arguments << QStringLiteral("--lock-db") << lockDb;
        m_process.start(python, arguments);
    }

    ~SmtpServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The port once the server is listening; 0 when it did not start.
    int port()
    {
        while (m_port == 0 && !m_process.canReadLine() && m_process.waitForReadyRead(15000)) {}
        if (m_port == 0 && m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("PORT "))
                m_port = line.mid(5).toInt();
        }
        return m_port;
    }

    QString folder() const { return m_folder; }
    QString message(int n) const { return m_folder + u'/' + QString::number(n); }
    QStringList messages() const { return QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
    QString logins() const { return QString::fromUtf8(leesBytes(m_folder + QStringLiteral("/logins"))); }

    void clear() const
    {
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }

private:
    QString m_folder;
    QProcess m_process;
    int m_port = 0;
};

} // namespace orv::testhulp
