#pragma once
// Holder of the two checks made before an administration is opened: can the
// file be read as an administration, and does it carry the database version
// this program needs. It has its own connection, so the checks never touch
// the administration connection.

#include "common/FrmUitvoeren.h"

namespace orv {

namespace db {
class Database;
class Query;
} // namespace db

class TFrmUitvoerenConversieDatabase : public TFrmUitvoeren {
    Q_OBJECT
public:
    explicit TFrmUitvoerenConversieDatabase(QWidget *parent = nullptr);
    ~TFrmUitvoerenConversieDatabase() override;

    // Why the file cannot be opened as an administration, in words for the
    // user ("het bestand bestaat niet", "... is vergrendeld", ...); empty
    // when it exists, can be read and holds a control record whose first
    // period begins after day 0. The file is only read, never written, and
    // the connection is closed afterwards.
    QString RedenNietTeOpenen(const QString &pad);
    // RedenNietTeOpenen gives no reason.
    bool KanDatabaseOpenen(const QString &pad);
    // The file exists and its Systeem record carries version `versie`.
    bool DatabaseVersieCorrect(const QString &pad, int versie);

    db::Database *DAODatabaseBestandHelvora = nullptr;
    db::Query *QueryControlebestand = nullptr;
    db::Query *QuerySysteem = nullptr;

private:
    template <class F>
    bool metVerbinding(const QString &pad, db::Query &query, F lees);
};

} // namespace orv
