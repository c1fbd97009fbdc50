#include "tools/Beheer.h"

#include "data/AdministratieMaker.h"

namespace orv::beheer {

namespace {

void gebruik(QTextStream &fout)
{
    fout << "Gebruik:\n"
            "  orvanta-beheer nieuw <pad>\n"
            "      maakt een nieuwe administratie zonder voorbeeldgegevens, klaar voor de eerste\n"
            "      order: valutakode 0 (de euro), het artikel Tekst, artikelgroep 1, verkoopboek 60\n"
            "      en de grootboekrekeningen voor debiteuren, omzet, BTW, vracht- en orderkosten,\n"
            "      factuurkorting en verschillen (te wijzigen op het tabblad Grootboek)\n"
            "  orvanta-beheer demo <pad>\n"
            "      maakt een demo-administratie met voorbeeldgegevens\n"
            "  orvanta-beheer gebruikers <pad> <wachtwoord>\n"
            "      maakt een gebruikersbestand met de gebruiker Factuur en dit wachtwoord;\n"
            "      geef - als wachtwoord om het van de standaardinvoer te lezen\n"
            "Een bestaand bestand wordt nooit overschreven.\n";
    fout.flush();
}

} // namespace

int voerUit(const QStringList &argumenten, QTextStream &uit, QTextStream &fout, QTextStream &in)
{
    const QString opdracht = argumenten.value(0);
    const int nodig = opdracht == QLatin1String("gebruikers") ? 3 : 2;
    const bool bekend = opdracht == QLatin1String("nieuw") || opdracht == QLatin1String("demo") ||
                        opdracht == QLatin1String("gebruikers");
    if (!bekend || argumenten.size() != nodig) {
        gebruik(fout);
        return 2;
    }
    const QString pad = argumenten.at(1);
    try {
        if (opdracht == QLatin1String("nieuw")) {
            AdministratieMaker::maakNieuw(pad);
            uit << "Nieuwe administratie " << pad << " is gemaakt.\n";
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
        fout.flush();
        return 1;
    }
    uit.flush();
    return 0;
}

} // namespace orv::beheer
