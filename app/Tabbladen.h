#pragma once
// The layout of the tab host: eight main tabs, each with its sub-tabs, and
// per sub-tab the class of its tab form, its log text and its rights position.
// The form classes themselves live in the subsystems; they join the host by
// registering a maker under their class name. A sub-tab whose class has no
// maker (yet) shows TTbsGereserveerd.

#include <functional>
#include <vector>

#include <QString>

class QWidget;

namespace orv {

class TTabSheetForm;

// The number of rights positions a user has.
inline constexpr int AantalRechtposities = 50;

struct SubTabblad {
    const char *naam;      // object name of the sheet ("TSMutatiesFacturen")
    const char *titel;     // tab caption with its mnemonic
    const char *klasse;    // class of its tab form
    const char *logTekst;  // text between "Tabblad: " and " geselecteerd"
    int positie;           // rights position, 1-based
    bool invoer = false;   // an entry tab: the Bewerken menu is merged while it shows
};

struct HoofdTabblad {
    const char *naam;      // object name of the main sheet ("TSMutaties")
    const char *titel;
    const char *pagina;    // object name of its sub page control ("PCMutaties")
    std::vector<SubTabblad> subs;
    const char *help;      // what the tab is for, as the Help menu tells it
};

const std::vector<HoofdTabblad> &tabbladIndeling();
// The sub-tab at main/sub index; nullptr when the pair is not in the layout.
const SubTabblad *zoekSubTabblad(int hoofd, int sub);

// The rights string as a session keeps it: exactly AantalRechtposities
// characters, a position the stored string lacks counting as '0'.
QString normaliseerRechten(const QString &rechten);
// '1' at the position: the sub-tab shows and its tab form may be opened;
// anything else refuses the form.
bool rechtToegestaan(const QString &rechten, int positie);
// '0' (or nothing) at the position: the position counts as refused when a
// main tab decides whether it shows.
bool rechtGeweigerd(const QString &rechten, int positie);
bool subTabbladZichtbaar(const SubTabblad &sub, const QString &rechten);
// A main tab shows unless every position of its sub-tabs is refused.
bool hoofdTabbladZichtbaar(const HoofdTabblad &hoofd, const QString &rechten);

// Makers of the tab forms, by class name. The form is created with the main
// window as its owner. An empty maker removes the registration.
using TabbladMaker = std::function<TTabSheetForm *(QWidget *eigenaar)>;
void registreerTabbladFormulier(const QString &klasse, TabbladMaker maker);
bool tabbladFormulierBekend(const QString &klasse);
// nullptr when no maker is registered for the class.
TTabSheetForm *maakTabbladFormulier(const QString &klasse, QWidget *eigenaar);

// The Help text of the sheet at main/sub index: its tab's name and what its
// main tab is for; while no administration is open, also how to open one.
QString helpTekst(int hoofd, int sub, bool administratieOpen);
// The Help index: what each main tab is for (with the same last line).
QString helpIndex(bool administratieOpen);

} // namespace orv
