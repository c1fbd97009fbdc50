/*
 * Maps the rights string to the users tab's check boxes and back. rechtGroepen is the single table
 * of groups and boxes. heeftVakje, aangevinkteVakjes and rechtenVanVakjes all walk it, so a box
 * added there is read and written without other changes. Lengte comes from
 * AdministratieMaker::AantalRechten and fixes the length of every string written.
 */
#include "admin/Gebruikersrechten.h"

#include "data/AdministratieMaker.h"

namespace orv {

namespace {

constexpr int Lengte = AdministratieMaker::AantalRechten;

} // namespace

const std::vector<RechtGroep> &rechtGroepen()
{
    // Built once, on the first call, as a function-local static. The list follows screen order,
    // not position order (44 sits before 42). Within 1..50, positions 6-8, 13-14, 22-29, 45, 48
    // and 50 have no box.
    static const std::vector<RechtGroep> groepen = {
        {"GroupBoxMut", "Mutaties",
         {{"CheckBoxMutInvFac", "Invoeren facturen", 1}, {"CheckBoxMutInvOrd", "Invoeren orders", 2}}},
        {"GroupBoxVwk", "Verwerking",
         {{"CheckBoxVwkFac", "Integratie facturen", 3},
          {"CheckBoxVwkOrd", "Gereedmelden orders", 4},
          {"CheckBoxVwkBac", "Bewerken backorders", 5}}},
        {"GroupBoxBek", "Bekijken",
         {{"CheckBoxBekFac", "Facturen", 9},
          {"CheckBoxBekOrd", "Order", 10},
          {"CheckBoxBekPak", "Pakbonnen", 11},
          {"CheckBoxBekDeb", "Debiteuren", 12}}},
        {"GroupBoxPrt", "Printen",
         {{"CheckBoxPrtFac", "Facturen", 15},
          {"CheckBoxPrtPak", "Pakbonnen", 16},
          {"CheckBoxPrtRou", "Routelijsten", 17},
          {"CheckBoxPrtOrB", "Orderbevestigingen", 18},
          {"CheckBoxPrtDeb", "Debiteuren", 19},
          {"CheckBoxPrtJnlFac", "Journaal facturen", 20},
          {"CheckBoxPrtArt", "Artikelen", 21}}},
        {"GroupBoxVast", "Vaste gegevens",
         {{"CheckBoxVastDeb", "Debiteuren", 30},
          {"CheckBoxVastArt", "Artikelen", 31},
          {"CheckBoxVastArtGrp", "Artikelgroepen", 32},
          {"CheckBoxVastPrl", "Prijslijsten", 33},
          {"CheckBoxVastPrlArt", "Artikelen per prijslijst", 34},
          {"CheckBoxVastGrp", "Groepen", 35},
          {"CheckBoxVastVal", "Valutakodes", 36},
          {"CheckBoxVastRou", "Routes", 37},
          {"CheckBoxVastStam", "Stambestand", 38},
          {"CheckBoxVastGrb", "Grootboek", 39}}},
        {"GroupBoxDiv", "Diversen",
         {{"CheckBoxDivJrAfsl", "Jaarafsluiting", 40},
          {"CheckBoxDivPrlBijw", "Prijslijst bijwerken", 41},
          {"CheckBoxDivOpsFac", "Opschonen facturen", 44}}},
        {"GroupBoxSys", "Systeembeheer",
         {{"CheckBoxSysGebr", "Gebruikers", 42},
          {"CheckBoxSysLog", "Logboek", 43},
          {"CheckBoxSysArchief", "Archief", 46},
          {"CheckBoxSysRapport", "Rapportlayout", 47}}},
        {"GroupBoxRapportgenerator", "Rapportgenerator", {{"CheckBoxRapportgenerator", "Rapportgenerator", 49}}},
    };
    return groepen;
}

bool heeftVakje(int positie)
{
    // Scans every box in every group; positions such as 0 or 45 give false.
    for (const RechtGroep &groep : rechtGroepen())
        for (const RechtVakje &vakje : groep.vakjes)
            if (vakje.positie == positie)
                return true;
    return false;
}

std::set<int> aangevinkteVakjes(const QString &rechten)
{
    std::set<int> aangevinkt;
    for (const RechtGroep &groep : rechtGroepen())
        for (const RechtVakje &vakje : groep.vakjes)
            if (vakje.positie <= rechten.size() && rechten.at(vakje.positie - 1) == u'1')
                aangevinkt.insert(vakje.positie);
    return aangevinkt;
}

QString rechtenVanVakjes(const std::set<int> &aangevinkt, const QString &naam)
{
    QString tekst = naam;
    // Strips trailing blanks only, so a name padded with blanks still matches; leading blanks are
    // kept.
    while (tekst.endsWith(u' '))
        tekst.chop(1);
    // The first user gets every position, boxes or not, whatever was checked.
    if (tekst == QLatin1String(AdministratieMaker::EersteGebruiker))
        return QString(Lengte, u'1');
    QString rechten(Lengte, u'0');
    for (const int positie : aangevinkt)
        if (heeftVakje(positie))
            rechten[positie - 1] = u'1';
    return rechten;
}

} // namespace orv
