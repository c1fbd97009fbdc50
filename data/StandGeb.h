#pragma once
// Data module of the users database: its connection and the cursor on the
// table Gebruikers (Naam, Wachtwoord, Rechten; sorted on Naam) with its data
// source. The login connects it; it stays connected for the whole run.

#include <QObject>

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

class TStandGeb : public QObject {
    Q_OBJECT
public:
    explicit TStandGeb(QObject *parent = nullptr);
    ~TStandGeb() override;

    orv::db::Database *DAODatabaseGebruiker = nullptr;
    orv::db::Table *TableGeb = nullptr;
    orv::db::DataSource *DataSourceGeb = nullptr;
};

TStandGeb *StandGeb();
void ZetStandGeb(TStandGeb *instantie);
