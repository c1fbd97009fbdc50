/*
 * Adds to the shared viewer what a packing slip needs to be shown: a query of its lines with a
 * data source, and a TDataPrintenPakbonregels that builds label rows from those lines. OpenPakbon
 * reopens the lines for the current slip number, fills the label rows, shows TFrmBekijkenPakbon
 * modally and closes both again when the dialog ends.
 */
#include "documents/TbsBekijkenPakbonnen.h"

#include <QScopeGuard>

#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataPrintenPakbonregels.h"
#include "documents/FrmBekijkenPakbon.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"

namespace orv {

TTbsBekijkenPakbonnen::TTbsBekijkenPakbonnen(TStandJet &standJet, TStandFac &standFac, QWidget *parent)
    : TTbsBekijkenBasis(standJet, Documentlijst::Pakbonnen, parent)
    , RzNumericEditPakbonVan(NummerVan)
    , RzNumericEditPakbonTm(NummerTm)
    , QueryPakbonnen(Lijst)
    , DataSourcePakbonnen(DataSourceLijst)
    , DBGridPakbonnen(Grid)
{
    QueryPakbonregels = TDataPrintenPakbonregels::MaakPakbonregelsQuery(standJet, standFac, this);
    DataSourcePakbonregels = new db::DataSource(QueryPakbonregels, this);
    DataSourcePakbonregels->setObjectName(QStringLiteral("DataSourcePakbonregels"));
    DataSourcePakbonregels->setAutoEdit(false);
    DataPrintenPakbonregels = new TDataPrintenPakbonregels(standJet, standFac, this);
}

TTbsBekijkenPakbonnen::~TTbsBekijkenPakbonnen()
{
    QueryPakbonregels->close();
}

void TTbsBekijkenPakbonnen::OpenPakbon()
{
    // The query is closed before the parameter changes, so the new slip number applies when it
    // opens.
    QueryPakbonregels->close();
    QueryPakbonregels->paramByName(QStringLiteral("ParPakbon")).setAsInteger(HuidigDocument());
    QueryPakbonregels->open();
    // The guard is made only after open has succeeded; from here, an exception out of
    // VulPakbonregels or the dialog still closes the label rows and the lines.
    const auto sluit = qScopeGuard([this] {
        DataPrintenPakbonregels->Sluit();
        QueryPakbonregels->close();
    });
    DataPrintenPakbonregels->VulPakbonregels(*QueryPakbonregels);
    TFrmBekijkenPakbon dialoog(DataSourcePakbonnen, DataSourcePakbonregels, *DataPrintenPakbonregels, this);
    ui::dialogs().exec(dialoog);
}

} // namespace orv
