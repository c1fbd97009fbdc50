#include "app/FrmUitvoerenConversieDatabase.h"

#include <QFileInfo>

#include "platform/db/Database.h"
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

bool TFrmUitvoerenConversieDatabase::KanDatabaseOpenen(const QString &pad)
{
    return metVerbinding(pad, *QueryControlebestand, [](db::Query &q) {
        const db::Field &begin = q.fieldByName(QStringLiteral("Begindatum01"));
        return !begin.isNull() && begin.asDateTime().days() > 0;
    });
}

bool TFrmUitvoerenConversieDatabase::DatabaseVersieCorrect(const QString &pad, int versie)
{
    return metVerbinding(pad, *QuerySysteem, [versie](db::Query &q) {
        return q.fieldByName(QStringLiteral("VersienummerDatabase")).asInteger() == versie;
    });
}

} // namespace orv
