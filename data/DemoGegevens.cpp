// The demo administration: a small horeca wholesaler in Zwolle with its
// customers, articles, price lists, ledger accounts and journals, and a few
// orders, packing slips and invoices in every status. Amounts are worked out
// here in whole cents the way the invoice and order calculations do, so the
// stored totals agree with their lines.

#include <optional>

#include <QHash>

#include "data/AdministratieMaker.h"

namespace orv {

// ---- Bank numbers --------------------------------------------------------

namespace Bankgegevens {

namespace {
// Computes a decimal digit string modulo 97 one digit at a time, so strings far longer than any
// integer type still work. For "123": 1, then 12, then 123 % 97 = 26. The input must hold only the
// digits '0' to '9', as alsCijfers makes them.
int restVanCijfers(const QString &cijfers)
{
    // Reduced after every digit, so the rest stays below 97 and rest * 10 + 9 always fits in an
    // int.
    int rest = 0;
    for (QChar c : cijfers)
        rest = (rest * 10 + c.digitValue()) % 97;
    return rest;
}

// Letters become 10..35; anything else but digits makes the text invalid.
std::optional<QString> alsCijfers(const QString &tekst)
{
    // Built up left to right, so each letter's two digits stay in place: "AB1" becomes "10" + "11"
    // + "1" = "10111".
    QString uit;
    // Upper-casing first lets lower-case letters through as well.
    for (QChar c : tekst.toUpper()) {
        // QChar::isDigit also accepts digits of other scripts; the check below 128 keeps only
        // ASCII '0' to '9', which then fall to the invalid branch.
        if (c.isDigit() && c.unicode() < 128)
            uit += c;
        else if (c >= u'A' && c <= u'Z')
            uit += QString::number(c.unicode() - u'A' + 10);
        else
            return std::nullopt;
    }
    // Empty input gives an empty string, not nullopt.
    return uit;
}
} // namespace

// Places country code and "00" behind the account part, converts letters to numbers and takes 98
// minus the rest modulo 97. Because the rest is 0..96, the result is always two digits from "02"
// to "98". If the account part or country holds anything but letters and digits, it returns an
// empty string.
QString ibanControlegetal(const QString &land, const QString &bban)
{
    // The two zeros stand in for the check digits, which are not yet known.
    const auto cijfers = alsCijfers(bban + land + QStringLiteral("00"));
    if (!cijfers)
        return {};
    // Width 2 with fill '0' pads a single digit: a rest of 95 gives 3, written as "03".
    return QStringLiteral("%1").arg(98 - restVanCijfers(*cijfers), 2, 10, QLatin1Char('0'));
}

// Country, check digits, account part. If the check digits come back empty, the result is the
// country directly followed by the account part.
QString maakIban(const QString &land, const QString &bban)
{
    return land + ibanControlegetal(land, bban) + bban;
}

// Gives the IBAN's rest modulo 97, or -1 for text shorter than five characters or with characters
// other than letters and digits. Anything made by maakIban from letters and digits gives 1 here,
// because the check digits were chosen to make the whole string a multiple of 97 plus one.
int ibanRest(const QString &iban)
{
    if (iban.size() < 5)
        return -1;
    // Moves the country code and check digits from the front to the end, the same order
    // ibanControlegetal used when it computed them.
    const auto cijfers = alsCijfers(iban.mid(4) + iban.left(4));
    return cijfers ? restVanCijfers(*cijfers) : -1;
}

// The eleven test: numbers from 1 to ten digits, weights 10 down to 1 over the zero-padded digits,
// valid when the weighted sum is a multiple of 11.
bool elfproef(qint64 nummer)
{
    // Zero, negatives and numbers of more than ten digits always fail.
    if (nummer <= 0 || nummer > 9999999999LL)
        return false;
    // Zero padding puts every number in ten positions, so a nine-digit number gets a leading 0
    // whose weight 10 adds nothing.
    const QString tekst = QStringLiteral("%1").arg(nummer, 10, 10, QLatin1Char('0'));
    int som = 0;
    for (int i = 0; i < 10; ++i)
        som += (10 - i) * tekst.at(i).digitValue();
    return som % 11 == 0;
}

// Returns a nine-digit number that passes elfproef. The same n always gives the same number, so
// callers can compute it twice and get matching account numbers and IBANs.
qint64 elfproefNummer(int n)
{
    // Walk through eight-digit prefixes and add the check digit; prefixes
    // whose check digit would be 10 are skipped.
    qint64 voorvoegsel = 31415926 + qint64(n) * 7919;
    // No upper bound on the loop: the search stops at the first prefix whose check digit is below
    // 10.
    for (;; ++voorvoegsel) {
        // Folds the prefix into 10000001..99999998, so it always keeps eight digits, including
        // after the ++ of a skipped prefix.
        voorvoegsel = 10000001 + (voorvoegsel - 10000001) % 89999998;
        int som = 0;
        qint64 rest = voorvoegsel;
        // Weights 2..9 go from the last digit to the first. They match elfproef's weights 9..2 on
        // the same digits once the number is padded to ten positions, with the check digit at
        // weight 1.
        for (int gewicht = 2; gewicht <= 9; ++gewicht, rest /= 10)
            som += gewicht * int(rest % 10);
        // The check digit makes the weighted sum a multiple of 11. Prefix 10000001: 1×2 + 1×9 =
        // 11, rest 0, check digit 0, number 100000010. Prefix 10000007: 14 + 9 = 23, rest 1, check
        // digit 10, so it is skipped. 10000008 then gives 25, rest 3, check digit 8, number
        // 100000088.
        const int cijfer = (11 - som % 11) % 11;
        if (cijfer < 10)
            return voorvoegsel * 10 + cijfer;
    }
}

} // namespace Bankgegevens

namespace AdministratieMaker {

namespace {

using Waarden = QList<QPair<QString, QVariant>>;

// Turns whole cents into the euro amounts the tables store: 71025 becomes 710.25.
double euro(qint64 cent)
{
    return double(cent) / 100.0;
}

// Cut to cents of a positive amount given in hundredths of a cent.
qint64 afkappen(qint64 honderdsten)
{
    // Amounts come in as a count times cents times 100. For those the result is the exact product:
    // 24 × 1650 × 100 = 3960000 gives 39600. A discount is a cent amount times a percentage: 27500
    // × 5 = 137500 gives 1375.
    return honderdsten >= 0 ? (honderdsten + 1) / 100 : -((-honderdsten + 1) / 100);
}

// Round to cents, half away from zero, of an amount in hundredths of a cent.
qint64 afronden(qint64 honderdsten)
{
    // Half away from zero, in both directions: 144375 gives 1444, 250 gives 3 and -250 gives -3.
    return honderdsten >= 0 ? (honderdsten + 50) / 100 : -((-honderdsten + 50) / 100);
}

// The company name, used as licence name, e-mail sender name and in the invoice e-mail subject and
// text.
const QString Bedrijf = QStringLiteral("Van Dalen Horecagroothandel B.V.");

// ---- Master data ---------------------------------------------------------

struct Rekening {
    // Ledger account number. The numbers here are the ones the control files and journals refer
    // to, such as 1300, 1600, 4900 and 8900.
    int nummer;
    const char *naam;
    const char *soort;   // B balance, W profit and loss
    // VAT code of the account: 1 high, 2 low, 0 none. A nonzero code also sets BTWAutomatisch on
    // the account.
    int btwKode;
    // One of the three result groups stamgegevens writes (1 net turnover, 2 cost of sales, 3
    // operating costs); 0 for balance accounts.
    int resultaatgroep;
};

// The sales accounts come in blocks of four per revenue group (domestic, EU, outside EU, other) at
// the numbers Omzetgroepen starts from. Only the domestic and other accounts of each block carry a
// VAT code.
const Rekening Rekeningen[] = {
    {100, "Inventaris en inrichting", "B", 0, 0},
    {500, "Eigen vermogen", "B", 0, 0},
    {1000, "Kas", "B", 0, 0},
    {1100, "Rabobank zakelijk", "B", 0, 0},
    {1300, "Debiteuren", "B", 0, 0},
    {1500, "Af te dragen BTW hoog", "B", 0, 0},
    {1510, "Af te dragen BTW laag", "B", 0, 0},
    {1520, "Voorbelasting", "B", 0, 0},
    {1600, "Crediteuren", "B", 0, 0},
    {1900, "Vraagposten", "B", 0, 0},
    {3000, "Voorraad handelsgoederen", "B", 0, 0},
    {4000, "Lonen en salarissen", "W", 0, 3},
    {4500, "Huisvestingskosten", "W", 0, 3},
    {4900, "Betalingsverschillen", "W", 0, 3},
    {7000, "Inkoopwaarde van de omzet", "W", 0, 2},
    {8000, "Omzet keukengerei en servies binnenland", "W", 1, 1},
    {8001, "Omzet keukengerei en servies EU", "W", 0, 1},
    {8002, "Omzet keukengerei en servies buiten EU", "W", 0, 1},
    {8003, "Omzet keukengerei en servies overig", "W", 1, 1},
    {8100, "Omzet koffie en thee binnenland", "W", 2, 1},
    {8101, "Omzet koffie en thee EU", "W", 0, 1},
    {8102, "Omzet koffie en thee buiten EU", "W", 0, 1},
    {8103, "Omzet koffie en thee overig", "W", 2, 1},
    {8200, "Omzet schoonmaak en hygiëne binnenland", "W", 1, 1},
    {8201, "Omzet schoonmaak en hygiëne EU", "W", 0, 1},
    {8202, "Omzet schoonmaak en hygiëne buiten EU", "W", 0, 1},
    {8203, "Omzet schoonmaak en hygiëne overig", "W", 1, 1},
    {8300, "Omzet verpakking en disposables binnenland", "W", 1, 1},
    {8301, "Omzet verpakking en disposables EU", "W", 0, 1},
    {8302, "Omzet verpakking en disposables buiten EU", "W", 0, 1},
    {8303, "Omzet verpakking en disposables overig", "W", 1, 1},
    {8400, "Orderkosten", "W", 1, 1},
    {8410, "Vrachtkosten", "W", 1, 1},
    {8900, "Factuurkorting", "W", 1, 1},
};

struct Omzetgroep {
    int nummer;
    const char *naam;
    int eersteRekening;   // the four accounts follow on
};

// Each group's eersteRekening and the next three numbers become its GrootboekOmzet1..4, so all
// four accounts must exist in Rekeningen.
const Omzetgroep Omzetgroepen[] = {
    {10, "Keukengerei en servies", 8000},
    {20, "Koffie, thee en suiker", 8100},
    {30, "Schoonmaak en hygiëne", 8200},
    {40, "Verpakking en disposables", 8300},
};

// One article with its standard price and up to two quantity breaks. prijsVoor applies a break
// only when the quantity exceeds it, and the second break wins when both are exceeded.
struct Artikel {
    const char *nummer;
    const char *naam;
    int btwKode;
    int omzetgroep;
    qint64 prijs;          // cents, without VAT
    int bruto, netto;      // grams per unit
    const char *eenheid;
    const char *lokatie;
    int staffel1;          // quantity break and its price, 0 when none
    qint64 staffelPrijs1;
    int staffel2;
    qint64 staffelPrijs2;
};

// The first row, "Tekst", is a free-text line with no price, VAT code 0 and no breaks.
// stamgegevens marks it variable "T" and switches off discount, statistics and route list for it.
const Artikel Artikelen[] = {
    {"Tekst", "Vrije tekst", 0, 10, 0, 0, 0, "", "", 0, 0, 0, 0},
    {"KG-1001", "Koksmes 20 cm RVS", 1, 10, 2495, 260, 210, "stuk", "A-01-01", 6, 2295, 0, 0},
    {"KG-1002", "Snijplank HACCP groen 60x40 cm", 1, 10, 1850, 1450, 1300, "stuk", "A-01-02", 0, 0, 0, 0},
    {"KG-1010", "Pannenset RVS 5-delig", 1, 10, 12900, 6200, 5400, "set", "A-02-01", 0, 0, 0, 0},
    {"KG-1020", "Gastronormbak 1/1 65 mm", 1, 10, 1475, 980, 900, "stuk", "A-02-03", 10, 1350, 25, 1275},
    {"SV-2001", "Bord plat 27 cm wit (doos a 6)", 1, 10, 2940, 4300, 3900, "doos", "A-03-01", 5, 2790, 0, 0},
    {"SV-2002", "Koffiekop en schotel (doos a 12)", 1, 10, 3840, 4100, 3600, "doos", "A-03-02", 0, 0, 0, 0},
    {"SV-2010", "Wijnglas 35 cl (doos a 6)", 1, 10, 2190, 2300, 1900, "doos", "A-03-04", 5, 1990, 0, 0},
    {"KT-3001", "Koffiebonen espresso 1 kg", 2, 20, 1795, 1060, 1000, "pak", "B-01-01", 12, 1695, 48, 1595},
    {"KT-3002", "Koffiebonen crema 1 kg", 2, 20, 1650, 1060, 1000, "pak", "B-01-02", 12, 1550, 48, 1475},
    {"KT-3010", "Thee Earl Grey (100 zakjes)", 2, 20, 645, 260, 200, "doos", "B-02-01", 10, 595, 0, 0},
    {"KT-3011", "Groene thee (100 zakjes)", 2, 20, 695, 260, 200, "doos", "B-02-02", 10, 645, 0, 0},
    {"KT-3020", "Suikerzakjes (doos a 1000)", 2, 20, 1240, 5300, 5000, "doos", "B-03-01", 0, 0, 0, 0},
    {"KT-3030", "Koffiemelkcupjes (doos a 240)", 2, 20, 1420, 2400, 2160, "doos", "B-03-02", 5, 1350, 0, 0},
    {"SH-4001", "Allesreiniger 5 liter", 1, 30, 1195, 5300, 5000, "can", "C-01-01", 4, 1095, 0, 0},
    {"SH-4002", "Vaatwasmiddel 10 liter", 1, 30, 3450, 12400, 12000, "can", "C-01-02", 4, 3250, 0, 0},
    {"SH-4003", "Glansspoelmiddel 5 liter", 1, 30, 2475, 5300, 5000, "can", "C-01-03", 0, 0, 0, 0},
    {"SH-4010", "Handzeep navulling 500 ml", 1, 30, 385, 540, 500, "fles", "C-02-01", 12, 345, 0, 0},
    {"SH-4020", "Vaatdoekjes (pak a 10)", 1, 30, 460, 220, 200, "pak", "C-02-02", 0, 0, 0, 0},
    {"VP-5001", "Servetten 3-laags wit 33x33 (doos a 1000)", 1, 40, 2750, 4200, 4000, "doos", "D-01-01", 5, 2550, 0, 0},
    {"VP-5002", "Afhaalbakjes karton 750 ml (50 stuks)", 1, 40, 980, 1300, 1200, "pak", "D-01-02", 10, 895, 0, 0},
    {"VP-5010", "Koffiebekers karton 8 oz (50 stuks)", 1, 40, 525, 560, 500, "pak", "D-02-01", 20, 475, 0, 0},
    {"VP-5020", "Aluminiumfolie 30 cm x 150 m", 1, 40, 1990, 2100, 1950, "rol", "D-02-02", 0, 0, 0, 0},
    {"VP-5030", "Vuilniszakken 120 liter (rol a 25)", 1, 40, 840, 1500, 1400, "rol", "D-03-01", 10, 775, 0, 0},
};

// Linear search by article number. Every number passed in must be in Artikelen: Q_UNREACHABLE
// leaves no defined result when it is missing.
const Artikel &artikel(const QString &nummer)
{
    for (const Artikel &a : Artikelen)
        if (nummer == QLatin1String(a.nummer))
            return a;
    Q_UNREACHABLE();
}

// One article row of a price list. In prijsVoor a prijs of 0 falls back to the article's standard
// price, and a staffel of 0 leaves the article's own breaks in force.
struct PrijslijstPrijs {
    int prijslijst;
    const char *artikel;
    qint64 prijs;
    // The debtor's own code for the article, stored as ArtikelnummerDebiteur; empty when there is
    // none.
    const char *artikelnummerDebiteur;
    int staffel;
    qint64 staffelPrijs;
};

const PrijslijstPrijs PrijslijstPrijzen[] = {
    {1, "KT-3001", 1650, "ESP-1KG", 24, 1575},
    {1, "KT-3002", 1525, "", 24, 1450},
    {1, "KT-3030", 1325, "", 0, 0},
    {1, "SV-2001", 2750, "BORD-27", 10, 2600},
    {1, "SV-2010", 1990, "", 0, 0},
    {1, "SH-4002", 3195, "", 0, 0},
    {1, "VP-5001", 2490, "SERV-WIT", 0, 0},
    {1, "VP-5002", 895, "", 20, 850},
    {2, "KT-3010", 575, "THEE-EG", 0, 0},
    {2, "KT-3011", 625, "", 0, 0},
    {2, "KT-3020", 1150, "", 0, 0},
    {2, "SH-4001", 1050, "", 6, 995},
    {2, "SH-4010", 325, "ZEEP-500", 24, 299},
    {2, "VP-5030", 750, "", 0, 0},
};

// One customer. Several fields point into other tables: groep into Groepen, route into
// FactuurRoutes, prijslijst into FactuurPrijslijst, and factuurdebiteur into another debtor.
struct Debiteur {
    int nummer;
    const char *naam;
    const char *adres;
    const char *postcode;
    const char *plaats;
    const char *tav;
    const char *telefoon;
    const char *email;       // empty: invoices on paper
    int groep;
    int route;
    int prijslijst;
    int korting;             // discount class
    // 0 standard price; 1 and 2 select the price columns at 97% and 94% of the standard price, as
    // prijsVoor and the Prijs1 and Prijs2 article fields both compute them.
    int afwijkendePrijs;
    int factuurkorting;      // percentage
    bool uitgesteld;
    // Nonzero: the number of the debtor that takes this debtor's invoices; 1008 points to 1007.
    int factuurdebiteur;
    const char *land;        // "NL", "DE", "GB"
    // 0 or 5, matching the BetaalkodeTekst0 and BetaalkodeTekst5 texts of the invoice control
    // file.
    int betaalkode;
};

// debiteuren gives each debtor a bank account from its position in this table, so inserting a row
// changes the account numbers of every debtor after it.
const Debiteur Debiteuren[] = {
    {1001, "Restaurant De Gouden Leeuw", "Grote Markt 7", "8011 LW", "Zwolle", "J. Hendriks", "038-4211880", "administratie@goudenleeuw.nl", 1, 1, 1, 0, 0, 0, false, 0, "NL", 0},
    {1002, "Hotel Wesseling", "Stationsweg 21", "8011 CZ", "Zwolle", "M. Wesseling", "038-4229100", "info@hotelwesseling.nl", 1, 1, 1, 2, 0, 2, false, 0, "NL", 0},
    {1003, "Bakkerij Van der Meer", "Assendorperstraat 95", "8012 DH", "Zwolle", "P. van der Meer", "038-4213377", "", 3, 1, 0, 0, 0, 0, false, 0, "NL", 5},
    {1004, "Eetcafé 't Pleintje", "Nieuwe Markt 2", "8011 VS", "Zwolle", "", "038-4230011", "pleintje@ziggo.nl", 1, 1, 1, 0, 0, 0, false, 0, "NL", 0},
    {1005, "Brasserie Het Veerhuis", "Veerallee 40", "8019 AE", "Zwolle", "S. Bakker", "038-4531200", "", 1, 2, 1, 1, 0, 0, false, 0, "NL", 0},
    {1006, "Lunchroom De Zoete Inval", "Diezerstraat 118", "8011 RN", "Zwolle", "", "038-4217654", "dezoeteinval@gmail.com", 1, 1, 0, 0, 0, 0, false, 0, "NL", 0},
    {1007, "Zorgcentrum De Horst", "Horstweg 10", "8024 AA", "Zwolle", "Afd. inkoop", "038-4560000", "inkoop@zorgcentrumdehorst.nl", 2, 2, 2, 3, 0, 3, true, 0, "NL", 0},
    {1008, "Zorgcentrum De Horst, locatie Zuid", "Jan van Arkelstraat 4", "8014 BC", "Zwolle", "Keuken", "038-4560100", "", 2, 2, 2, 3, 0, 3, false, 1007, "NL", 0},
    {1009, "Slagerij Jansen", "Oude Vismarkt 9", "8011 TA", "Zwolle", "H. Jansen", "038-4218090", "", 3, 1, 0, 0, 1, 0, false, 0, "NL", 0},
    {1010, "Catering Bosman B.V.", "Hermelijnweg 30", "8017 JH", "Zwolle", "R. Bosman", "038-4657788", "facturen@bosmancatering.nl", 1, 2, 1, 2, 0, 2, false, 0, "NL", 0},
    {1011, "Camping De Vechtstreek", "Vechtdijk 55", "7721 PJ", "Dalfsen", "Fam. Kroeze", "0529-431520", "", 1, 5, 0, 0, 0, 0, false, 0, "NL", 0},
    {1012, "Grand Café Stadhuis", "Oude Markt 12", "8261 HE", "Kampen", "", "038-3316420", "stadhuis@grandcafekampen.nl", 1, 3, 1, 1, 0, 0, false, 0, "NL", 0},
    {1013, "Restaurant Bella Italia", "Oudestraat 141", "8261 CK", "Kampen", "G. Russo", "038-3324455", "", 1, 3, 1, 0, 0, 0, false, 0, "NL", 0},
    {1014, "Pannenkoekenhuis De Molen", "Molenweg 3", "7941 KB", "Meppel", "", "0522-251470", "info@pannenkoekenmolen.nl", 1, 3, 0, 0, 0, 0, false, 0, "NL", 0},
    {1015, "Kantine Sportpark Berkum", "Stadionplein 1", "8025 CP", "Zwolle", "Bestuur", "038-4540011", "", 3, 2, 0, 0, 0, 0, false, 0, "NL", 5},
    {1016, "Hotel-Restaurant De Zwaan", "Brink 22", "7411 BT", "Deventer", "K. Smit", "0570-612233", "administratie@dezwaan.nl", 1, 4, 1, 2, 0, 2, false, 0, "NL", 0},
    {1017, "Delicatessen Vermeulen", "Lange Bisschopstraat 6", "7411 LA", "Deventer", "", "0570-615566", "", 3, 4, 0, 0, 2, 0, false, 0, "NL", 0},
    {1018, "Koffiebar Bonen & Co", "Hoofdstraat 88", "7311 JZ", "Apeldoorn", "L. de Boer", "055-5213344", "bonen@bonenenco.nl", 1, 4, 1, 0, 0, 0, false, 0, "NL", 0},
    {1019, "Theehuis Het Bos", "Boslaan 1", "8051 PT", "Hattem", "", "038-4441234", "", 1, 3, 0, 0, 0, 0, false, 0, "NL", 0},
    {1020, "Partycentrum De Lindehof", "Lindenlaan 17", "8102 HD", "Raalte", "A. Nijhuis", "0572-351900", "info@lindehof.nl", 1, 5, 1, 1, 0, 0, false, 0, "NL", 0},
    {1021, "Sportkantine VV Dalfsen", "Sportlaan 5", "7721 DA", "Dalfsen", "Penningmeester", "0529-432211", "", 3, 5, 0, 0, 0, 0, false, 0, "NL", 0},
    {1022, "Verpleeghuis Bethanië", "Kerkstraat 30", "7731 CE", "Ommen", "Afd. facilitair", "0529-451800", "facilitair@bethanie-ommen.nl", 2, 5, 2, 3, 0, 3, false, 0, "NL", 0},
    {1023, "Cafetaria Smulhoek", "Dorpsstraat 64", "8141 AH", "Heino", "", "0572-391177", "", 3, 5, 0, 0, 0, 0, false, 0, "NL", 0},
    {1024, "Bistro De Kade", "Thorbeckegracht 3", "8011 VL", "Zwolle", "E. Visser", "038-4226677", "info@bistrodekade.nl", 1, 1, 1, 1, 0, 0, false, 0, "NL", 0},
    {1025, "Landgoed Den Alerdinck", "Laag Zuthemseweg 14", "8026 PC", "Zwolle", "Receptie", "0529-401880", "", 1, 2, 1, 2, 0, 0, false, 0, "NL", 0},
    {1026, "IJssalon Venezia", "Roggenstraat 11", "8011 MB", "Zwolle", "", "038-4212299", "", 3, 1, 0, 0, 0, 0, false, 0, "NL", 0},
    {1027, "Visspeciaalzaak Koster", "Haven 8", "8261 JD", "Kampen", "W. Koster", "038-3312080", "", 3, 3, 0, 0, 0, 0, false, 0, "NL", 0},
    {1028, "Golfclub Heidepark", "Heideweg 70", "7311 RC", "Apeldoorn", "Clubhuis", "055-5330400", "clubhuis@golfheidepark.nl", 1, 4, 1, 0, 0, 0, false, 0, "NL", 0},
    {1029, "Hotel Kaiserhof GmbH", "Bahnhofstrasse 12", "48431", "Rheine", "Herr Wagner", "+49 5971 80010", "einkauf@kaiserhof-rheine.de", 4, 9, 0, 0, 0, 0, false, 0, "DE", 0},
    {1030, "The Tulip Inn Ltd", "12 Market Street", "NR1 3HE", "Norwich", "Mrs. Clarke", "+44 1603 770011", "accounts@tulipinn.co.uk", 5, 9, 0, 0, 0, 0, false, 0, "GB", 0},
};

// Same search as artikel: every number passed in must be in Debiteuren.
const Debiteur &debiteur(int nummer)
{
    for (const Debiteur &d : Debiteuren)
        if (d.nummer == nummer)
            return d;
    Q_UNREACHABLE();
}

// The price of an article for a debtor as order and invoice entry find it:
// the debtor's price column of the article, or its standard price with the
// article's quantity breaks; a row of the debtor's price list wins, with its
// own breaks when it has any. A break applies when the quantity exceeds it.
qint64 prijsVoor(const Debiteur &d, const Artikel &a, int aantal)
{
    // Worked example, debtor 1001 (price list 1, standard column) ordering 24 of KT-3001. The
    // start is 1795 with article breaks 12 and 48. The list row sets 1650 and its own break 24 at
    // 1575. Because 24 does not exceed 24, the price stays 1650.
    qint64 prijs = a.prijs;
    std::vector<std::pair<int, qint64>> staffels;
    // Integer division cuts the column price: 2495 × 97 / 100 = 2420. Here the article's breaks
    // are dropped.
    if (d.afwijkendePrijs == 1)
        prijs = a.prijs * 97 / 100;
    else if (d.afwijkendePrijs == 2)
        prijs = a.prijs * 94 / 100;
    else
        staffels = {{a.staffel1, a.staffelPrijs1}, {a.staffel2, a.staffelPrijs2}};
    // A matching price-list row replaces both the column price and the breaks. Debtors without a
    // list (0) keep what was set above.
    for (const PrijslijstPrijs &p : PrijslijstPrijzen) {
        if (d.prijslijst == 0 || p.prijslijst != d.prijslijst ||
            QLatin1String(p.artikel) != QLatin1String(a.nummer))
            continue;
        // A later matching row would override an earlier one; the table holds at most one row per
        // list and article.
        prijs = p.prijs != 0 ? p.prijs : a.prijs;
        if (p.staffel != 0)
            staffels = {{p.staffel, p.staffelPrijs}};
        else
            staffels = {{a.staffel1, a.staffelPrijs1}, {a.staffel2, a.staffelPrijs2}};
    }
    // Both breaks are checked in order, so with article breaks 12 and 48 a quantity of 50 ends on
    // the second break price.
    for (const auto &[hoeveelheid, staffelPrijs] : staffels)
        if (hoeveelheid != 0 && aantal > hoeveelheid)
            prijs = staffelPrijs;
    return prijs;
}

// Any code other than DE and GB gives the Netherlands.
QString landNaam(const QString &land)
{
    if (land == QLatin1String("DE"))
        return QStringLiteral("Duitsland");
    if (land == QLatin1String("GB"))
        return QStringLiteral("Verenigd Koninkrijk");
    return QStringLiteral("Nederland");
}

// ---- Documents -----------------------------------------------------------

constexpr int PercentageHoog = 21;
constexpr int PercentageLaag = 9;

int percentage(int btwKode)
{
    // Code 1 gives 21, code 2 gives 9, and every other code, including 0 and 3..5, gives 0.
    return btwKode == 1 ? PercentageHoog : btwKode == 2 ? PercentageLaag : 0;
}

// One order line. order() books aantal + backorder as the ordered quantity and compares the
// delivered quantity with aantal to set the line's processing code.
struct OrderRegel {
    const char *artikel;
    int aantal;          // released for delivery
    int backorder;
    int geleverd;
    int korting;         // percentage
};

// One invoice line. Brace lists with three values leave the order, order line and packing slip at
// 0, which marks a direct invoice line not taken from an order.
struct FactuurRegel {
    const char *artikel;
    int aantal;
    int korting;
    int order = 0;
    int orderregel = 0;
    int pakbon = 0;
};

// Collects rows in the order of the calls; demoRijen appends the whole list after the empty
// administration rows. It keeps only the date of today, used to place documents relative to it.
class DemoBouwer {
public:
    explicit DemoBouwer(const QDate &vandaag) : m_vandaag(vandaag) {}

    // Table name and values per row, appended by voeg and read out directly by demoRijen.
    std::vector<Rij> rijen;

    // A date `dagen` before today, kept inside the current year.
    QDate datum(int dagen) const
    {
        const QDate d = m_vandaag.addDays(-dagen);
        // A date that falls in the previous year becomes the first day of this year, so early in
        // the year several documents can share that date.
        return d.year() == m_vandaag.year() ? d : QDate(m_vandaag.year(), 1, 1);
    }

    // The values are moved into the row, so a Waarden built by the caller is left unspecified
    // after the call.
    void voeg(const QString &tabel, Waarden waarden) { rijen.push_back({tabel, std::move(waarden)}); }

    void order(int nummer, int deb, const QDate &datum, int status, const std::vector<OrderRegel> &regels,
               const QList<int> &facturen, const QString &extern_ = {})
    {
        // Every amount below is in cents and every weight in hundredths of a kilogram until euro()
        // converts them on writing.
        const Debiteur &d = debiteur(deb);
        qint64 totaal = 0, kortingTotaal = 0, bruto = 0, netto = 0;
        int regelnummer = 0;
        for (const OrderRegel &r : regels) {
            const Artikel &a = artikel(QString::fromLatin1(r.artikel));
            const qint64 prijs = prijsVoor(d, a, r.aantal);
            // The amount covers released and backorder quantity, but the price is chosen by the
            // released quantity alone.
            const qint64 besteld = r.aantal + r.backorder;
            // Order 1001, SV-2001: 10 at 2750 gives 27500; with 5% discount 1375 comes off, so
            // 26125. Adding 24 × 1650 and 4 × 1325 gives an order total of 71025, or 710.25.
            const qint64 bedrag = afkappen(besteld * prijs * 100);
            const qint64 korting = afkappen(bedrag * r.korting);
            totaal += bedrag - korting;
            kortingTotaal += korting;
            // Weights in hundredths of a kilogram, cut like the amounts.
            bruto += afkappen(besteld * a.bruto * 10);
            netto += afkappen(besteld * a.netto * 10);
            ++regelnummer;
            // Processing code 10 needs full delivery, no backorder and a released quantity;
            // VP-5010 in order 1003 (40 delivered, 20 backorder) gets 1 because something was
            // delivered.
            const bool klaar = r.geleverd >= r.aantal && r.backorder == 0 && r.aantal > 0;
            voeg("FactuurOrderregels",
                 {{"Order", nummer}, {"Regelnummer", regelnummer}, {"Artikelnummer", a.nummer},
                  {"Omschrijving", a.naam}, {"Aantal", double(r.aantal)},
                  {"AantalBackorder", double(r.backorder)}, {"AantalGeleverd", double(r.geleverd)},
                  {"Prijs", euro(prijs)}, {"Korting", double(r.korting)},
                  {"Afleverdatum", datum.addDays(2)},
                  {"KodeVerwerking", klaar ? 10 : (r.geleverd > 0 ? 1 : 0)},
                  {"Maat1", 0.0}, {"Maat2", 0.0}, {"MaatBerekend", 1.0},
                  {"GewichtBruto", a.bruto / 1000.0}, {"GewichtNetto", a.netto / 1000.0}});
        }
        // Address and place are cut to 27 characters. Colli is the number of lines, and freight
        // and order costs are always zero on these orders.
        Waarden kop = {{"Order", nummer}, {"Debiteurennummer", deb},
                       {"Adres", QString::fromUtf8(d.adres).left(27)}, {"Postcode", d.postcode},
                       {"Plaats", QString::fromUtf8(d.plaats).left(27)}, {"Datum", datum},
                       {"Afleverdatum", datum.addDays(2)}, {"Vrachtkosten", 0.0},
                       {"Orderkosten", 0.0}, {"Orderkorting", 0.0}, {"Colli", regelnummer},
                       {"GewichtBruto", euro(bruto)}, {"GewichtNetto", euro(netto)},
                       {"Groep", d.groep}, {"KodeVerwerking", status}, {"Route", d.route},
                       {"ExternNummer", extern_}, {"Valutakode", 0},
                       {"Ordertotaal", euro(totaal)}, {"Betaalkode", d.betaalkode},
                       {"OrderkortingTotaal", euro(kortingTotaal)}};
        // Each linked invoice number gets its own field, Factuurnummer1, Factuurnummer2 and so on.
        for (int i = 0; i < facturen.size(); ++i)
            kop.append({QStringLiteral("Factuurnummer%1").arg(i + 1), facturen.at(i)});
        voeg("FactuurOrders", kop);
    }

    // A packing slip listing every line of the order: per line ordered,
    // delivered before, delivered now and held back.
    void pakbon(int nummer, int order, int deb, const QDate &datum, int status,
                const std::vector<OrderRegel> &regels, const std::vector<int> &eerder)
    {
        // eerder must have one entry per order line, the quantity delivered on earlier packing
        // slips; every call here passes zeros.
        const Debiteur &d = debiteur(deb);
        qint64 bruto = 0, netto = 0;
        for (std::size_t i = 0; i < regels.size(); ++i) {
            const OrderRegel &r = regels[i];
            const Artikel &a = artikel(QString::fromLatin1(r.artikel));
            // Delivered now is the total delivered minus what went before: order 1003, VP-5010
            // gives 40 - 0 = 40.
            const int levering = r.geleverd - eerder[i];
            // Packing slip weights use rounding where order weights use cutting, in the same
            // hundredths of a kilogram.
            bruto += afronden(qint64(levering) * a.bruto * 10);
            netto += afronden(qint64(levering) * a.netto * 10);
            // The price comes from prijsVoor with the released quantity, as on the order line.
            voeg("FactuurPakbonregels",
                 {{"Pakbon", nummer}, {"Regelnummer", int(i + 1)}, {"Artikelnummer", a.nummer},
                  {"Omschrijving", a.naam}, {"AantalBesteld", double(r.aantal + r.backorder)},
                  {"AantalReedsGeleverd", double(eerder[i])}, {"AantalLevering", double(levering)},
                  {"AantalBackorder", double(r.backorder)}, {"Prijs", euro(prijsVoor(d, a, r.aantal))},
                  {"Maat1", 0.0}, {"Maat2", 0.0}, {"MaatBerekend", 1.0},
                  {"GewichtBruto", a.bruto / 1000.0}, {"GewichtNetto", a.netto / 1000.0}});
        }
        // The header carries only weights and status; the line rows carry the quantities and
        // prices.
        voeg("FactuurPakbonnen", {{"Pakbon", nummer}, {"Order", order}, {"Debiteurennummer", deb},
                                  {"Datum", datum}, {"KodeVerwerking", status},
                                  {"GewichtBruto", euro(bruto)}, {"GewichtNetto", euro(netto)}});
    }

    // An invoice with its lines and the header totals as the invoice
    // calculation makes them (prices without VAT). Returns the invoice amount
    // in cents.
    qint64 factuur(int nummer, int deb, const QDate &datum, int status, const std::vector<FactuurRegel> &regels,
                   qint64 vracht = 0)
    {
        // Works in cents: the subtotal, the VAT bases per code 0..5, the basis of the invoice
        // discount, and the weights.
        const Debiteur &d = debiteur(deb);
        // Only Dutch debtors are charged VAT; for others every line and the freight fall under
        // basis 0 and every VAT amount is 0.
        const bool btw = d.land == QLatin1String("NL");
        qint64 basis[6] = {0, 0, 0, 0, 0, 0};
        qint64 subtotaal = 0, kortingBasis = 0, bruto = 0, netto = 0, orderkorting = 0;
        // Freight counts under VAT code 1 and for the invoice discount.
        const int vrachtKode = btw ? 1 : 0;
        // Freight is added before the lines, so it counts in the subtotal, in its VAT basis and in
        // the invoice discount basis.
        subtotaal += vracht;
        basis[vrachtKode] += vracht;
        kortingBasis += vracht;
        int regelnummer = 0;
        for (const FactuurRegel &r : regels) {
            const Artikel &a = artikel(QString::fromLatin1(r.artikel));
            const qint64 prijs = prijsVoor(d, a, r.aantal);
            // As on orders, this equals quantity times price in cents: invoice 2, SH-4001 is 4 ×
            // 1195 = 4780 with 10% = 478 off, leaving 4302.
            const qint64 bruto_ = afkappen(qint64(r.aantal) * prijs * 100);
            const qint64 korting = afkappen(bruto_ * r.korting);
            const qint64 regeltotaal = bruto_ - korting;
            // The VAT basis follows the charge, but the line row still records the article's own
            // VAT code.
            const int kode = btw ? a.btwKode : 0;
            subtotaal += regeltotaal;
            basis[kode] += regeltotaal;
            kortingBasis += regeltotaal;   // every demo article counts for the invoice discount
            orderkorting += korting;
            // Invoice weights are rounded, like those of packing slips.
            bruto += afronden(qint64(r.aantal) * a.bruto * 10);
            netto += afronden(qint64(r.aantal) * a.netto * 10);
            ++regelnummer;
            voeg("FactuurFactuurregels",
                 {{"Factuur", nummer}, {"Regelnummer", regelnummer}, {"Artikelnummer", a.nummer},
                  {"Omschrijving", a.naam}, {"Aantal", double(r.aantal)}, {"Stukprijs", euro(prijs)},
                  {"Korting", double(r.korting)}, {"Regeltotaal", euro(regeltotaal)},
                  {"Datum", datum}, {"Kostenplaats", 0}, {"BTWKode", a.btwKode},
                  {"Order", r.order}, {"Orderregel", r.orderregel}, {"Pakbon", r.pakbon},
                  {"Maat1", 0.0}, {"Maat2", 0.0}, {"MaatBerekend", 1.0},
                  {"KortingBedrag", euro(korting)}, {"GewichtBruto", a.bruto / 1000.0},
                  {"GewichtNetto", a.netto / 1000.0}, {"Factuurkorting", true}});
        }
        // The invoice discount lowers the basis of its own VAT code (1).
        const qint64 factuurkorting = afronden(kortingBasis * d.factuurkorting);
        // Worked example, invoice 1 (debtor 1002, 2%). Subtotal 29750 splits into basis 1 = 7470
        // and basis 2 = 22280. The discount is 29750 × 2 = 59500 rounded to 595, so basis 1
        // becomes 6875. VAT is then 1444 plus 2005, and the total 29750 - 595 + 3449 = 32604.
        basis[btw ? 1 : 0] -= factuurkorting;
        qint64 btwBedrag[6] = {0, 0, 0, 0, 0, 0};
        // Only codes 1..5 add VAT; basis 0 carries no amount.
        qint64 totaal = subtotaal - factuurkorting;
        for (int k = 1; k <= 5; ++k) {
            btwBedrag[k] = afronden(basis[k] * percentage(k));
            totaal += btwBedrag[k];
        }
        // Only status 2 records the month as period; other statuses store 0.
        Waarden kop = {{"Factuur", nummer}, {"Debiteurennummer", deb}, {"Datum", datum},
                       {"Factuurdebiteur", d.factuurdebiteur}, {"KodeVerwerking", status},
                       {"Periode", status == 2 ? datum.month() : 0}, {"Omrekenfaktor", 1.0},
                       {"ValutaSubtotaal", euro(subtotaal)}};
        // Bases are written for all six codes, amounts only for codes 1..5.
        for (int k = 0; k <= 5; ++k)
            kop.append({QStringLiteral("ValutaBTWBasis%1").arg(k), euro(basis[k])});
        for (int k = 1; k <= 5; ++k)
            kop.append({QStringLiteral("ValutaBTWBedrag%1").arg(k), euro(btwBedrag[k])});
        kop += Waarden{{"ValutaFactuurbedrag", euro(totaal)}, {"ValutaVrachtkosten", euro(vracht)},
                       {"ValutaOrderkosten", 0.0}, {"Groep", d.groep}, {"Valutakode", 0},
                       {"Orderkorting", 0.0}, {"Route", d.route}, {"Betalingsregeling", 0},
                       {"Factuurkode", 0}, {"GBasisbedrag", 0.0}, {"GPercentage", 0.0},
                       {"Betaalkode", d.betaalkode}, {"GewichtBruto", euro(bruto)},
                       {"GewichtNetto", euro(netto)}, {"ValutaOrderkortingTotaal", euro(orderkorting)},
                       {"Betalingskorting", 0}, {"FactuurkortingPercentage", double(d.factuurkorting)},
                       {"FactuurkortingBasis", euro(kortingBasis)},
                       {"FactuurkortingBedrag", euro(factuurkorting)}};
        // The header row goes in after its lines, matching the order order() uses.
        voeg("FactuurFacturen", kop);
        // How it charged its VAT, as invoicing records it.
        Waarden berekening = {{"Factuur", nummer}, {"ArtikelenInclusiefBTW", false}, {"BTWBerekenen", btw},
                              {"VrachtkostenBTWKode", vrachtKode}, {"OrderkostenBTWKode", vrachtKode},
                              {"FactuurkortingBTWKode", vrachtKode}};
        // Records the percentage per VAT code as percentage() gave it, with no correction.
        for (int k = 1; k <= 5; ++k)
            berekening += Waarden{{QStringLiteral("PercentageBTW%1").arg(k), double(percentage(k))},
                                  {QStringLiteral("BTWCorrectie%1").arg(k), 0.0}};
        // Freight, order costs and invoice discount are booked under code 1 for Dutch debtors and
        // code 0 otherwise, the same code factuur used for them.
        voeg("FactuurBTWBerekening", berekening);
        // In cents including VAT; integreer adds it to the debtor's invoiced total.
        return totaal;
    }

private:
    // Reference date for datum(); documents never get a date after it.
    QDate m_vandaag;
};

// ---- The parts of the demo -----------------------------------------------

void vulControlebestand(Rij &controle, int jaar)
{
    // Computed the same way as journal 2's IBAN and NIBAN of the invoice control file, so all
    // three agree.
    const QString iban = Bankgegevens::maakIban(
        "NL", QStringLiteral("RABO%1").arg(Bankgegevens::elfproefNummer(0), 10, 10, QLatin1Char('0')));
    // Adds to the values the empty Controlebestand row already has. The ledger numbers must exist
    // in Rekeningen, and the fixed journal 90 in Dagboeken.
    controle.waarden += Waarden{
        {"Licentienaam", Bedrijf}, {"Licentieadres", "Marconistraat 18"},
        {"Licentiepostcode", "8013 PK"}, {"Licentieplaats", "Zwolle"},
        {"Administratienummer", 1}, {"VasteJnpDagboek", 90}, {"VasteJnpPeriode", 1},
        {"GrootboekVerschillen", 4900}, {"GrootboekKapitaal", 500}, {"GrootboekDebiteur", 1300},
        {"GrootboekDebiteurAfboeking", 4900}, {"GrootboekCrediteur", 1600},
        {"GrootboekCrediteurAfboeking", 4900}, {"GrootboekBTW01", 1500}, {"GrootboekBTW02", 1510},
        {"GrootboekBTW06", 1520}, {"AfboekingsbedragDebiteuren", 5.0},
        {"AfboekingsbedragCrediteuren", 5.0}, {"DagboekSalarissen", 0},
        {"AanmaningAdministratiekosten", 15.0}, {"BTWSoortAangifte", "K"},
        {"BTWNummer", "NL812345670B01"}, {"ValutaSoort", "EUR"}, {"EuroFaktor", 1.0},
        {"IBAN", iban}, {"BIC", "RABONL2U"}, {"KVKnummer", "05081234"},
        {"SMTPHost", "localhost"}, {"EmailadresAfzender", "facturen@vandalen-horeca.nl"},
        {"Emailnaam", Bedrijf}, {"EmailonderwerpFactuur", "Factuur " + Bedrijf},
        {"EmailTekstFactuur", QStringLiteral("Geachte relatie,\n\nBijgaand ontvangt u onze factuur als "
                                             "PDF-bestand.\n\nMet vriendelijke groet,\n\n") + Bedrijf},
        {"BestandDBJaar", QString::number(jaar)}};
}

// Writes master data in this order: ledger, cost type, result groups, journals, revenue groups,
// customer groups, routes, currencies, price lists, articles, price-list articles and creditors.
void stamgegevens(DemoBouwer &b)
{
    // Cost type 1 goes only to profit-and-loss accounts below 7000, so 4000, 4500 and 4900; all
    // others get 0.
    for (const Rekening &r : Rekeningen)
        b.voeg("Grootboekrekeningen",
               {{"Nummer", r.nummer}, {"Naam", r.naam}, {"RekeningSoort", r.soort},
                {"Verdichten", false}, {"BTWAutomatisch", r.btwKode > 0}, {"BTWKode", r.btwKode},
                {"Kostensoort", QLatin1String(r.soort) == QLatin1String("W") && r.nummer < 7000 ? 1 : 0},
                {"Resultaatgroep", r.resultaatgroep}, {"Vervallen", false}, {"Beginbalans", 0.0}});
    // The single cost type that Kostensoort 1 above refers to.
    b.voeg("Kostensoorten", {{"Nummer", 1}, {"Naam", "Algemene kosten"}});
    // The result groups that Rekening.resultaatgroep points to.
    for (const auto &[nummer, naam] : {std::pair{1, "Netto-omzet"}, {2, "Kostprijs van de omzet"},
                                       {3, "Bedrijfskosten"}})
        b.voeg("Resultaatgroepen", {{"Nummer", nummer}, {"Naam", naam}});

    // The company bank number zero-padded to ten digits, used in journal 2's IBAN; the same number
    // also goes in as a plain number.
    const QString bank = QStringLiteral("%1").arg(Bankgegevens::elfproefNummer(0), 10, 10, QLatin1Char('0'));
    b.voeg("Dagboeken", {{"Nummer", 1}, {"Naam", "Kas"}, {"GrootboekTegen", 1000}, {"Soort", 1},
                         {"InGebruik", true}, {"VreemdeValuta", false}});
    // Bank journal; unknown receipts go to 1900, the suspense account.
    b.voeg("Dagboeken", {{"Nummer", 2}, {"Naam", "Rabobank"}, {"GrootboekTegen", 1100}, {"Soort", 2},
                         {"Rekeningnummer", double(Bankgegevens::elfproefNummer(0))},
                         {"IBAN", Bankgegevens::maakIban("NL", "RABO" + bank)}, {"BIC", "RABONL2U"},
                         {"GrootboekOnbekend", 1900}, {"InGebruik", true}, {"VreemdeValuta", false}});
    // Journal 60 is the invoicing sales journal named in FactuurControlebestand as
    // DagboekFacturering.
    b.voeg("Dagboeken", {{"Nummer", 60}, {"Naam", "Verkoopboek facturering"}, {"GrootboekTegen", 1300},
                         {"Soort", 3}, {"InGebruik", true}, {"VreemdeValuta", false}});
    b.voeg("Dagboeken", {{"Nummer", 70}, {"Naam", "Inkoopboek"}, {"GrootboekTegen", 1600},
                         {"Soort", 4}, {"InGebruik", true}, {"VreemdeValuta", false}});
    b.voeg("Dagboeken", {{"Nummer", 90}, {"Naam", "Memoriaal"}, {"GrootboekTegen", 0},
                         {"Soort", 5}, {"InGebruik", true}, {"VreemdeValuta", false}});

    // Each group's four accounts come from its first account plus 0..3.
    for (const Omzetgroep &g : Omzetgroepen)
        b.voeg("FactuurOmzetgroepen", {{"Omzetgroep", g.nummer}, {"Naam", g.naam},
                                       {"GrootboekOmzet1", g.eersteRekening},
                                       {"GrootboekOmzet2", g.eersteRekening + 1},
                                       {"GrootboekOmzet3", g.eersteRekening + 2},
                                       {"GrootboekOmzet4", g.eersteRekening + 3}});
    // Groups 4 and 5, with turnover types 2 and 3, hold the foreign debtors 1029 and 1030.
    for (const auto &[groep, naam, soort] :
         {std::tuple{1, "Horeca", 1}, {2, "Zorg en instellingen", 1}, {3, "Detailhandel", 1},
          {4, "Export EU", 2}, {5, "Export buiten EU", 3}})
        b.voeg("Groepen", {{"Groep", groep}, {"Naam", naam}, {"Omzetsoort", soort}});
    // Route 9 serves the two foreign debtors; the others follow the route numbers in Debiteuren.
    for (const auto &[route, naam] :
         {std::pair{1, "Zwolle centrum (maandag en donderdag)"}, {2, "Zwolle buitenwijken (dinsdag)"},
          {3, "Kampen - Meppel - Hattem (woensdag)"}, {4, "Deventer - Apeldoorn (donderdag)"},
          {5, "Salland: Raalte, Ommen, Dalfsen (vrijdag)"}, {9, "Verzending per vervoerder"}})
        b.voeg("FactuurRoutes", {{"Route", route}, {"Naam", naam}});
    // Code 2 is the one debiteuren gives to the GB debtor; every document stores Valutakode 0.
    for (const auto &[kode, naam, kort, koers] :
         {std::tuple{0, "Euro", "EUR", 1.0}, {1, "Amerikaanse dollar", "USD", 1.085},
          {2, "Brits pond", "GBP", 0.856}})
        b.voeg("FactuurValutakode", {{"Valutakode", kode}, {"Omschrijving", naam},
                                     {"OmschrijvingVerkort", kort}, {"Koers", koers},
                                     {"GrootboekOptelwaarde", 0}, {"Afrondingspositie", 2}});
    // Price lists 1 and 2 are the ones Debiteur.prijslijst and PrijslijstPrijzen refer to.
    b.voeg("FactuurPrijslijst", {{"Prijslijst", 1}, {"Omschrijving", "Horeca"}, {"Valutakode", 0}});
    b.voeg("FactuurPrijslijst", {{"Prijslijst", 2}, {"Omschrijving", "Zorg en instellingen"}, {"Valutakode", 0}});

    for (const Artikel &a : Artikelen) {
        // The free-text article is recognised by its number alone.
        const bool tekst = QLatin1String(a.nummer) == QLatin1String("Tekst");
        // Prijs1 and Prijs2 are cut with the same integer division prijsVoor uses, so entered
        // prices and the demo documents agree.
        Waarden w = {{"Artikelnummer", a.nummer}, {"Naam", a.naam}, {"FactuurOmschrijving1", a.naam},
                     {"BTWKode", a.btwKode}, {"Omzetgroep", a.omzetgroep},
                     {"Variabel", tekst ? "T" : "P"}, {"Prijs0", euro(a.prijs)},
                     {"Prijs1", euro(a.prijs * 97 / 100)}, {"Prijs2", euro(a.prijs * 94 / 100)},
                     {"Korting", !tekst}, {"Statistiek", !tekst}, {"Routelijst", !tekst},
                     {"Lokatie", a.lokatie}, {"Eenheid", a.eenheid}, {"Maatberekening", false},
                     {"GewichtBruto", a.bruto / 1000.0}, {"GewichtNetto", a.netto / 1000.0},
                     {"Factuurkorting", !tekst}};
        if (!tekst) {
            // Revenue group 20 is supplied by creditor 2, group 30 by creditor 3 and the rest by
            // creditor 1, the three creditors added at the end.
            w.append({"LeverancierVast", a.omzetgroep == 20 ? 2 : (a.omzetgroep == 30 ? 3 : 1)});
            w.append({"LeverancierLevertijd", 3});
            // The supplier code is the article number with its hyphens removed: "KT-3001" becomes
            // "KT3001".
            w.append({"LeverancierArtikelnummer", QString::fromLatin1(a.nummer).remove(u'-')});
        }
        // Break fields are only written when a break exists, so articles without breaks leave them
        // unset.
        if (a.staffel1) {
            w.append({"StaffelHoeveelheid1", double(a.staffel1)});
            w.append({"StaffelPrijs1", euro(a.staffelPrijs1)});
        }
        if (a.staffel2) {
            w.append({"StaffelHoeveelheid2", double(a.staffel2)});
            w.append({"StaffelPrijs2", euro(a.staffelPrijs2)});
        }
        b.voeg("FactuurArtikelen", w);
    }
    // The description is looked up from the article, so each price-list row must name an article
    // in Artikelen.
    for (const PrijslijstPrijs &p : PrijslijstPrijzen) {
        Waarden w = {{"Prijslijst", p.prijslijst}, {"Artikelnummer", p.artikel}, {"Prijs", euro(p.prijs)},
                     {"FactuurOmschrijving1", artikel(QString::fromLatin1(p.artikel)).naam},
                     {"ArtikelnummerDebiteur", p.artikelnummerDebiteur}};
        if (p.staffel) {
            w.append({"StaffelHoeveelheid1", double(p.staffel)});
            w.append({"StaffelPrijs1", euro(p.staffelPrijs)});
        }
        b.voeg("FactuurPrijslijstArtikelen", w);
    }

    // Each tuple holds creditor number, name, place and bank code; the bank code prefixes the
    // account number in the IBAN and selects the BIC.
    for (const auto &[nummer, naam, plaats, bankcode] :
         {std::tuple{1, "Horeca Import B.V.", "Nijkerk", "ABNA"},
          {2, "Koffiebranderij De Haas", "Deventer", "RABO"},
          {3, "Clean Pro Benelux B.V.", "Zwolle", "RABO"}}) {
        // Inputs 101..103 keep the creditors apart from the company (0) and the debtors (1..30).
        const qint64 rekening = Bankgegevens::elfproefNummer(100 + nummer);
        b.voeg("Crediteuren",
               {{"Nummer", nummer}, {"Naam", naam}, {"Plaats", plaats}, {"Land", "Nederland"},
                {"Bankrekening", double(rekening)},
                {"IBAN", Bankgegevens::maakIban("NL", QStringLiteral("%1%2").arg(bankcode).arg(rekening, 10, 10, QLatin1Char('0')))},
                {"BIC", QLatin1String(bankcode) == QLatin1String("RABO") ? "RABONL2U" : "ABNANL2A"},
                {"BTWBerekenen", true}, {"Vervallen", false}, {"Betaaltermijn", 30}});
    }
}

// Needs the per-debtor totals of integrated invoices, so demoRijen calls it only after those
// invoices are booked.
void debiteuren(DemoBouwer &b, const QHash<int, qint64> &gefactureerd, const QHash<int, qint64> &betaald)
{
    int volgnummer = 0;
    // Counts debtors per route, so each route numbers its stops 10, 20, 30 in table order.
    QHash<int, int> routeVolgnummer;
    for (const Debiteur &d : Debiteuren) {
        ++volgnummer;
        const QString land = QString::fromLatin1(d.land);
        QString iban, bic;
        qint64 rekening = 0;
        if (land == QLatin1String("NL")) {
            // The account number depends on the position in the table, not on the debtor number.
            rekening = Bankgegevens::elfproefNummer(volgnummer);
            // Every third debtor gets the other bank code and BIC.
            const bool rabo = volgnummer % 3 != 0;
            iban = Bankgegevens::maakIban(
                land, QStringLiteral("%1%2").arg(rabo ? "RABO" : "ABNA").arg(rekening, 10, 10, QLatin1Char('0')));
            bic = rabo ? QStringLiteral("RABONL2U") : QStringLiteral("ABNANL2A");
        } else if (land == QLatin1String("DE")) {
            // Foreign debtors keep a fixed account part and have no domestic account number, so
            // Bankgegevens::elfproefNummer is not used and rekening stays 0.
            iban = Bankgegevens::maakIban(land, QStringLiteral("370400440532013000"));
            bic = QStringLiteral("COBADEFFXXX");
        } else {
            iban = Bankgegevens::maakIban(land, QStringLiteral("NWBK60161331926819"));
            bic = QStringLiteral("NWBKGB2L");
        }
        // A debtor with no integrated invoice is not in the hashes, and QHash::value then gives 0.
        const qint64 facturen = gefactureerd.value(d.nummer);
        const qint64 ontvangen = betaald.value(d.nummer);
        // Derived numbers: debtor 1001 gets VAT number NL800107207B01 (800100200 + 7007) and
        // Chamber of Commerce number 05073013 (5060000 + 13013). Factuurcode is 1 when there is an
        // e-mail address and 0 for paper invoices.
        Waarden w = {
            {"Nummer", d.nummer}, {"Naam", QString::fromUtf8(d.naam)}, {"Adres", d.adres},
            {"Postcode", d.postcode}, {"Plaats", d.plaats}, {"Tav", d.tav},
            {"TelefoonZakelijk", d.telefoon}, {"Bankrekening", double(rekening)},
            {"Postbankrekening", 0.0}, {"Korting", d.korting}, {"AfwijkendePrijs", d.afwijkendePrijs},
            {"Kredietbeperking", false}, {"BTWBerekenen", land == QLatin1String("NL")},
            {"Factuurdebiteur", d.factuurdebiteur},
            {"TotaalFacturenHuidig", euro(facturen)}, {"TotaalBetaaldHuidig", euro(ontvangen)},
            {"SaldoHuidig", euro(facturen - ontvangen)}, {"Kredietlimiet", 2500.0},
            {"BTWNummer", land == QLatin1String("NL") ? QStringLiteral("NL%1B01").arg(800100200 + d.nummer * 7)
                                                      : QString()},
            {"Betaalkode", d.betaalkode}, {"Groep", d.groep}, {"Specificatie", false},
            {"Geblokkeerd", false}, {"Valutakode", land == QLatin1String("GB") ? 2 : 0},
            {"Betalingstermijn", 0}, {"Prijslijst", d.prijslijst}, {"Land", landNaam(land)},
            {"UitgesteldFactureren", d.uitgesteld}, {"Vervallen", false}, {"Route", d.route},
            {"RouteVolgnummer", ++routeVolgnummer[d.route] * 10}, {"Email", d.email},
            {"IBAN", iban}, {"BIC", bic}, {"BTWKode", land == QLatin1String("NL") ? 1 : 0},
            {"KVKnummer", QStringLiteral("%1").arg(5060000 + d.nummer * 13, 8, 10, QLatin1Char('0'))},
            {"FactuurkortingPercentage", double(d.factuurkorting)},
            {"Factuurcode", QString::fromLatin1(d.email).isEmpty() ? 0 : 1}};
        // One row per debtor, in table order.
        b.voeg("Debiteuren", w);
    }
}

} // namespace

// Starts from the rows of an empty administration for today, fills in the control file row and
// appends the demo rows after them.
std::vector<Rij> demoRijen(const QDate &vandaag)
{
    const int jaar = vandaag.year();
    // The demo rows come after these, so tables that appear in both get their empty-administration
    // rows first.
    std::vector<Rij> rijen = legeRijen(vandaag);
    for (Rij &r : rijen)
        if (r.tabel == QLatin1String("Controlebestand"))
            vulControlebestand(r, jaar);

    // Master data go in before any document, so every number the documents use is already in the
    // rows.
    DemoBouwer b(vandaag);
    stamgegevens(b);

    const int jj = jaar % 100;
    // Invoice numbers put the last two digits of the year before a four-digit sequence: with jj =
    // 7, factuurNr(3) = 70003.
    auto factuurNr = [jj](int n) { return jj * 10000 + n; };
    QHash<int, qint64> gefactureerd, betaald;

    // Order 1001: completed, delivered on printed packing slip 1001, invoiced
    // on 1 and integrated.
    const std::vector<OrderRegel> order1 = {{"KT-3001", 24, 0, 24, 0}, {"KT-3030", 4, 0, 4, 0},
                                            {"SV-2001", 10, 0, 10, 5}};
    // Status 10 with invoice 3 linked; the packing slip that follows has status 1 and no earlier
    // deliveries.
    b.order(1001, 1001, b.datum(40), 10, order1, {factuurNr(3)}, "PO-4471");
    b.pakbon(1001, 1001, 1001, b.datum(38), 1, order1, {0, 0, 0});
    // Order 1002: completed, invoiced and printed, not yet integrated.
    const std::vector<OrderRegel> order2 = {{"SH-4002", 6, 0, 6, 0}, {"SH-4003", 4, 0, 4, 0},
                                            {"SH-4020", 20, 0, 20, 0}};
    // Invoice 5 is linked to this order and takes the same lines.
    b.order(1002, 1016, b.datum(12), 10, order2, {factuurNr(5)});
    b.pakbon(1002, 1002, 1016, b.datum(10), 1, order2, {0, 0, 0});
    // Order 1003: partly delivered, two held back; open packing slip and a
    // concept invoice.
    const std::vector<OrderRegel> order3 = {{"VP-5001", 8, 0, 8, 0}, {"VP-5010", 40, 20, 40, 0},
                                            {"KT-3010", 10, 0, 10, 0}};
    // Status 1 with invoice 6 linked while one line is still in backorder; the packing slip has
    // status 0.
    b.order(1003, 1010, b.datum(5), 1, order3, {factuurNr(6)}, "CB-2210");
    b.pakbon(1003, 1003, 1010, b.datum(3), 0, order3, {0, 0, 0});
    // Order 1004 and 1005: concepts. Order 1006: confirmation printed.
    b.order(1004, 1005, b.datum(2), 0, {{"KG-1001", 4, 0, 0, 0}, {"KG-1002", 6, 0, 0, 0}, {"KG-1020", 12, 0, 0, 0}}, {});
    b.order(1005, 1022, b.datum(1), 0, {{"SH-4010", 48, 0, 0, 0}, {"KT-3011", 12, 0, 0, 0}}, {});
    // The 10% discount on the second line goes through the discount cut in order().
    b.order(1006, 1012, b.datum(1), 1, {{"SV-2010", 8, 0, 0, 0}, {"SV-2002", 4, 0, 0, 10}}, {}, "Bestelling 88");

    // Invoices: 1 and 2 direct and integrated, 3 from order 1001 and
    // integrated; 4 direct and 5 from order 1002 printed; 6 from order 1003
    // and 7 direct (an export customer without VAT) concepts.
    auto boek = [&](int deb, qint64 bedrag, bool voldaan) {
        // Invoiced totals count every integrated invoice, paid or not.
        gefactureerd[deb] += bedrag;
        if (voldaan)
            betaald[deb] += bedrag;
    };
    // What an integrated invoice needs for its receivable row.
    struct Openstaand { int factuur; int deb; QDate datum; qint64 bedrag; bool voldaan; };
    std::vector<Openstaand> geboekt;
    // Only integrated invoices go through here, so only they count in debtor totals and get a
    // receivable row.
    auto integreer = [&](int nr, int deb, QDate datum, qint64 bedrag, bool voldaan) {
        boek(deb, bedrag, voldaan);
        geboekt.push_back({nr, deb, datum, bedrag, voldaan});
    };
    // Paid in full: 326.04, as traced in factuur. Its receivable row has balance 0.
    integreer(factuurNr(1), 1002, b.datum(60),
              b.factuur(factuurNr(1), 1002, b.datum(60), 2, {{"KT-3001", 12, 0}, {"KT-3020", 2, 0}, {"VP-5001", 3, 0}}), true);
    // Freight of 1250 cents falls under VAT code 1 and counts in the invoice discount basis; this
    // debtor has no invoice discount.
    integreer(factuurNr(2), 1024, b.datum(50),
              b.factuur(factuurNr(2), 1024, b.datum(50), 2, {{"SV-2002", 2, 0}, {"SH-4001", 4, 10}}, 1250), false);
    // Same lines and prices as order 1001, so the invoice subtotal equals that order's total of
    // 71025 cents.
    integreer(factuurNr(3), 1001, b.datum(38),
              b.factuur(factuurNr(3), 1001, b.datum(38), 2,
                        {{"KT-3001", 24, 0, 1001, 1, 1001}, {"KT-3030", 4, 0, 1001, 2, 1001},
                         {"SV-2001", 10, 5, 1001, 3, 1001}}),
              false);
    // Not integrated: the amount returned is discarded and counts in no debtor total.
    b.factuur(factuurNr(4), 1007, b.datum(20), 1, {{"KT-3010", 20, 0}, {"KT-3020", 4, 0}, {"SH-4010", 24, 0}});
    b.factuur(factuurNr(5), 1016, b.datum(10), 1,
              {{"SH-4002", 6, 0, 1002, 1, 1002}, {"SH-4003", 4, 0, 1002, 2, 1002}, {"SH-4020", 20, 0, 1002, 3, 1002}});
    // VP-5010 is invoiced for 40, the delivered quantity, while order 1003 also holds 20 in
    // backorder.
    b.factuur(factuurNr(6), 1010, b.datum(3), 0,
              {{"VP-5001", 8, 0, 1003, 1, 1003}, {"VP-5010", 40, 0, 1003, 2, 1003}, {"KT-3010", 10, 0, 1003, 3, 1003}});
    // Export without VAT: 2 × 12900 + 6 × 2495 + 5 × 2940 = 55470. The quantities 6 and 5 do not
    // exceed their breaks, so standard prices apply. With freight 3500 under basis 0, the total is
    // 58970.
    b.factuur(factuurNr(7), 1029, b.datum(1), 0, {{"KG-1010", 2, 0}, {"KG-1001", 6, 0}, {"SV-2001", 5, 0}}, 3500);

    // The integrated invoices as the bookkeeping holds them.
    for (const Openstaand &o : geboekt)
        b.voeg("DebiteurenFacturen",
               {{"Debiteurennummer", o.deb}, {"Factuur", o.factuur}, {"Factuurdatum", o.datum},
                {"Betalingsdatum", o.datum.addDays(30)}, {"Bedrag", euro(o.bedrag)},
                {"Betaald", euro(o.voldaan ? o.bedrag : 0)}, {"Saldo", euro(o.voldaan ? 0 : o.bedrag)},
                {"Periode", o.datum.month()}, {"Omschrijving", QStringLiteral("Factuur %1").arg(o.factuur)},
                {"Documentnummer", o.factuur}});

    // Called here because the debtor rows need the totals gathered by integreer above.
    debiteuren(b, gefactureerd, betaald);

    // The last numbers used are recorded: invoice factuurNr(7), order 1006 and packing slip 1003,
    // the highest the demo makes. NIBAN is computed the same way as the company IBAN in the
    // control file.
    b.voeg("FactuurControlebestand",
           {{"Begindatum", QDate(jaar, 1, 1)}, {"Einddatum", QDate(jaar, 12, 31)},
            {"Factuurnummer", factuurNr(7)}, {"MinimumFactuurbedrag", 0.0},
            {"Betalingstermijn0", 30}, {"Betalingstermijn1", 14}, {"Betalingstermijn2", 8},
            {"Betalingstermijn3", 0}, {"Betalingstermijn4", 0}, {"Betalingstermijn5", 0},
            {"DagboekFacturering", 60}, {"Ordernummer", 1006}, {"Orderkosten", 7.5},
            {"OrderkostenBTWKode", 1}, {"Vrachtkosten", 12.5}, {"VrachtkostenBTWKode", 1},
            {"ArtikelenInclusiefBTW", false}, {"AantalPakbonnen", 1}, {"AantalOrderbevestigingen", 1},
            {"AantalFacturen", 1}, {"FactuurTekst1", "Betaling binnen 30 dagen na factuurdatum."},
            {"FactuurTekst2", "Onze algemene voorwaarden zijn van toepassing."},
            {"GrootboekOrderkosten", 8400}, {"GrootboekVrachtkosten", 8410},
            {"Korting01", 2.0}, {"Korting02", 3.0}, {"Korting03", 5.0}, {"Korting04", 7.5},
            {"Korting05", 10.0}, {"Pakbonnummer", 1003}, {"OrderNaarFactuur", true},
            {"BackorderToegestaan", true}, {"FactuurdatumBijwerken", true},
            {"NRekening", double(Bankgegevens::elfproefNummer(0))}, {"GRekening", 0.0},
            {"GPercentage", 0.0}, {"TekstDebetfactuur", "FACTUUR"},
            {"TekstCreditfactuur", "CREDITFACTUUR"}, {"Maatberekening", false},
            {"BetaalkodeTekst0", "Gaarne betaling binnen de termijn op onze rekening."},
            {"BetaalkodeTekst5", "Het bedrag wordt automatisch van uw rekening afgeschreven."},
            {"BTWHandmatigToegestaan", false}, {"FactuurkortingBTWKode", 1},
            {"GrootboekFactuurkorting", 8900}, {"OrderkostenFactuurkorting", true},
            {"VrachtkostenFactuurkorting", true},
            {"NIBAN", Bankgegevens::maakIban("NL", QStringLiteral("RABO%1").arg(Bankgegevens::elfproefNummer(0), 10, 10, QLatin1Char('0')))},
            {"NBIC", "RABONL2U"}});

    // The builder's rows keep their call order after the empty-administration rows.
    rijen.insert(rijen.end(), b.rijen.begin(), b.rijen.end());
    return rijen;
}

} // namespace AdministratieMaker

} // namespace orv
