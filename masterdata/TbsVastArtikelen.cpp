/*
 * Article fixed-data tab built on TTbsVast around StandFac's TableFArt and DataSourceFArt. The
 * constructor builds five groups of data-aware controls, for number and invoice lines, controls,
 * sale prices, quantity breaks, and location and supplier, and lays them out in two columns. It
 * links the table with Artikelnummer as the key and no name field, so the search runs only through
 * zoek, which looks up by name after a "$" and by number otherwise. Closing the tab reopens the
 * number and name lookup queries of DataQueryOpzoeken so that their lists show the edits.
 */
#include "masterdata/TbsVastArtikelen.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "common/Meldingen.h"
#include "common/TamNumDBEdit.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "masterdata/FrmPrtArtSchema.h"
#include "masterdata/KeuzeTeksten.h"
#include "masterdata/VeldOpbouw.h"
#include "platform/db/Table.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"

namespace orv {

using namespace vastopbouw;

namespace {

// Every control on this tab is bound to this same data source.
db::DataSource *artikelBron()
{
    return StandFac()->DataSourceFArt;
}

ui::DBEdit *tekstEdit(QWidget *g, const QString &veld, int tekens)
{
    return edit(g, artikelBron(), veld, tekens);
}

} // namespace

TTbsVastArtikelen::TTbsVastArtikelen(QWidget *parent)
    : TTbsVast(parent)
{
    setObjectName(QStringLiteral("TbsVastArtikelen"));
    TStandFac &fac = *StandFac();
    db::DataSource *bron = artikelBron();
    EditZoeken->setToolTip(QStringLiteral("Geef hier een zoektekst in ($ voor naam)"));
    // voegKnopToe places the print button after the navigator.
    SpdPrint = voegKnopToe(QStringLiteral("SpdPrint"), QStringLiteral("Printen van artikelen"), [this] { SpdPrintClick(); });

    GroupBoxNummer = groep(PanelOnder, QStringLiteral("GroupBoxNummer"), QStringLiteral("Nummer en omschrijving"));
    DBEditArtikelnummer = edit(GroupBoxNummer, bron, QStringLiteral("Artikelnummer"), 16, {}, 14);
    rij(GroupBoxNummer, QStringLiteral("Artikelnummer:"), {DBEditArtikelnummer});
    rij(GroupBoxNummer, QStringLiteral("Naam:"), {tekstEdit(GroupBoxNummer, QStringLiteral("Naam"), 50)});
    for (int i = 1; i <= 4; ++i)
        rij(GroupBoxNummer, QStringLiteral("Factuurregel %1:").arg(i),
            {tekstEdit(GroupBoxNummer, QStringLiteral("FactuurOmschrijving%1").arg(i), 50)});

    GroupBoxAansturingen = groep(PanelOnder, QStringLiteral("GroupBoxAansturingen"), QStringLiteral("Aansturingen"));
    QGroupBox *a = GroupBoxAansturingen;
    JvDBLookupComboOmzetgroep = opzoek(a, bron, QStringLiteral("Omzetgroep"), fac.DataSourceFOmzGrp,
                                       QStringLiteral("Omzetgroep"), QStringLiteral("Omzetgroep;Naam"));
    JvDBComboBoxBTWKode = keuze(a, bron, QStringLiteral("BTWKode"), QStringLiteral("JvDBComboBoxBTWKode"), {}, {}, 20);
    // The field stores one letter, N, T or P, while the list shows the full text. Texts and values
    // are paired by position.
    DBComboBoxVariabel = keuze(a, bron, QStringLiteral("Variabel"), {},
                               {QStringLiteral("N = Prijs en tekst mogen niet gewijzigd worden"),
                                QStringLiteral("T = Tekst mag gewijzigd worden"),
                                QStringLiteral("P = Prijs en tekst mogen gewijzigd worden")},
                               {QStringLiteral("N"), QStringLiteral("T"), QStringLiteral("P")}, 40);
    DBCheckBoxMaatberekening = vinkje(a, bron, QStringLiteral("Maatberekening"));
    rij(a, QStringLiteral("Omzetgroep:"), {JvDBLookupComboOmzetgroep});
    rij(a, QStringLiteral("BTWKode:"), {JvDBComboBoxBTWKode});
    rij(a, QStringLiteral("Variabel:"), {DBComboBoxVariabel});
    rij(a, QStringLiteral("Regelkorting:"), {vinkje(a, bron, QStringLiteral("Korting"))});
    rij(a, QStringLiteral("Factuurkorting:"), {vinkje(a, bron, QStringLiteral("Factuurkorting"))});
    rij(a, QStringLiteral("Statistiek:"), {vinkje(a, bron, QStringLiteral("Statistiek"))});
    rij(a, QStringLiteral("Routelijst:"), {vinkje(a, bron, QStringLiteral("Routelijst"))});
    QLabel *maat = rij(a, QStringLiteral("Maatberekening:"), {DBCheckBoxMaatberekening});
    rij(a, QStringLiteral("Gewicht bruto:"), {getalEdit(a, bron, QStringLiteral("GewichtBruto"))});
    rij(a, QStringLiteral("Gewicht netto:"), {getalEdit(a, bron, QStringLiteral("GewichtNetto"))});

    GroupBoxVerkoopprijzen = groep(PanelOnder, QStringLiteral("GroupBoxVerkoopprijzen"), QStringLiteral("Verkoopprijzen"));
    rij(GroupBoxVerkoopprijzen, QStringLiteral("Standaard:"), {getalEdit(GroupBoxVerkoopprijzen, bron, QStringLiteral("Prijs0"))});
    for (int i = 1; i <= 5; ++i)
        rij(GroupBoxVerkoopprijzen, QStringLiteral("Afwijkend %1:").arg(i),
            {getalEdit(GroupBoxVerkoopprijzen, bron, QStringLiteral("Prijs%1").arg(i))});

    GroupBoxStaffelprijzen = staffelGroep(PanelOnder, bron);

    GroupBoxLokatie = groep(PanelOnder, QStringLiteral("GroupBoxLokatie"), QStringLiteral("Lokatie en leverancier"));
    QGroupBox *l = GroupBoxLokatie;
    JvDBLookupComboLeverancierVast = opzoek(l, bron, QStringLiteral("LeverancierVast"), StandJet()->DataSourceACre,
                                            QStringLiteral("Nummer"), QStringLiteral("Nummer;Naam"), QStringLiteral("<Leeg>"));
    rij(l, QStringLiteral("Lokatie:"), {tekstEdit(l, QStringLiteral("Lokatie"), 9)});
    rij(l, QStringLiteral("Kode CBS:"), {tekstEdit(l, QStringLiteral("CBSKode"), 20)});
    rij(l, QStringLiteral("Leverancier:"), {JvDBLookupComboLeverancierVast});
    rij(l, QStringLiteral("Levertijd:"), {getalEdit(l, bron, QStringLiteral("LeverancierLevertijd"), 8)});
    rij(l, QStringLiteral("Artikelnummer leverancier:"), {tekstEdit(l, QStringLiteral("LeverancierArtikelnummer"), 16)});
    rij(l, QStringLiteral("Eenheid:"), {tekstEdit(l, QStringLiteral("Eenheid"), 25)});

    tweeKolommen(PanelOnder, {GroupBoxNummer, GroupBoxAansturingen},
                 {GroupBoxVerkoopprijzen, GroupBoxStaffelprijzen, GroupBoxLokatie});

    // Set before koppelTabel. With no name field given, this search replaces the standard one and
    // gets the text upper-cased and never empty.
    zetZoeken([this](const QString &tekst) { zoek(tekst); });
    koppelTabel(*fac.TableFArt, *bron, DBEditArtikelnummer, QStringLiteral("Artikelnummer"));
    // The items are filled after the table is linked: texts built from the VAT percentages, paired
    // with the values of reeks(0, 5).
    JvDBComboBoxBTWKode->setItems(keuzeteksten::btwKodes(btwPercentages()), reeks(0, 5));
    // The size calculation is offered only when the control record uses it;
    // the field keeps its value either way.
    db::Table &ctr = *fac.TableFCtr;
    // With the control table closed or empty, the checkbox and its label are hidden.
    const bool maatberekening = ctr.isActive() && !ctr.isEmpty()
                                && ctr.fieldByName(QStringLiteral("Maatberekening")).asBoolean();
    DBCheckBoxMaatberekening->setVisible(maatberekening);
    maat->setVisible(maatberekening);
    // DataQueryOpzoeken may be null; in that case there is nothing to reopen.
    bijSluiten([] {
        if (DataQueryOpzoeken) {
            DataQueryOpzoeken->HeropenQuery(*DataQueryOpzoeken->QueryArtNummer);
            DataQueryOpzoeken->HeropenQuery(*DataQueryOpzoeken->QueryArtNaam);
        }
    });
}

void TTbsVastArtikelen::SpdPrintClick()
{
    TFrmPrtArtSchema dialoog(this);
    ui::dialogs().exec(dialoog);
}

// "$PIJP" finds the first article, in table order, whose Naam begins with "PIJP", using at most 25
// characters after the "$". "A12" finds only the article whose number equals "A12" in any case.
// When nothing matches, the current record stays.
void TTbsVastArtikelen::zoek(const QString &tekst)
{
    db::Table &art = *tabel();
    if (tekst.startsWith(u'$'))
        art.locate(QStringLiteral("Naam"), tekst.mid(1, 25), {.caseInsensitive = true, .partialKey = true});
    else
        art.locate(QStringLiteral("Artikelnummer"), tekst, {.caseInsensitive = true});
}

} // namespace orv
