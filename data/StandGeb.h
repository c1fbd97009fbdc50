#pragma once
// Data module of the users database: its connection and the cursor on the
// table Gebruikers (Naam, Wachtwoord, Rechten; sorted on Naam) with its data
// source. The login connects it; it stays connected for the whole run.
// A user without a name is refused at the post.

#include <memory>

#include <QObject>

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace orv::regels {
class Regelbinding;
}

class TStandGeb : public QObject {
    Q_OBJECT
public:
    explicit TStandGeb(QObject *parent = nullptr);
    ~TStandGeb() override;

    orv::db::Database *DAODatabaseGebruiker = nullptr;
    orv::db::Table *TableGeb = nullptr;
    orv::db::DataSource *DataSourceGeb = nullptr;

    // The rule on TableGeb; its melder shows the refusal.
    orv::regels::Regelbinding &Regels() { return *m_regels; }

private:
    std::unique_ptr<orv::regels::Regelbinding> m_regels;
};

TStandGeb *StandGeb();
void ZetStandGeb(TStandGeb *instantie);
