/*
 * Checks a candidate administration file on a private connection owned by the form.
 * RedenNietTeOpenen goes from the cheapest check to the costliest and returns a reason text, empty
 * when the file can be used: the file kind, read rights, an open under the time limit Tijdslimiet,
 * the Controlebestand table, the schema, the begin date of the first period, and a transaction
 * start. KanDatabaseOpenen is that check as a bool; DatabaseVersieCorrect reads the first Systeem
 * record through metVerbinding. On the normal and caught-error paths the connection ends closed
 * with its deadline back at Forever.
 */
#include "app/FrmUitvoerenConversieDatabase.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include "data/Openingscontrole.h"
#include "platform/core/FileKind.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace orv {

namespace {

using openingscontrole::Tijdslimiet;

// The reason for something at the path that is no ordinary file; empty for one.
QString geenGewoonBestand(FileKind soort)
{
    // Only FileKind::Regular yields an empty string, which callers read as no objection.
    switch (soort) {
    case FileKind::Missing:
        return QStringLiteral("het bestand bestaat niet");
    case FileKind::Directory:
        return QStringLiteral("dit is geen bestand maar een map");
    case FileKind::Pipe:
        return QStringLiteral("dit is geen gewoon bestand maar een pipe (FIFO)");
    case FileKind::Device:
        return QStringLiteral("dit is geen gewoon bestand maar een apparaat");
    case FileKind::Socket:
        return QStringLiteral("dit is geen gewoon bestand maar een socket");
    case FileKind::Other:
        return QStringLiteral("dit is geen gewoon bestand");
    case FileKind::Regular:
        break;
    }
    return {};
}

} // namespace

TFrmUitvoerenConversieDatabase::TFrmUitvoerenConversieDatabase(QWidget *parent)
    : TFrmUitvoeren(parent)
{
    setObjectName(QStringLiteral("FrmUitvoerenConversieDatabase"));
    // Closing only hides it; its owner frees it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Parented to the form, so it is deleted with it.
    DAODatabaseBestandHelvora = new db::Database(this);
    DAODatabaseBestandHelvora->setObjectName(QStringLiteral("DAODatabaseBestandHelvora"));
    // The first record is all a check reads.
    QueryControlebestand = new db::Query(
        DAODatabaseBestandHelvora, {QStringLiteral("SELECT *"), QStringLiteral("FROM Controlebestand"), QStringLiteral("LIMIT 1;")},
        this);
    QueryControlebestand->setObjectName(QStringLiteral("QueryControlebestand"));
    QuerySysteem = new db::Query(DAODatabaseBestandHelvora,
                                 {QStringLiteral("SELECT *"), QStringLiteral("FROM Systeem"), QStringLiteral("LIMIT 1;")}, this);
    QuerySysteem->setObjectName(QStringLiteral("QuerySysteem"));
    // A file another program holds locked is told after a short wait, not
    // after the long one of a running administration.
    DAODatabaseBestandHelvora->setBusyTimeout(2000);
}

TFrmUitvoerenConversieDatabase::~TFrmUitvoerenConversieDatabase() = default;

QString TFrmUitvoerenConversieDatabase::RedenBijFout(const db::DatabaseError &fout)
{
    // Kinds not listed give an empty text; the caller then uses the error's own message.
    switch (fout.kind()) {
    case db::DatabaseError::Kind::Locked:
        return QStringLiteral("het bestand is vergrendeld door een ander programma of een andere werkplek; "
                              "probeer het later opnieuw");
    case db::DatabaseError::Kind::NotADatabase:
        return QStringLiteral("het bestand is geen administratie (geen database van dit programma)");
    case db::DatabaseError::Kind::Damaged:
        return QStringLiteral("het bestand is beschadigd; zet de laatste reservekopie terug of laat het bestand "
                              "herstellen");
    case db::DatabaseError::Kind::CannotOpen:
        return QStringLiteral("u hebt geen toegang tot het bestand of tot de map waarin het staat");
    case db::DatabaseError::Kind::ReadOnly:
        return QStringLiteral("het bestand of de map is alleen-lezen; vraag de beheerder om schrijfrechten op het "
                              "bestand en de map");
    case db::DatabaseError::Kind::Full:
        return QStringLiteral("de schijf is vol; maak ruimte vrij en probeer het opnieuw");
    case db::DatabaseError::Kind::Interrupted:
        return QStringLiteral("het lezen van het bestand duurde langer dan %1 seconden en is gestopt; het bestand is "
                              "geen gewone administratie")
            .arg(Tijdslimiet / 1000);
    default:
        return {};
    }
}

template <class F>
bool TFrmUitvoerenConversieDatabase::metVerbinding(const QString &pad, const QString &tabel, db::Query &query, F lees)
{
    // A path that is no regular file returns false without touching the connection.
    if (fileKind(pad) != FileKind::Regular)
        return false;
    DAODatabaseBestandHelvora->close();
    // The deadline is armed before the open, so both the open and the reads are bounded by
    // Tijdslimiet.
    DAODatabaseBestandHelvora->setDeadline(QDeadlineTimer(Tijdslimiet));
    bool uitkomst = false;
    try {
        DAODatabaseBestandHelvora->open(pad);
        try {
            // Only the records of a stored table: a view's query could run
            // as long as it likes.
            if (DAODatabaseBestandHelvora->isStoredTable(tabel)) {
                query.open();
                query.first();
                // An empty table gives false; lees runs only when a first record exists.
                uitkomst = !query.isEmpty() && lees(query);
            }
        } catch (const db::DatabaseError &fout) {
            if (fout.kind() == db::DatabaseError::Kind::Interrupted)
                throw;
            uitkomst = false;
        } catch (const db::Error &) {
            uitkomst = false;
        }
        query.close();
    } catch (...) {
        query.close();
        DAODatabaseBestandHelvora->close();
        DAODatabaseBestandHelvora->setDeadline(QDeadlineTimer::Forever);
        throw;
    }
    DAODatabaseBestandHelvora->close();
    DAODatabaseBestandHelvora->setDeadline(QDeadlineTimer::Forever);
    return uitkomst;
}

QString TFrmUitvoerenConversieDatabase::RedenNietTeOpenen(const QString &pad)
{
    // What the path names is asked of the system first: a pipe or a device
    // is never opened.
    if (const QString reden = geenGewoonBestand(fileKind(pad)); !reden.isEmpty())
        return reden;
    // The QFile lives only for this if statement, so the test opening is closed again before the
    // database opens the file.
    if (QFile bestand(pad); !QFileInfo(pad).isReadable() || !bestand.open(QIODevice::ReadOnly))
        return QStringLiteral("het bestand kan niet gelezen worden; u hebt geen leesrechten op het bestand");
    DAODatabaseBestandHelvora->close();
    DAODatabaseBestandHelvora->setDeadline(QDeadlineTimer(Tijdslimiet));
    QString reden;
    try {
        DAODatabaseBestandHelvora->open(pad);
        const QString tabel = QStringLiteral("Controlebestand");
        if (!DAODatabaseBestandHelvora->hasTable(tabel)) {
            reden = QStringLiteral("het bestand is geen administratie (de tabel Controlebestand ontbreekt)");
        } else if (!DAODatabaseBestandHelvora->isStoredTable(tabel)) {
            reden = QStringLiteral("het bestand is geen administratie (Controlebestand is geen tabel)");
        } else if (reden = openingscontrole::schemaBezwaar(*DAODatabaseBestandHelvora); reden.isEmpty()) {
            QueryControlebestand->open();
            QueryControlebestand->first();
            const db::Field *begin = QueryControlebestand->isEmpty()
                ? nullptr
                : QueryControlebestand->findField(QStringLiteral("Begindatum01"));
            // A missing record, a missing or null field and a date of zero days or less are all
            // refused alike.
            if (!begin || begin->isNull() || begin->asDateTime().days() <= 0)
                reden = QStringLiteral("de administratie heeft geen controlerecord met de begindatum van de eerste "
                                       "periode");
            QueryControlebestand->close();
            if (reden.isEmpty()) {
                // Opening writes to the log book: a file another program is
                // writing is told now, after the check's short wait, not
                // after the long one of a running administration. The
                // transaction writes nothing.
                DAODatabaseBestandHelvora->startTransaction();
                DAODatabaseBestandHelvora->rollbackQuietly();
            }
        }
    } catch (const db::DatabaseError &fout) {
        reden = RedenBijFout(fout);
        if (reden.isEmpty())
            reden = fout.message();
    } catch (const db::Error &fout) {
        reden = fout.message();
    }
    // Reached after success and after a caught error alike, so the next check starts from a closed
    // connection with no deadline.
    QueryControlebestand->close();
    DAODatabaseBestandHelvora->close();
    DAODatabaseBestandHelvora->setDeadline(QDeadlineTimer::Forever);
    return reden;
}

bool TFrmUitvoerenConversieDatabase::KanDatabaseOpenen(const QString &pad)
{
    // An empty reason means the file passed every check.
    return RedenNietTeOpenen(pad).isEmpty();
}

bool TFrmUitvoerenConversieDatabase::DatabaseVersieCorrect(const QString &pad, int versie)
{
    // False for a path that is no regular file, a Systeem that is not a stored table, an empty
    // table or another number: for versie 12, a stored 11 gives false. Open failures and timeouts
    // arrive as exceptions.
    return metVerbinding(pad, QStringLiteral("Systeem"), *QuerySysteem, [versie](db::Query &q) {
        return q.fieldByName(QStringLiteral("VersienummerDatabase")).asInteger() == versie;
    });
}

} // namespace orv
