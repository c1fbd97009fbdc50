#pragma once
// Data module of second cursors on invoicing master tables, the sources of
// the schema prints of the fixed-data tabs. Not opened with the
// administration: a print opens the ones it needs and its tab closes them.
//
// Only TableKPrl declares fields: Prijslijst, Omschrijving, Valutakode and
// the lookup field lookupValutakode, the OmschrijvingVerkort of the TableKVal
// record with the same Valutakode. The others have every column. All data
// sources edit by themselves.

#include <QObject>

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

class TStandJet;

class TStandFacK : public QObject {
    Q_OBJECT
public:
    explicit TStandFacK(TStandJet &standJet, QObject *parent = nullptr);
    ~TStandFacK() override;

    orv::db::Table *TableKRou = nullptr;     // FactuurRoutes
    orv::db::Table *TableKOmzGrp = nullptr;  // FactuurOmzetgroepen
    orv::db::Table *TableKPrl = nullptr;     // FactuurPrijslijst
    orv::db::Table *TableKVal = nullptr;     // FactuurValutakode
    orv::db::Table *TableKGrp = nullptr;     // Groepen

    orv::db::DataSource *DataSourceKRou = nullptr;
    orv::db::DataSource *DataSourceKOmzGrp = nullptr;
    orv::db::DataSource *DataSourceKPrl = nullptr;
    orv::db::DataSource *DataSourceKVal = nullptr;
    orv::db::DataSource *DataSourceKGrp = nullptr;
};

TStandFacK *StandFacK();
void ZetStandFacK(TStandFacK *instantie);
