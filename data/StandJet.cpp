/*
 * Builds the administration connection and one cursor with its data source for each ledger table,
 * from the CursorDefs table in opening order. It then records the cursors that open with the
 * administration, creates the existence-probe query and the subtotal-emptying update, and binds
 * the table rules. The installed instance lives in a QPointer, so StandJet() answers nullptr
 * before ZetStandJet, after a nullptr is installed, or once the instance is destroyed.
 */
#include "data/StandJet.h"

#include <QPointer>

#include "data/Cursors.h"
#include "data/StandRegels.h"

namespace {

QPointer<TStandJet> g_standJet;

using Def = orv::CursorDef<TStandJet>;

// In the order in which they are opened.
const Def CursorDefs[] = {
    {"Grb", "Grootboekrekeningen", &TStandJet::TableAGrb, &TStandJet::DataSourceAGrb},
    {"Deb", "Debiteuren", &TStandJet::TableADeb, &TStandJet::DataSourceADeb},
    {"DebF", "DebiteurenFacturen", &TStandJet::TableADebF, &TStandJet::DataSourceADebF},
    {"DebM", "DebiteurenMutaties", &TStandJet::TableADebM, &TStandJet::DataSourceADebM},
    {"Cre", "Crediteuren", &TStandJet::TableACre, &TStandJet::DataSourceACre},
    {"CreF", "CrediteurenFacturen", &TStandJet::TableACreF, &TStandJet::DataSourceACreF},
    {"CreM", "CrediteurenMutaties", &TStandJet::TableACreM, &TStandJet::DataSourceACreM},
    {"Dag", "Dagboeken", &TStandJet::TableADag, &TStandJet::DataSourceADag},
    {"Jrn", "Journaal", &TStandJet::TableAJrn, &TStandJet::DataSourceAJrn},
    {"GrbM", "Grootboekmutatie", &TStandJet::TableAGrbM, &TStandJet::DataSourceAGrbM},
    {"KstP", "Kostenplaatsen", &TStandJet::TableAKstP, &TStandJet::DataSourceAKstP},
    {"KstS", "Kostensoorten", &TStandJet::TableAKstS, &TStandJet::DataSourceAKstS},
    {"Bud", "Budgetten", &TStandJet::TableABud, &TStandJet::DataSourceABud},
    {"Res", "Resultaatgroepen", &TStandJet::TableARes, &TStandJet::DataSourceARes},
    {"Sub", "Subtotalen", &TStandJet::TableASub, &TStandJet::DataSourceASub},
    {"Ovz", "Overzicht", &TStandJet::TableAOvz, &TStandJet::DataSourceAOvz},
    // Only the log book's data source edits by itself.
    {"Log", "Logboek", &TStandJet::TableALog, &TStandJet::DataSourceALog, true},
    {"AfsG", "AfschrijvingGroepen", &TStandJet::TableAAfsG, &TStandJet::DataSourceAAfsG},
    {"AfsA", "AfschrijvingItems", &TStandJet::TableAAfsA, &TStandJet::DataSourceAAfsA},
    {"AfsC", "AfschrijvingControle", &TStandJet::TableAAfsC, &TStandJet::DataSourceAAfsC},
    {"Btw", "BTWtotalen", &TStandJet::TableABtw, &TStandJet::DataSourceABtw},
    {"Fin", "IntegratieSalarissen", &TStandJet::TableAFin, &TStandJet::DataSourceAFin},
    {"ResC", "ResultaatControle", &TStandJet::TableAResC, &TStandJet::DataSourceAResC},
    {"ResG", "ResultaatGrootboek", &TStandJet::TableAResG, &TStandJet::DataSourceAResG},
    {"Ctr", "Controlebestand", &TStandJet::TableACtr, &TStandJet::DataSourceACtr},
    {"Clp", "ClieOp", &TStandJet::TableAClp, &TStandJet::DataSourceAClp},
};

} // namespace

TStandJet::TStandJet(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("StandJet"));
    DAODatabaseHelvora = new orv::db::Database(this);
    DAODatabaseHelvora->setObjectName(QStringLiteral("DAODatabaseHelvora"));

    orv::maakCursors(*this, DAODatabaseHelvora, QStringLiteral("A"), CursorDefs);
    // Iterating the array keeps Cursors() in opening order. ClieOp is left out by comparing member
    // pointers. this->*d.cursor reads the Table pointer that maakCursors set, so this loop must
    // come after that call.
    for (const Def &d : CursorDefs)
        if (d.cursor != &TStandJet::TableAClp)
            m_cursors.voegToe(this->*d.cursor);

    // Created with an empty statement list.
    QueryCheckAanwezig = new orv::db::Query(DAODatabaseHelvora, {}, this);
    QueryCheckAanwezig->setObjectName(QStringLiteral("QueryCheckAanwezig"));
    QuerySubLeeg = new orv::db::Query(
        DAODatabaseHelvora,
        {QStringLiteral("Update Subtotalen"),
         QStringLiteral("Set Debet=0, Credit=0, Narekening=0, Soort=0, Saldo=0;")},
        this);
    QuerySubLeeg->setObjectName(QStringLiteral("QuerySubLeeg"));
    // Bound last, once every cursor and query exists, since the rules attach to those cursors.
    m_regels = orv::regels::koppelStandJetRegels(*this);
}

TStandJet::~TStandJet() = default;

bool TStandJet::CheckAanwezig(const QString &Tabel, const QString &Veld, const QString &Waarde)
{
    // The probe goes straight through the connection; QueryCheckAanwezig is not involved here.
    return DAODatabaseHelvora->checkAanwezig(Tabel, Veld, Waarde);
}

TStandJet *StandJet()
{
    return g_standJet.data();
}

void ZetStandJet(TStandJet *instantie)
{
    g_standJet = instantie;
}
