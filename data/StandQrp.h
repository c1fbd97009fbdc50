#pragma once
// Data module of second cursors on ledger tables: a lookup or a read of the
// highest number never moves the cursor of StandJet that the user edits.
// Not opened with the administration: a form opens the ones it needs and
// closes them when it closes.
//
// Each declares the fields of the StandJet cursor on the same table, with
// these differences: TableKCtr declares none (every column), TableKDeb lacks
// the calculated calcNaam, TableKCre has TelefoonZakelijk, TelefoonPrive and
// Fax of width 15 and Vrijetekst1 to 3 of width 30, and TableKDag declares
// InputOmschrAutomVullen after the others. TableKCtr has no data source.

#include <QObject>

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

class TStandJet;

class TStandQrp : public QObject {
    Q_OBJECT
public:
    explicit TStandQrp(TStandJet &standJet, QObject *parent = nullptr);
    ~TStandQrp() override;

    orv::db::Table *TableKDeb = nullptr;   // Debiteuren
    orv::db::Table *TableKCre = nullptr;   // Crediteuren
    orv::db::Table *TableKCtr = nullptr;   // Controlebestand
    orv::db::Table *TableKGrb = nullptr;   // Grootboekrekeningen
    orv::db::Table *TableKKstP = nullptr;  // Kostenplaatsen
    orv::db::Table *TableKRes = nullptr;   // Resultaatgroepen
    orv::db::Table *TableKDag = nullptr;   // Dagboeken
    orv::db::Table *TableKSub = nullptr;   // Subtotalen
    orv::db::Table *TableKBud = nullptr;   // Budgetten
    orv::db::Table *TableKKstS = nullptr;  // Kostensoorten
    orv::db::Table *TableKAfsG = nullptr;  // AfschrijvingGroepen

    orv::db::DataSource *DataSourceKDeb = nullptr;
    orv::db::DataSource *DataSourceKCre = nullptr;
    orv::db::DataSource *DataSourceKGrb = nullptr;
    orv::db::DataSource *DataSourceKKstP = nullptr;
    orv::db::DataSource *DataSourceKRes = nullptr;
    orv::db::DataSource *DataSourceKDag = nullptr;
    orv::db::DataSource *DataSourceKSub = nullptr;
    orv::db::DataSource *DataSourceKBud = nullptr;
    orv::db::DataSource *DataSourceKKstS = nullptr;
    orv::db::DataSource *DataSourceKAfsG = nullptr;
};

TStandQrp *StandQrp();
void ZetStandQrp(TStandQrp *instantie);
