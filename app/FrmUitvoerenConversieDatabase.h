#pragma once
// Holder of the two checks made before an administration is opened: can the
// file be read as an administration, and does it carry the database version
// this program needs. It has its own connection, so the checks never touch
// the administration connection. A check reads only the first record of a
// stored table (never a view), and its reads stop after a time limit
// (openingscontrole::Tijdslimiet), so no file can hold up the program.

#include "common/FrmUitvoeren.h"

namespace orv {

namespace db {
class Database;
class DatabaseError;
class Query;
} // namespace db

class TFrmUitvoerenConversieDatabase : public TFrmUitvoeren {
    Q_OBJECT
public:
    explicit TFrmUitvoerenConversieDatabase(QWidget *parent = nullptr);
    ~TFrmUitvoerenConversieDatabase() override;

    // Why the file cannot be opened as an administration, in words for the
    // user ("het bestand bestaat niet", "... is vergrendeld", ...); empty
    // when it is an ordinary file that can be read and holds a control
    // record whose first period begins after day 0, in which no table of
    // the program's is a view and no table carries a trigger
    // (openingscontrole::schemaBezwaar), and which no other program holds
    // a write lock on. What the path names is asked before anything is
    // opened: a folder, pipe or device is named as such. The file is only
    // read, never written (the write lock is taken for a moment, in a
    // transaction that writes nothing), and the connection is closed
    // afterwards.
    QString RedenNietTeOpenen(const QString &pad);
    // RedenNietTeOpenen gives no reason.
    bool KanDatabaseOpenen(const QString &pad);
    // The file exists and its Systeem record carries version `versie`. A
    // file that cannot be connected or read in time raises DatabaseError.
    bool DatabaseVersieCorrect(const QString &pad, int versie);
    // The reason in words for the user for an error of the database on
    // opening a file (locked, damaged, read-only, ...); empty for an error
    // that is none of those.
    static QString RedenBijFout(const db::DatabaseError &fout);

    db::Database *DAODatabaseBestandHelvora = nullptr;
    db::Query *QueryControlebestand = nullptr;
    db::Query *QuerySysteem = nullptr;

private:
    template <class F>
    bool metVerbinding(const QString &pad, const QString &tabel, db::Query &query, F lees);
};

} // namespace orv
