/*
 * Turns the tool's command-line arguments into calls on AdministratieMaker and reports the outcome
 * as Dutch text and an exit code. The byte form of voerUit first runs ongeldigeUtf8 on every
 * argument. It refuses one with invalid UTF-8 only when argumentNaam gives it a name; otherwise it
 * converts all arguments and hands them to voerUitTekst. That function checks the command and
 * argument count, turns option pairs into Bedrijfsgegevens through leesBedrijfsgegevens and calls
 * the matching AdministratieMaker function. A MaakFout becomes exit code 1, and so does any other
 * exception caught in voerUit; wrong use prints the usage text and gives 2.
 */
#include "tools/Beheer.h"

#include <exception>
#include <optional>
#include <utility>

#include "data/AdministratieMaker.h"

namespace orv::beheer {

namespace {

// The options of the business's own data and their fields, in the order of
// AdministratieMaker::bedrijfsvelden().
struct Optie {
    // naam is the option as typed on the command line; veld is the field name stored in the
    // Bedrijfsgegevens pair.
    const char *naam;
    const char *veld;
};

// Searched in full by leesBedrijfsgegevens and argumentNaam. "--btw" maps to the VAT number here;
// a value with '=' is rerouted to a percentage field instead.
constexpr Optie BedrijfsOpties[] = {
    {"--naam", "Licentienaam"}, {"--adres", "Licentieadres"}, {"--postcode", "Licentiepostcode"},
    {"--plaats", "Licentieplaats"}, {"--btw", "BTWNummer"},   {"--kvk", "KVKnummer"},
    {"--iban", "IBAN"},         {"--bic", "BIC"},
};

// Every exit with code 2 prints this text to the error stream first.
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
            "  --btw <kode>=<percentage>\n"
            "      zet het percentage van BTW-kode 1 tot en met 5 in het gedeelde controlebestand,\n"
            "      een percentage van 0 tot en met 100 met ten hoogste twee decimalen, per kode\n"
            "      een eigen optie: --btw 1=21 --btw 2=9 --btw 3=5,5. Facturen die al gemaakt\n"
            "      zijn, houden het percentage waarmee ze berekend zijn; nieuwe facturen krijgen\n"
            "      het nieuwe percentage.\n"
            "Wordt een waarde geweigerd, dan wordt niets gewijzigd.\n"
            "nieuw, demo en gebruikers overschrijven nooit een bestaand bestand.\n";
    // The callers return straight after this, so the buffered text is pushed out here.
    fout.flush();
}

// The option --btw with a value "kode=percentage" sets the percentage of a
// VAT code; any other value of --btw is the VAT number.
bool isBtwPercentage(const QString &optie, const QString &waarde)
{
    // "--btw 1=21" is a percentage, while "--btw 21" (no '=') is stored as the VAT number.
    return optie == QLatin1String("--btw") && waarde.contains(u'=');
}

// The business's own data from the options; nullopt (after saying why)
// when an option is unknown, given twice or lacks its value. A VAT code
// that does not exist throws MaakFout with the reason.
std::optional<Bedrijfsgegevens> leesBedrijfsgegevens(const QStringList &opties, QTextStream &fout)
{
    // Options come in pairs: opties[i] at even i is the option, opties[i + 1] its value.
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
        // An odd number of entries leaves the last option without a value.
        if (i + 1 >= opties.size()) {
            fout << "Bij " << optie << " hoort een waarde\n";
            return std::nullopt;
        }
        // Trimmed, so a value of only spaces becomes empty and clears the field just as "" does.
        QString waarde = opties.at(i + 1).trimmed();
        QString veld = QLatin1String(gevonden->veld);
        QString genoemd = optie;
        // For "--btw 3=5,5": is = 1, veld comes from btwPercentageVeld("3"), the message name uses
        // the last character of that field name, and waarde becomes "5,5".
        if (isBtwPercentage(optie, waarde)) {
            const qsizetype is = waarde.indexOf(u'=');
            veld = AdministratieMaker::btwPercentageVeld(waarde.left(is));
            genoemd = QStringLiteral("BTW-kode %1").arg(veld.right(1));
            waarde = waarde.mid(is + 1);
        }
        // Duplicates are found by field, not by option. "--btw 1=21 --btw 2=9" passes, while
        // "--btw 1=21 --btw 1=9" and "--naam a --naam b" are refused.
        for (const auto &[v, w] : std::as_const(gegevens))
            if (v == veld) {
                fout << genoemd << " is twee keer opgegeven\n";
                return std::nullopt;
            }
        gegevens.append({veld, waarde});
    }
    return gegevens;
}

// The position of the first byte of `tekst` that is no part of a valid
// UTF-8 sequence (an overlong form, a surrogate and a code beyond U+10FFFF
// are not valid either); -1 when the whole text is valid.
qsizetype ongeldigeUtf8(const QByteArray &tekst)
{
    // Casts to unsigned char so comparisons such as b < 0x80 hold where char is signed.
    const auto byte = [&tekst](qsizetype i) { return static_cast<unsigned char>(tekst.at(i)); };
    for (qsizetype i = 0; i < tekst.size();) {
        const unsigned char b = byte(i);
        int volg = 0;
        char32_t code = 0, minimum = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xc2 && b <= 0xdf) {
            volg = 1, code = b & 0x1f, minimum = 0x80;
        } else if (b >= 0xe0 && b <= 0xef) {
            volg = 2, code = b & 0x0f, minimum = 0x800;
        } else if (b >= 0xf0 && b <= 0xf4) {
            volg = 3, code = b & 0x07, minimum = 0x10000;
        } else {
            return i;
        }
        // Each continuation byte must be 10xxxxxx and adds 6 bits. For E2 82 AC, code goes 0x2,
        // 0x82, 0x20AC, which is at least 0x800, so i advances by 3.
        for (int k = 1; k <= volg; ++k) {
            // A sequence cut off by the end of the text reports the position of its lead byte.
            if (i + k >= tekst.size() || (byte(i + k) & 0xc0) != 0x80)
                return i;
            code = (code << 6) | (byte(i + k) & 0x3f);
        }
        // E0 80 80 yields 0, below 0x800 (overlong); ED A0 80 yields 0xD800 (surrogate); F4 90 80
        // 80 yields 0x110000 (too large).
        if (code < minimum || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return i;
        i += volg + 1;
    }
    return -1;
}

// How a message names argument `index`: the path, the password or the
// field an option's value is for; empty for the command and option names.
QString argumentNaam(const QByteArrayList &argumenten, qsizetype index)
{
    const QByteArray opdracht = argumenten.value(0);
    // Index 0, the command, falls through to an empty name, so invalid bytes there are not
    // reported by voerUit.
    if (index == 1)
        return QStringLiteral("Het pad");
    if (opdracht == "gebruikers")
        return index == 2 ? QStringLiteral("Het wachtwoord") : QString();
    // Options start at index 2, so their values sit at odd indices 3, 5, …; option names at even
    // indices get no name.
    if ((opdracht == "nieuw" || opdracht == "bedrijf") && index >= 3 && index % 2 == 1) {
        const QByteArray &optie = argumenten.at(index - 1);
        if (isBtwPercentage(QString::fromUtf8(optie), QString::fromUtf8(argumenten.at(index))))
            return QStringLiteral("Het BTW-percentage (--btw)");
        for (const Optie &o : BedrijfsOpties)
            if (optie == o.naam)
                return QStringLiteral("%1 (%2)").arg(AdministratieMaker::bedrijfsveldOmschrijving(QLatin1String(o.veld)),
                                                    QLatin1String(o.naam));
    }
    return {};
}

int voerUitTekst(const QStringList &argumenten, QTextStream &uit, QTextStream &fout, QTextStream &in)
{
    const QString opdracht = argumenten.value(0);
    const bool metOpties = opdracht == QLatin1String("nieuw") || opdracht == QLatin1String("bedrijf");
    const bool bekend = metOpties || opdracht == QLatin1String("demo") || opdracht == QLatin1String("gebruikers");
    // gebruikers needs command, path and password; the others need command and path, with nieuw
    // and bedrijf allowing option pairs after them.
    const qsizetype nodig = opdracht == QLatin1String("gebruikers") ? 3 : 2;
    const bool goedAantal = metOpties ? argumenten.size() >= nodig : argumenten.size() == nodig;
    // bedrijf with only a path counts as wrong use, for example "bedrijf pad" with size 2 equal to
    // nodig.
    if (!bekend || !goedAantal || (opdracht == QLatin1String("bedrijf") && argumenten.size() == nodig)) {
        gebruik(fout);
        return 2;
    }
    const QString pad = argumenten.at(1);
    try {
        // Stays empty for demo and gebruikers, and for nieuw given without options.
        Bedrijfsgegevens bedrijf;
        if (metOpties) {
            const std::optional<Bedrijfsgegevens> gelezen = leesBedrijfsgegevens(argumenten.mid(2), fout);
            if (!gelezen) {
                gebruik(fout);
                return 2;
            }
            bedrijf = *gelezen;
        }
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
            // readLine drops the line end; at the end of input it gives an empty string.
            if (wachtwoord == QLatin1String("-"))
                wachtwoord = in.readLine();
            AdministratieMaker::maakGebruikers(pad, wachtwoord);
            uit << "Gebruikersbestand " << pad << " is gemaakt met de gebruiker "
                << AdministratieMaker::EersteGebruiker << ".\n";
        }
    } catch (const MaakFout &f) {
        fout << f.melding() << '\n';
        // Only bedrijf changes an existing file, so only it gets the note that nothing was
        // changed.
        if (opdracht == QLatin1String("bedrijf"))
            fout << "Er is niets gewijzigd.\n";
        fout.flush();
        return 1;
    }
    uit.flush();
    return 0;
}

} // namespace

int voerUit(const QByteArrayList &argumenten, QTextStream &uit, QTextStream &fout, QTextStream &in) noexcept
{
    // Worked out before the try so the catch paths below can add the "nothing changed" note as
    // well.
    const bool bedrijf = argumenten.value(0) == "bedrijf";
    try {
        QStringList tekst;
        for (qsizetype i = 0; i < argumenten.size(); ++i) {
            const QByteArray &argument = argumenten.at(i);
            const qsizetype fout8 = ongeldigeUtf8(argument);
            const QString naam = argumentNaam(argumenten, i);
            // The reported position is 1-based (fout8 + 1). An invalid byte in an unnamed argument
            // is converted by fromUtf8 instead.
            if (fout8 >= 0 && !naam.isEmpty()) {
                fout << naam << " is geen geldige tekst: de byte 0x"
                     << QString::number(static_cast<unsigned char>(argument.at(fout8)), 16).toUpper()
                     << " op positie " << fout8 + 1 << " hoort niet bij een teken in UTF-8\n";
                if (bedrijf)
                    fout << "Er is niets gewijzigd.\n";
                fout.flush();
                return 1;
            }
            tekst << QString::fromUtf8(argument);
        }
        // Exceptions other than MaakFout leaving voerUitTekst are handled by the catch blocks
        // below.
        return voerUitTekst(tekst, uit, fout, in);
    } catch (const std::exception &f) {
        fout << "De opdracht is afgebroken door een onverwachte fout: " << QString::fromLocal8Bit(f.what()) << '\n';
    } catch (...) {
        fout << "De opdracht is afgebroken door een onverwachte fout\n";
    }
    if (bedrijf)
        fout << "Er is niets gewijzigd.\n";
    fout.flush();
    return 1;
}

// Encodes each argument as UTF-8 and reuses the byte form, so both forms share the same checks and
// messages.
int voerUit(const QStringList &argumenten, QTextStream &uit, QTextStream &fout, QTextStream &in) noexcept
{
    QByteArrayList bytes;
    for (const QString &argument : argumenten)
        bytes << argument.toUtf8();
    return voerUit(bytes, uit, fout, in);
}

} // namespace orv::beheer
