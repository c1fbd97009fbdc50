/*
 * Holds the tab layout table and the functions built on it: index lookup, rights checks against a
 * per-user string of '0' and '1' characters, a registry of form makers keyed by class name, and
 * Help texts composed from the table. The layout is built once on first use and returned by
 * reference, so pointers handed out by zoekSubTabblad stay valid for the program's run. Rights
 * positions are 1-based indexes into the rights string; a sub-tab shows only for a '1', while a
 * main tab hides only when every position of its sub-tabs reads '0' or is absent.
 */
#include "app/Tabbladen.h"

#include <map>

#include "common/TabSheetForm.h"

namespace orv {

const std::vector<HoofdTabblad> &tabbladIndeling()
{
    // A function-local static, built on the first call. Positions are distinct and at most 49, so
    // all fit within AantalRechtposities, and they are not consecutive (1–5, 9–12, 15–21, 30–44,
    // 46, 47, 49); only the two Mutaties sub-tabs set invoer.
    static const std::vector<HoofdTabblad> indeling = {
        {"TSMutaties", "&Mutaties", "PCMutaties",
         {{"TSMutatiesFacturen", "Invoeren &facturen", "TTbsMutatiesFacturen", "Mutaties: Invoeren facturen", 1, true},
          {"TSMutatiesOrders", "Invoeren &orders", "TTbsMutatiesOrders", "Mutaties: Invoeren orders", 2, true}},
         "Facturen en orders invoeren en wijzigen."},
        {"TSVerwerking", "&Verwerking", "PCVerwerking",
         {{"TSVerwerkingFacturen", "Integratie &facturen", "TTbsVerwerkingFacturen", "Verwerking: Facturen", 3},
          {"TSVerwerkingOrders", "&Gereedmelden orders", "TTbsVerwerkingOrders", "Verwerking: Gereedmelden orders", 4},
          {"TSVerwerkingBackorders", "B&ewerken backorders", "TTbsVerwerkingBackorders",
           "Verwerking: Bewerken backorders", 5}},
         "Facturen integreren in het journaal, orders gereedmelden en backorders bewerken."},
        {"TSBekijken", "Be&kijken", "PCBekijken",
         {{"TSBekijkenFacturen", "&Facturen", "TTbsBekijkenFacturen", "Bekijken: Facturen", 9},
          {"TSBekijkenOrders", "&Orders", "TTbsBekijkenOrders", "Bekijken: Orders", 10},
          {"TSBekijkenPakbonnen", "P&akbonnen", "TTbsBekijkenPakbonnen", "Bekijken: Pakbonnen", 11},
          {"TSBekijkenDebiteuren", "Debi&teuren", "TTbsBekijkenDebiteuren", "Bekijken: Debiteuren", 12}},
         "Facturen, orders, pakbonnen en de facturen van een debiteur inzien."},
        {"TSPrinten", "&Printen", "PCPrinten",
         {{"TSPrintenFacturen", "&Facturen", "TTbsPrintenFacturen", "Printen: Facturen", 15},
          {"TSPrintenPakbonnen", "P&akbonnen", "TTbsPrintenPakbonnen", "Printen: Pakbonnen", 16},
          {"TSPrintenRoutelijsten", "&Routelijsten", "TTbsPrintenRoutelijsten", "Printen: Routelijsten", 17},
          {"TSPrintenOrderbevestigingen", "Orderbeve&stigingen", "TTbsPrintenOrderbevestigingen",
           "Printen: Orderbevestigingen", 18},
          {"TSPrintenDebiteuren", "D&ebiteuren", "TTbsPrintenDebiteuren", "Printen: Debiteuren", 19},
          {"TSPrintenJournaalFacturen", "&Journaal facturen", "TTbsPrintenJournaalFacturen",
           "Printen: Journaal facturen", 20},
          {"TSPrintenArtikelen", "Ar&tikelen", "TTbsPrintenArtikelen", "Printen: Artikelen", 21}},
         "Facturen, pakbonnen, routelijsten, orderbevestigingen, debiteuren, het factuurjournaal en artikelen "
         "afdrukken."},
        {"TSVast", "Vaste &gegevens", "PCVast",
         {{"TSVastDeb", "D&ebiteuren", "TTbsVastDebiteuren", "Vaste gegevens: Debiteuren", 30},
          {"TSVastArt", "&Artikelen", "TTbsVastArtikelen", "Vaste gegevens: Artikelen", 31},
          {"TSVastArtGrp", "Art&ikelgroepen", "TTbsVastOmzetgroepen", "Vaste gegevens: Artikelgroepen", 32},
          {"TSVastPrl", "Prijs&lijsten", "TTbsVastPrijslijsten", "Vaste gegevens: Prijslijsten", 33},
          {"TSVastPrlArt", "Artikelen per pri&jslijst", "TTbsVastAfwPrijslijstartikelen",
           "Vaste gegevens: Prijslijstartikelen", 34},
          {"TSVastGrp", "&Groepen", "TTbsVastGroepen", "Vaste gegevens: Groepen", 35},
          {"TSVastVal", "Val&utakodes", "TTbsVastValutakodes", "Vaste gegevens: Valutakodes", 36},
          {"TSVastRou", "&Routes", "TTbsVastRoutes", "Vaste gegevens: Routes", 37},
          {"TSVastStam", "&Stambestand", "TTbsVastStambestand", "Vaste gegevens: Stambestand", 38},
          {"TSVastGrootboek", "Gr&ootboek", "TTbsVastGrootboek", "Vaste gegevens: Grootboek", 39}},
         "Debiteuren, artikelen, artikelgroepen, prijslijsten, groepen, valutakodes, routes, het stambestand en het "
         "grootboek bijhouden."},
        {"TSDiversen", "&Diversen", "PCDiversen",
         {{"TSDiversenJaarAfs", "&Jaarafsluiting", "TTbsDivJrAfsl", "Diversen: Jaarafsluiting", 40},
          {"TSDiversenPrlBijw", "P&rijslijst bijwerken", "TTbsDivPrlBijw", "Diversen: Prijslijst bijwerken", 41},
          {"TSDiversenOpsFac", "&Opschonen facturen", "TTbsDivOpsFac", "Diversen: Opschonen facturen", 44}},
         "De jaarafsluiting, prijslijsten bijwerken en oude facturen opschonen."},
        {"TSSysteem", "S&ysteembeheer", "PCSysteem",
         {{"TSSysteemGebr", "G&ebruikers", "TTbsSysteemGebr", "Systeembeheer: Gebruikers", 42},
          {"TSSysteemLogboek", "&Logboek", "TTbsSysteemLogboek", "Systeembeheer: Logboek", 43},
          {"TSSysteemArchief", "&Archief", "TTbsSysteemArchief", "Systeembeheer: Archief", 46},
          {"TSSysteemRapport", "&Rapportlayout", "TTbsSysteemRapport", "Systeembeheer: Rapportlayout", 47}},
         "Gebruikers en hun rechten, het logboek, het archief en de rapportlayouts."},
        {"TSRapportgenerator", "Rapportgenerator", "PCRapportgenerator",
         {{"TSRapportgeneratorRapportgenerator", "Rapportgenerator", "TTbsRapportgenerator", "Rapportgenerator",
           49}},
         "Eigen overzichten maken."},
    };
    return indeling;
}

const SubTabblad *zoekSubTabblad(int hoofd, int sub)
{
    const auto &indeling = tabbladIndeling();
    // Negative or too large indexes give nullptr; the casts compare against the unsigned vector
    // size without wrapping.
    if (hoofd < 0 || hoofd >= static_cast<int>(indeling.size()))
        return nullptr;
    const auto &subs = indeling[static_cast<std::size_t>(hoofd)].subs;
    if (sub < 0 || sub >= static_cast<int>(subs.size()))
        return nullptr;
    return &subs[static_cast<std::size_t>(sub)];
}

QString normaliseerRechten(const QString &rechten)
{
    // Cuts a longer string to 50 characters and pads a shorter one on the right with '0'; for
    // example "101" becomes "101" followed by 47 zeros, and an empty string becomes 50 zeros.
    return rechten.left(AantalRechtposities).leftJustified(AantalRechtposities, u'0');
}

namespace {

QChar tekenOp(const QString &rechten, int positie)
{
    // A position outside 1..size reads as '0', so a short, unnormalised string refuses its missing
    // positions, and position 0 is always refused.
    if (positie < 1 || positie > rechten.size())
        return u'0';
    return rechten.at(positie - 1);
}

} // namespace

bool rechtToegestaan(const QString &rechten, int positie)
{
    return tekenOp(rechten, positie) == u'1';
}

// A character other than '0' and '1', such as '2', is neither allowed nor refused: its sub-tab
// hides, yet it keeps its main tab visible.
bool rechtGeweigerd(const QString &rechten, int positie)
{
    return tekenOp(rechten, positie) == u'0';
}

bool subTabbladZichtbaar(const SubTabblad &sub, const QString &rechten)
{
    return rechtToegestaan(rechten, sub.positie);
}

bool hoofdTabbladZichtbaar(const HoofdTabblad &hoofd, const QString &rechten)
{
    // For example, rights with '0' at 40 and 41 and '2' at 44 keep Diversen visible, because 44 is
    // not refused, although none of its sub-tabs show.
    for (const SubTabblad &sub : hoofd.subs)
        if (!rechtGeweigerd(rechten, sub.positie))
            return true;
    return false;
}

namespace {

// One table of registrations per kind of function.
template <class F>
std::map<QString, F> &registraties()
{
    // Each maker type F gets its own static map, created on first use.
    static std::map<QString, F> tabel;
    return tabel;
}

template <class F>
void registreer(const QString &klasse, F functie)
{
    // An empty std::function removes the entry; registering the same class again replaces the
    // earlier maker.
    if (functie)
        registraties<F>()[klasse] = std::move(functie);
    else
        registraties<F>().erase(klasse);
}

template <class F>
const F *zoek(const QString &klasse)
{
    const auto it = registraties<F>().find(klasse);
    // The pointer points into the map's node; it stays valid while other classes are added but not
    // once this class is removed or replaced.
    return it == registraties<F>().end() ? nullptr : &it->second;
}

} // namespace

void registreerTabbladFormulier(const QString &klasse, TabbladMaker maker)
{
    registreer(klasse, std::move(maker));
}

bool tabbladFormulierBekend(const QString &klasse)
{
    return zoek<TabbladMaker>(klasse) != nullptr;
}

TTabSheetForm *maakTabbladFormulier(const QString &klasse, QWidget *eigenaar)
{
    const TabbladMaker *maker = zoek<TabbladMaker>(klasse);
    // An unknown class gives nullptr without calling anything; a registered maker may itself also
    // return nullptr.
    return maker ? (*maker)(eigenaar) : nullptr;
}

namespace {

QString zonderSneltoets(const char *titel)
{
    // Removes every '&', so mnemonics don't appear in help text: "Be&kijken" becomes "Bekijken".
    return QString::fromUtf8(titel).remove(u'&');
}

QString openEerst(bool administratieOpen)
{
    // Empty while an administration is open, so both help texts end without the extra instruction.
    return administratieOpen ? QString()
                             : QStringLiteral("\n\nOpen eerst een boekhouding via Bestand, Boekhouding openen.");
}

} // namespace

QString helpTekst(int hoofd, int sub, bool administratieOpen)
{
    const auto &indeling = tabbladIndeling();
    // An out-of-range main index falls back to the whole index text.
    if (hoofd < 0 || hoofd >= static_cast<int>(indeling.size()))
        return helpIndex(administratieOpen);
    const HoofdTabblad &tab = indeling[static_cast<std::size_t>(hoofd)];
    QString titel = zonderSneltoets(tab.titel);
    // The sub title is added only when the sub-tab exists and its title differs from the main one:
    // hoofd 1, sub 2 gives "Verwerking: Bewerken backorders", while Rapportgenerator, whose two
    // titles are equal, stays "Rapportgenerator".
    if (const SubTabblad *def = zoekSubTabblad(hoofd, sub); def && zonderSneltoets(def->titel) != titel)
        titel += QStringLiteral(": ") + zonderSneltoets(def->titel);
    // The body is always the main tab's help; an invalid sub index only drops the sub title.
    return titel + QStringLiteral("\n\n") + QString::fromUtf8(tab.help) + openEerst(administratieOpen);
}

QString helpIndex(bool administratieOpen)
{
    QString tekst = QStringLiteral("Orvanta werkt met tabbladen:\n");
    // One line per main tab in table order, as title, ": " and its help text.
    for (const HoofdTabblad &tab : tabbladIndeling())
        tekst += QStringLiteral("\n") + zonderSneltoets(tab.titel) + QStringLiteral(": ") + QString::fromUtf8(tab.help);
    return tekst + openEerst(administratieOpen);
}

} // namespace orv
