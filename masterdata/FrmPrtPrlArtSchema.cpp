/*
 * Configures the shared article list for one price list. The Soort passes a query joining
 * price-list articles to articles and turnover groups, and names Prijs as the price field. The two
 * overrides supply the price-list condition and fill its parameter and the header labels.
 */
#include "masterdata/FrmPrtPrlArtSchema.h"

#include "platform/db/Query.h"

namespace orv {

TFrmPrtPrlArtSchema::TFrmPrtPrlArtSchema(QWidget *parent)
    : TFrmPrtArtSchema({.naam = QStringLiteral("PrlArt"),
                        .titel = QStringLiteral("Printen artikelen van prijslijst"),
                        .rapport = QStringLiteral("ppReportPrlArtSchema"),
                        .kop = QStringLiteral("Artikelen per prijslijst"),
                        .prijsVeld = QStringLiteral("Prijs"),
                        .select = {QStringLiteral("SELECT FactuurPrijslijstArtikelen.Artikelnummer,"),
                                   QStringLiteral("  FactuurPrijslijstArtikelen.Prijs,"),
                                   QStringLiteral("  FactuurArtikelen.Naam,"),
                                   QStringLiteral("  FactuurArtikelen.BTWKode,"),
                                   QStringLiteral("  FactuurArtikelen.Omzetgroep,"),
                                   QStringLiteral("  FactuurOmzetgroepen.Naam AS OmzetgroepNaam"),
                                   QStringLiteral("FROM (FactuurPrijslijstArtikelen"),
                                   QStringLiteral("LEFT JOIN FactuurArtikelen"),
                                   QStringLiteral("ON FactuurPrijslijstArtikelen.Artikelnummer=FactuurArtikelen.Artikelnummer)"),
                                   QStringLiteral("LEFT JOIN FactuurOmzetgroepen"),
                                   QStringLiteral("ON FactuurArtikelen.Omzetgroep=FactuurOmzetgroepen.Omzetgroep")},
                        .tabel = QStringLiteral("FactuurPrijslijstArtikelen"),
                        .extraRegel = QStringLiteral("Prijslijst:")},
                       parent)
{
}

QString TFrmPrtPrlArtSchema::voorwaarde() const
{
    // Ends in AND because the range condition on FactuurPrijslijstArtikelen follows it in the same
    // WHERE.
    return QStringLiteral("FactuurPrijslijstArtikelen.Prijslijst=:ParPrijslijst AND");
}

void TFrmPrtPrlArtSchema::zetParameters()
{
    query().paramByName(QStringLiteral("ParPrijslijst")).setValue(PrijslijstNummer);
    // The label joins number and description with a space: price list 3 with description "Winter"
    // gives "3 Winter".
    lijst().zetLabel(QStringLiteral("ppLabelPrijslijstTekst"),
                     QString::number(PrijslijstNummer) + u' ' + PrijslijstOmschrijving);
    lijst().zetLabel(QStringLiteral("ppLabelValuta"), ValutaOmschrijving);
}

} // namespace orv
