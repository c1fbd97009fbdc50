#include "tools/Beheer.h"

#include <optional>
#include <utility>

#include "data/AdministratieMaker.h"

namespace orv::beheer {

namespace {

// The options of the business's own data and their fields, in the order of
// AdministratieMaker::bedrijfsvelden().
struct Optie {
    const char *naam;
    const char *veld;
};

constexpr Optie BedrijfsOpties[] = {
    {"--naam", "Licentienaam"}, {"--adres", "Licentieadres"}, {"--postcode", "Licentiepostcode"},
    {"--plaats", "Licentieplaats"}, {"--btw", "BTWNummer"},   {"--kvk", "KVKnummer"},
    {"--iban", "IBAN"},         {"--bic", "BIC"},
};

void gebruik(QTextStream &fout)
{
    fout << "Gebruik:\n"
            "  orvanta-beheer nieuw <pad> [bedrijfsgegevens]\n"
            "      maakt een nieuwe administratie zonder voorbeeldgegevens, klaar voor de eerste\n"
            "      order: valutakode 0 (de euro), het artikel Tekst, artikelgroep 1, verkoopboek 60\n"
            "      en de grootboekrekeningen voor debiteuren, omzet, BTW, vracht- en orderkosten,\n"
            "      factuurkorting en verschillen (te wijzigen op het tabblad Grootboek); vracht-\n"
            "      en orderkosten en de factuurkorting met BTW-kode 1, hoog (te wijzigen op het\n"
            "      tabblad Stambestand)\n"
            "  orvanta-beheer bedrijf <pad> <bedrijfsgegevens>\n"
            "      zet de gegevens van het eigen bedrijf in een bestaande administratie\n"
            "  orvanta-beheer demo <pad>\n"
            "      maakt een demo-administratie met voorbeeldgegevens\n"
            "  orvanta-beheer gebruikers <pad> <wachtwoord>\n"
            "      maakt een gebruikersbestand met de gebruiker Factuur en dit wachtwoord;\n"
            "      geef - als wachtwoord om het van de standaardinvoer te lezen\n"
            "Bedrijfsgegevens, elk met een eigen optie; wat niet genoemd wordt, blijft zoals het\n"
            "is, en een lege waarde (\"\") maakt het leeg:\n"
            "  --naam <naam> --adres <adres> --postcode <postcode> --plaats <plaats>\n"
            "  --btw <BTW-nummer> --kvk <KvK-nummer> --iban <IBAN> --bic <BIC>\n"
            "De factuur drukt ze af als afzender; naam en plaats staan in de titelbalk.\n"
            "nieuw, demo en gebruikers overschrijven nooit een bestaand bestand.\n";
    fout.flush();
}

// The business's own data from the options; nullopt (after saying why)
// when an option is unknown, given twice or lacks its value.
std::optional<Bedrijfsgegevens> leesBedrijfsgegevens(const QStringList &opties, QTextStream &fout)
{
    Bedrijfsgegevens gegevens;
    for (qsizetype i = 0; i < opties.size(); i += 2) {
        const QString &optie = opties.at(i);
        const Optie *gevonden = nullptr;
        for (const Optie &o : BedrijfsOpties)
            if (optie == QLatin1String(o.naam))
                gevonden = &o;
        if (!gevonden) {
            fout << "Onbekende optie: " << optie << '\n';
            return std::nullopt;
        }
        if (i + 1 >= opties.size()) {
            fout << "Bij " << optie << " hoort een waarde\n";
            return std::nullopt;
        }
        const QString veld = QLatin1String(gevonden->veld);
        for (const auto &[v, w] : std::as_const(gegevens))
            if (v == veld) {
                fout << optie << " is twee keer opgegeven\n";
                return std::nullopt;
            }
        gegevens.append({veld, opties.at(i + 1).trimmed()});
    }
    return gegevens;
}

} // namespace

int voerUit(const QStringList &argumenten, QTextStream &uit, QTextStream &fout, QTextStream &in)
{
    const QString opdracht = argumenten.value(0);
    const bool metOpties = opdracht == QLatin1String("nieuw") || opdracht == QLatin1String("bedrijf");
    const bool bekend = metOpties || opdracht == QLatin1String("demo") || opdracht == QLatin1String("gebruikers");
    const qsizetype nodig = opdracht == QLatin1String("gebruikers") ? 3 : 2;
    const bool goedAantal = metOpties ? argumenten.size() >= nodig : argumenten.size() == nodig;
    if (!bekend || !goedAantal || (opdracht == QLatin1String("bedrijf") && argumenten.size() == nodig)) {
        gebruik(fout);
        return 2;
    }
    const QString pad = argumenten.at(1);
    Bedrijfsgegevens bedrijf;
    if (metOpties) {
        const std::optional<Bedrijfsgegevens> gelezen = leesBedrijfsgegevens(argumenten.mid(2), fout);
        if (!gelezen) {
            gebruik(fout);
            return 2;
        }
        bedrijf = *gelezen;
    }
    try {
        if (opdracht == QLatin1String("nieuw")) {
            AdministratieMaker::maakNieuw(pad, QDate::currentDate(), bedrijf);
            uit << "Nieuwe administratie " << pad << " is gemaakt.\n";
        } else if (opdracht == QLatin1String("bedrijf")) {
            AdministratieMaker::zetBedrijfsgegevens(pad, bedrijf);
            uit << "De bedrijfsgegevens van " << pad << " zijn bijgewerkt.\n";
        } else if (opdracht == QLatin1String("demo")) {
            AdministratieMaker::maakDemo(pad);
            uit << "Demo-administratie " << pad << " is gemaakt.\n";
        } else {
            QString wachtwoord = argumenten.at(2);
            if (wachtwoord == QLatin1String("-"))
                wachtwoord = in.readLine();
            AdministratieMaker::maakGebruikers(pad, wachtwoord);
            uit << "Gebruikersbestand " << pad << " is gemaakt met de gebruiker "
                << AdministratieMaker::EersteGebruiker << ".\n";
        }
    } catch (const MaakFout &f) {
        fout << f.melding() << '\n';
        if (opdracht == QLatin1String("bedrijf"))
            fout << "Er is niets gewijzigd.\n";
        fout.flush();
        return 1;
    }
    uit.flush();
    return 0;
}

} // namespace orv::beheer
