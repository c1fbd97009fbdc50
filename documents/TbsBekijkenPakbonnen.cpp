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

namespace {

using db::FieldDef;
using db::FieldKind;

FieldDef aantal(const char *naam)
{
    return {.name = QLatin1String(naam), .kind = FieldKind::Float, .displayFormat = "##,###,##0.00", .readOnly = true};
}

FieldDef artikelLookup(const char *naam, int grootte, const char *veld, TStandFac &standFac)
{
    return {.name = QLatin1String(naam), .kind = FieldKind::Text, .size = grootte, .keyFields = "Artikelnummer",
            .lookupDataset = standFac.TableFArt, .lookupKeyFields = "Artikelnummer",
            .lookupResultField = QLatin1String(veld)};
}

} // namespace

TTbsBekijkenPakbonnen::TTbsBekijkenPakbonnen(TStandJet &standJet, TStandFac &standFac, QWidget *parent)
    : TTbsBekijkenBasis(standJet, Documentlijst::Pakbonnen, parent)
    , RzNumericEditPakbonVan(NummerVan)
    , RzNumericEditPakbonTm(NummerTm)
    , QueryPakbonnen(Lijst)
    , DataSourcePakbonnen(DataSourceLijst)
    , DBGridPakbonnen(Grid)
{
    QueryPakbonregels = new db::Query(standJet.DAODatabaseHelvora,
                                      {QStringLiteral("SELECT *"), QStringLiteral("FROM FactuurPakbonregels"),
                                       QStringLiteral("WHERE Pakbon=:ParPakbon"), QStringLiteral("ORDER BY Regelnummer;")},
                                      this);
    QueryPakbonregels->setObjectName(QStringLiteral("QueryPakbonregels"));
    QueryPakbonregels->setFieldDefs({
        {.name = "Pakbon", .kind = FieldKind::Integer, .displayFormat = "#######0", .readOnly = true},
        {.name = "Regelnummer", .kind = FieldKind::SmallInt, .displayFormat = "###0", .readOnly = true},
        {.name = "Artikelnummer", .kind = FieldKind::Text, .size = 14, .readOnly = true},
        {.name = "Omschrijving", .kind = FieldKind::Text, .size = 100, .readOnly = true},
        aantal("AantalBesteld"),
        aantal("AantalReedsGeleverd"),
        aantal("AantalLevering"),
        aantal("AantalBackorder"),
        aantal("Prijs"),
        aantal("Maat1"),
        aantal("Maat2"),
        aantal("MaatBerekend"),
        {.name = "Betreft", .kind = FieldKind::Text, .size = 30, .readOnly = true},
        artikelLookup("lookupArtikelnaam", 50, "Naam", standFac),
        artikelLookup("lookupArtikelEenheid", 25, "Eenheid", standFac),
    });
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
    QueryPakbonregels->close();
    QueryPakbonregels->paramByName(QStringLiteral("ParPakbon")).setAsInteger(HuidigDocument());
    QueryPakbonregels->open();
    const auto sluit = qScopeGuard([this] {
        DataPrintenPakbonregels->Sluit();
        QueryPakbonregels->close();
    });
    DataPrintenPakbonregels->VulPakbonregels(*QueryPakbonregels);
    TFrmBekijkenPakbon dialoog(DataSourcePakbonnen, DataSourcePakbonregels, *DataPrintenPakbonregels, this);
    ui::dialogs().exec(dialoog);
}

} // namespace orv
