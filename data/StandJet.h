#pragma once
// Data module of the ledger tables of an administration: the connection to
// the administration file and one cursor on each of the 26 tables of the
// shared accounting data, each with its data source, the duplicate-key probe
// and the action query that empties the subtotals.
//
// The cursors are open while an administration is open: Cursors() holds
// them (and the cursors other data modules add), in the order in which
// ActiveerTabellen opens them. The cursor on ClieOp is declared but never
// opened, so it is not in that list.
//
// Created once at start-up and kept until exit; tests create their own.
// StandJet() answers the instance start-up installed with ZetStandJet().

#include <memory>

#include <QObject>
#include <QString>

#include "data/CursorLijst.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace orv::regels {
class Regelbinding;
}

class TStandJet : public QObject {
    Q_OBJECT
public:
    explicit TStandJet(QObject *parent = nullptr);
    ~TStandJet() override;

    orv::db::Database *DAODatabaseHelvora = nullptr;

    orv::db::Table *TableAGrb = nullptr;   // Grootboekrekeningen
    orv::db::Table *TableADeb = nullptr;   // Debiteuren
    orv::db::Table *TableADebF = nullptr;  // DebiteurenFacturen
    orv::db::Table *TableADebM = nullptr;  // DebiteurenMutaties
    orv::db::Table *TableACre = nullptr;   // Crediteuren
    orv::db::Table *TableACreF = nullptr;  // CrediteurenFacturen
    orv::db::Table *TableACreM = nullptr;  // CrediteurenMutaties
    orv::db::Table *TableADag = nullptr;   // Dagboeken
    orv::db::Table *TableAJrn = nullptr;   // Journaal
    orv::db::Table *TableAGrbM = nullptr;  // Grootboekmutatie
    orv::db::Table *TableAKstP = nullptr;  // Kostenplaatsen
    orv::db::Table *TableAKstS = nullptr;  // Kostensoorten
    orv::db::Table *TableABud = nullptr;   // Budgetten
    orv::db::Table *TableARes = nullptr;   // Resultaatgroepen
    orv::db::Table *TableASub = nullptr;   // Subtotalen
    orv::db::Table *TableAOvz = nullptr;   // Overzicht
    orv::db::Table *TableALog = nullptr;   // Logboek
    orv::db::Table *TableAAfsG = nullptr;  // AfschrijvingGroepen
    orv::db::Table *TableAAfsA = nullptr;  // AfschrijvingItems
    orv::db::Table *TableAAfsC = nullptr;  // AfschrijvingControle
    orv::db::Table *TableABtw = nullptr;   // BTWtotalen
    orv::db::Table *TableAFin = nullptr;   // IntegratieSalarissen
    orv::db::Table *TableAResC = nullptr;  // ResultaatControle
    orv::db::Table *TableAResG = nullptr;  // ResultaatGrootboek
    orv::db::Table *TableACtr = nullptr;   // Controlebestand
    orv::db::Table *TableAClp = nullptr;   // ClieOp (never opened)

    orv::db::DataSource *DataSourceAGrb = nullptr;
    orv::db::DataSource *DataSourceADeb = nullptr;
    orv::db::DataSource *DataSourceADebF = nullptr;
    orv::db::DataSource *DataSourceADebM = nullptr;
    orv::db::DataSource *DataSourceACre = nullptr;
    orv::db::DataSource *DataSourceACreF = nullptr;
    orv::db::DataSource *DataSourceACreM = nullptr;
    orv::db::DataSource *DataSourceADag = nullptr;
    orv::db::DataSource *DataSourceAJrn = nullptr;
    orv::db::DataSource *DataSourceAGrbM = nullptr;
    orv::db::DataSource *DataSourceAKstP = nullptr;
    orv::db::DataSource *DataSourceAKstS = nullptr;
    orv::db::DataSource *DataSourceABud = nullptr;
    orv::db::DataSource *DataSourceARes = nullptr;
    orv::db::DataSource *DataSourceASub = nullptr;
    orv::db::DataSource *DataSourceAOvz = nullptr;
    orv::db::DataSource *DataSourceALog = nullptr;
    orv::db::DataSource *DataSourceAAfsG = nullptr;
    orv::db::DataSource *DataSourceAAfsA = nullptr;
    orv::db::DataSource *DataSourceAAfsC = nullptr;
    orv::db::DataSource *DataSourceABtw = nullptr;
    orv::db::DataSource *DataSourceAFin = nullptr;
    orv::db::DataSource *DataSourceAResC = nullptr;
    orv::db::DataSource *DataSourceAResG = nullptr;
    orv::db::DataSource *DataSourceACtr = nullptr;
    orv::db::DataSource *DataSourceAClp = nullptr;

    orv::db::Query *QueryCheckAanwezig = nullptr;
    orv::db::Query *QuerySubLeeg = nullptr;   // empties the amounts of every Subtotalen row

    // Whether Tabel holds a record whose Veld equals Waarde. Waarde is a
    // number as text, or a text value in single quotes (inner quotes
    // doubled). Table and field must exist; the value is bound, never pasted.
    bool CheckAanwezig(const QString &Tabel, const QString &Veld, const QString &Waarde);

    // The cursors that open and close with the administration.
    orv::CursorLijst &Cursors() { return m_cursors; }

    // The table rules on the cursors; its melder shows their refusals.
    orv::regels::Regelbinding &Regels() { return *m_regels; }

private:
    orv::CursorLijst m_cursors;
    std::unique_ptr<orv::regels::Regelbinding> m_regels;
};

// The instance start-up created; nullptr when none is installed.
TStandJet *StandJet();
void ZetStandJet(TStandJet *instantie);
