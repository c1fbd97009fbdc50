#include "app/FrmUitvoerenConversieDatabase.h"

#include <QFile>
#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace orv {

TFrmUitvoerenConversieDatabase::TFrmUitvoerenConversieDatabase(QWidget *parent)
    : TFrmUitvoeren(parent)
{
    setObjectName(QStringLiteral("FrmUitvoerenConversieDatabase"));
    // Closing only hides it; its owner frees it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    DAODatabaseBestandHelvora = new db::Database(this);
    DAODatabaseBestandHelvora->setObjectName(QStringLiteral("DAODatabaseBestandHelvora"));
    QueryControlebestand = new db::Query(DAODatabaseBestandHelvora,
                                         {QStringLiteral("SELECT *"), QStringLiteral("FROM Controlebestand;")}, this);
    QueryControlebestand->setObjectName(QStringLiteral("QueryControlebestand"));
    QuerySysteem = new db::Query(DAODatabaseBestandHelvora,
                                 {QStringLiteral("SELECT *"), QStringLiteral("FROM Systeem;")}, this);
    QuerySysteem->setObjectName(QStringLiteral("QuerySysteem"));
    // A file another program holds locked is told after a short wait, not
    // after the long one of a running administration.
    DAODatabaseBestandHelvora->setBusyTimeout(2000);
}

TFrmUitvoerenConversieDatabase::~TFrmUitvoerenConversieDatabase() = default;

template <class F>
bool TFrmUitvoerenConversieDatabase::metVerbinding(const QString &pad, db::Query &query, F lees)
{
    if (!QFileInfo(pad).isFile())
        return false;
    DAODatabaseBestandHelvora->close();
    bool uitkomst = false;
    try {
        DAODatabaseBestandHelvora->open(pad);
        try {
            query.open();
            query.first();
            uitkomst = !query.isEmpty() && lees(query);
        } catch (const db::Error &) {
            uitkomst = false;
        }
        query.close();
    } catch (...) {
        query.close();
        DAODatabaseBestandHelvora->close();
        throw;
    }
    DAODatabaseBestandHelvora->close();
    return uitkomst;
}

QString TFrmUitvoerenConversieDatabase::RedenNietTeOpenen(const QString &pad)
{
    const QString geenLeesrechten =
        QStringLiteral("het bestand kan niet gelezen worden; u hebt geen leesrechten op het bestand");
    const QFileInfo info(pad);
    if (!info.exists())
        return QStringLiteral("het bestand bestaat niet");
    if (!info.isFile())
        return QStringLiteral("dit is geen bestand maar een map");
    if (QFile bestand(pad); !info.isReadable() || !bestand.open(QIODevice::ReadOnly))
        return geenLeesrechten;
    DAODatabaseBestandHelvora->close();
    QString reden;
    try {
        DAODatabaseBestandHelvora->open(pad);
        if (!DAODatabaseBestandHelvora->tableNames().contains(QStringLiteral("Controlebestand"), Qt::CaseInsensitive)) {
            reden = QStringLiteral("het bestand is geen administratie (de tabel Controlebestand ontbreekt)");
        } else {
            QueryControlebestand->open();
            QueryControlebestand->first();
            const db::Field *begin = QueryControlebestand->isEmpty()
                ? nullptr
                : QueryControlebestand->findField(QStringLiteral("Begindatum01"));
            if (!begin || begin->isNull() || begin->asDateTime().days() <= 0)
                reden = QStringLiteral("de administratie heeft geen controlerecord met de begindatum van de eerste "
                                       "periode");
        }
    } catch (const db::DatabaseError &fout) {
        switch (fout.kind()) {
        case db::DatabaseError::Kind::Locked:
            reden = QStringLiteral("het bestand is vergrendeld door een ander programma of een andere werkplek; "
                                   "probeer het later opnieuw");
            break;
        case db::DatabaseError::Kind::NotADatabase:
        case db::DatabaseError::Kind::Damaged:
            reden = QStringLiteral("het bestand is geen administratie (geen database van dit programma)");
            break;
        case db::DatabaseError::Kind::CannotOpen:
            reden = geenLeesrechten;
            break;
        default:
            reden = fout.message();
            break;
        }
    } catch (const db::Error &fout) {
        reden = fout.message();
    }
    QueryControlebestand->close();
    DAODatabaseBestandHelvora->close();
    return reden;
}

bool TFrmUitvoerenConversieDatabase::KanDatabaseOpenen(const QString &pad)
{
    return RedenNietTeOpenen(pad).isEmpty();
}

bool TFrmUitvoerenConversieDatabase::DatabaseVersieCorrect(const QString &pad, int versie)
{
    return metVerbinding(pad, *QuerySysteem, [versie](db::Query &q) {
        return q.fieldByName(QStringLiteral("VersienummerDatabase")).asInteger() == versie;
    });
}

} // namespace orv
