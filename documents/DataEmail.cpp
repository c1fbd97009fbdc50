/*
 * Sends an invoice mail with settings read from the current record of StandJet's control table,
 * and writes one log-book line per attempt. VerstuurEmail first checks the required settings, then
 * fills a copy of Verbindingsbasis and a MailMessage and calls mail::sendMail. A log line that
 * cannot be written is kept in m_nietGelogd until NeemNietGelogd collects it.
 */
#include "documents/DataEmail.h"

#include <utility>

#include <QFileInfo>
#include <QSettings>

#include "common/Logboek.h"
#include "platform/db/Errors.h"
#include "data/StandJet.h"
#include "platform/db/Table.h"
#include "platform/mail/SendMail.h"

namespace orv {

namespace {

// A file that is named and exists as a regular file.
bool bestaandBestand(const QString &pad)
{
    // A blank path is refused without asking the file system; a directory does not count as a
    // file.
    return !pad.trimmed().isEmpty() && QFileInfo(pad).isFile();
}

} // namespace

TDataEmail::TDataEmail(TStandJet &standJet, QObject *parent)
    : QObject(parent)
    , m_standJet(standJet)
{
    setObjectName(QStringLiteral("DataEmail"));
    // A setting of this workstation in the program's local register, off
    // unless someone sets it.
    Verbindingsbasis.allowPlain =
        mail::SmtpSettings::plainAllowed(QSettings(QStringLiteral("Tamsolt"), QStringLiteral("Helvora")));
}

QString TDataEmail::instelling(const char *veld) const
{
    const db::Table *ctr = m_standJet.TableACtr;
    // Without a table, an open one or a record, every setting reads as empty, which ontbrekend
    // reports as missing.
    if (!ctr || !ctr->isActive() || ctr->isEmpty())
        return {};
    return ctr->fieldByName(QString::fromLatin1(veld)).asString();
}

namespace {

// The settings a mail needs, with the names the control record tab shows.
const std::pair<const char *, const char *> Verplicht[] = {{"SMTPHost", "mailserver"},
                                                           {"EmailadresAfzender", "e-mailadres afzender"},
                                                           {"Emailnaam", "naam afzender"},
                                                           {"EmailadresBCC1", "e-mailadres BCC 1"},
                                                           {"EmailonderwerpFactuur", "e-mail onderwerp"},
                                                           {"EmailTekstFactuur", "e-mail inhoud bericht"}};

} // namespace

QString TDataEmail::ontbrekend(int aantal) const
{
    QStringList ontbreekt;
    for (int i = 0; i < aantal; ++i)
        if (instelling(Verplicht[i].first).trimmed().isEmpty())
            ontbreekt << QString::fromLatin1(Verplicht[i].second);
    return ontbreekt.join(QStringLiteral(", "));
}

QString TDataEmail::OntbrekendeInstellingen() const
{
    // The first four entries of Verplicht: server, sender, sender name and first blind copy. Their
    // place in that table decides this.
    return ontbrekend(4);
}

QString TDataEmail::OntbrekendVoorFacturen() const
{
    // All six, so the subject and the message text as well.
    return ontbrekend(int(std::size(Verplicht)));
}

mail::MailResult TDataEmail::VerstuurEmail(const QStringList &Tekst, const QString &Aan, const QString &Bijlage1,
                                           const QString &Bijlage2, const QString &Bijlage3)
{
    mail::MailResult resultaat;
    mail::MailMessage bericht;
    const QString ontbreekt = OntbrekendeInstellingen();
    if (!ontbreekt.isEmpty()) {
        resultaat = mail::MailResult(mail::MailResult::Failure::BadSettings,
                                     QStringLiteral("de e-mailinstellingen zijn niet compleet (") + ontbreekt +
                                         QStringLiteral(")"));
    } else {
        mail::SmtpSettings server = Verbindingsbasis;
        server.host = instelling("SMTPHost").trimmed();
        // The port is read straight from the table. This branch is reached only when the host was
        // found, which needs an open control record with data.
        server.port = int(m_standJet.TableACtr->fieldByName(QStringLiteral("SMTPPort")).asInteger());
        server.user = instelling("SMTPUsername").trimmed();
        // Without a user name no password is set, even when one is stored.
        server.password = server.user.isEmpty() ? QString() : instelling("SMTPPassword");

        bericht.setSender(instelling("EmailadresAfzender"), instelling("Emailnaam"));
        bericht.setRecipient(Aan);
        for (const char *veld : {"EmailadresBCC1", "EmailadresBCC2"})
            if (!instelling(veld).trimmed().isEmpty())
                bericht.addBcc(instelling(veld));
        bericht.setSubject(instelling("EmailonderwerpFactuur"));
        bericht.setText(Tekst.join(u'\n'));
        bericht.addAttachment(Bijlage1);
        if (bestaandBestand(Bijlage2))
            bericht.addAttachment(Bijlage2);
        // The debtor's file is skipped when it is the same path as the invoice's, so one file is
        // not attached twice.
        if (bestaandBestand(Bijlage3) && Bijlage3 != Bijlage2)
            bericht.addAttachment(Bijlage3);
        resultaat = mail::sendMail(server, bericht);
        server.password.fill(u'\0');
    }

    // One line for every mail: to whom, what was attached, what became of it.
    QString regel = QStringLiteral("E-mail factuur aan ") + Aan.simplified();
    // When the settings were incomplete the message was never filled, so the line lists no
    // attachments.
    const QStringList bijlagen = bericht.attachments();
    if (!bijlagen.isEmpty())
        regel += QStringLiteral(", bijlagen: ") + bijlagen.join(QStringLiteral("; "));
    regel += resultaat.isSent() ? QStringLiteral(": verstuurd") : QStringLiteral(": niet verstuurd: ") + resultaat.text();
    // Only database errors from the log book are caught; the mail result is returned in that case
    // as well.
    try {
        SchrijfLogboek(regel);
    } catch (const db::Error &) {
        m_nietGelogd << regel;   // what was sent stays sent
    }
    return resultaat;
}

QStringList TDataEmail::NeemNietGelogd()
{
    // Each line is handed out once: the list is left empty.
    return std::exchange(m_nietGelogd, {});
}

} // namespace orv
