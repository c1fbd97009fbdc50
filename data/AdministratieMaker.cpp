/*
 * Creates and fills administration database files, and updates the business data in an existing
 * one. Each make function checks its input, then gives maakBestand a filler that builds the schema
 * with maakTabellen and writes rows with schrijfRijen, each in its own transaction. A row (Rij) is
 * a table name with a list of column and value pairs, put together by legeRijen, nieuweRijen and
 * thuisvaluta. Business data goes through controleerBedrijfsgegevens before nieuweRijen or
 * zetBedrijfsgegevens uses it. The make and update functions report failures as MaakFout with a
 * Dutch message, and a file that maakBestand made is removed again when filling it fails.
 */
#include "data/AdministratieMaker.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QObject>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "data/FactuurControlebestand.h"
#include "data/Openingscontrole.h"
#include "data/StandFacRegels.h"
#include "data/Wachtwoord.h"
#include "platform/core/DateTime.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "routines/BankRoutines.h"
#include "routines/TekstRoutines.h"

namespace orv::AdministratieMaker {

namespace {

// Picks the field setter from the variant's type: Int and LongLong both go to the 64-bit integer
// setter, and any other type, strings included, is written as text through toString.
void zetWaarde(db::Field &veld, const QVariant &waarde)
{
    switch (waarde.typeId()) {
    case QMetaType::QDate:
        veld.setAsDateTime(DateTime::fromDate(waarde.toDate()));
        break;
    case QMetaType::QDateTime:
        veld.setAsDateTime(DateTime::fromDateTime(waarde.toDateTime()));
        break;
    case QMetaType::Bool:
        veld.setAsBoolean(waarde.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        veld.setAsInteger(waarde.toLongLong());
        break;
    case QMetaType::Double:
        veld.setAsFloat(waarde.toDouble());
        break;
    default:
        veld.setAsString(waarde.toString());
        break;
    }
}

// Closes a connection whose run failed: what the transaction wrote is
// rolled back. Closing cannot fail in a way that would tell more.
void sluitNaFout(db::Database &database) noexcept
{
    // Every exception from close is swallowed, so the caller sees the failure that led here.
    try {
        database.close();
    } catch (...) {
    }
}

// An error of the dataset layer as a message tells it: for the conditions
// a user can meet the Dutch text alone, without the engine's own.
QString engineReden(const db::Error &fout)
{
    // The dynamic_cast decides: a DatabaseError gives its reason(), any other dataset error its
    // message().
    const auto *database = dynamic_cast<const db::DatabaseError *>(&fout);
    return database ? database->reason() : fout.message();
}

// Creates a new file at `pad` and fills it with `vul`. The file is created
// exclusively: an existing file, also one that another run made a moment
// ago, is refused and left alone. When filling fails, the file this run made
// is removed again.
template <class Vul>
void maakBestand(const QString &pad, db::Database::FileAccess toegang, Vul vul)
{
    // A blank or whitespace-only path is refused before any file check.
    if (pad.trimmed().isEmpty())
        throw MaakFout(QObject::tr("Geen bestandsnaam opgegeven"));
    // Built once, because both the early check and the engine's Exists error throw this same
    // message.
    const MaakFout bestaat(QObject::tr("%1 bestaat al en wordt niet overschreven").arg(pad));
    // This check alone can race with another run; the exclusive create below catches what slips
    // past it.
    if (QFileInfo::exists(pad))
        throw bestaat;
    const auto mislukt = [&pad](const QString &melding) {
        return MaakFout(QObject::tr("%1 kon niet gemaakt worden: %2").arg(pad, melding));
    };
    db::Database database;
    try {
        // When create throws, this run made no file, so there is nothing to remove.
        database.create(pad, toegang);
    } catch (const db::DatabaseError &fout) {
        if (fout.kind() == db::DatabaseError::Kind::Exists)
            throw bestaat;
        throw mislukt(engineReden(fout));
    }
    // Closes before removing, so the engine no longer holds the file; close errors are ignored so
    // the removal still happens.
    const auto opruimen = [&] {
        try {
            database.close();
        } catch (...) {
        }
        QFile::remove(pad);
    };
    try {
        // close is inside the try too, so a failure while closing also removes the file.
        vul(database);
        database.close();
    } catch (const db::Error &fout) {
        opruimen();
        throw mislukt(engineReden(fout));
    } catch (const MaakFout &) {
        opruimen();
        throw;
    } catch (const std::exception &fout) {
        opruimen();
        throw mislukt(QString::fromLocal8Bit(fout.what()));
    }
}

// The month must lie between 1 and 12; the period begins on day 1 of it.
QDate periodeBegin(int jaar, int maand)
{
    return QDate(jaar, maand, 1);
}

} // namespace

// Runs every statement from schema::ddl in one transaction, so a failing statement leaves none of
// the tables; any failure rolls back and rethrows, and forgetSchema runs only after a commit.
void maakTabellen(db::Database &database, const std::vector<schema::Tabel> &tabellen)
{
    database.startTransaction();
    try {
        for (const QString &opdracht : schema::ddl(tabellen))
            database.execute(opdracht);
        database.commit();
    } catch (...) {
        database.rollback();
        throw;
    }
    database.forgetSchema();
}

// Writes all rows in the given order in one transaction, with one cursor per table; any failure
// rolls every row back.
void schrijfRijen(db::Database &database, const std::vector<Rij> &rijen)
{
    // Parent of every cursor made below, so all of them are deleted when the function returns or
    // throws.
    QObject eigenaar;
    QHash<QString, db::Table *> cursors;
    database.startTransaction();
    try {
        for (const Rij &rij : rijen) {
            // A reference into the hash: the first row of a table creates and opens its cursor,
            // and later rows reuse it. For example, rows for Systeem, Controlebestand and Systeem
            // open two cursors.
            db::Table *&cursor = cursors[rij.tabel];
            if (!cursor) {
                cursor = new db::Table(&database, rij.tabel, {}, &eigenaar);
                cursor->open();
            }
            cursor->append();
            // Null values are skipped, so those columns keep the value a new record starts with;
            // the null that bedrijfswaarde gives for an empty text ends up here.
            for (const auto &[naam, waarde] : rij.waarden)
                if (!waarde.isNull())
                    zetWaarde(cursor->fieldByName(naam), waarde);
            cursor->post();
        }
        // Cursors are closed before the commit.
        for (db::Table *cursor : std::as_const(cursors))
            cursor->close();
        database.commit();
    } catch (...) {
        // Only a cursor still editing is cancelled: the row whose setting or post failed.
        for (db::Table *cursor : std::as_const(cursors))
            if (cursor->isEditing())
                cursor->cancel();
        database.rollback();
        throw;
    }
}

// Returns exactly two rows: Systeem with the database version, and one Controlebestand row with
// twelve calendar-month periods and default VAT and mail settings.
std::vector<Rij> legeRijen(const QDate &vandaag)
{
    // Only the year of vandaag counts; the periods are always that year's calendar months.
    const int jaar = vandaag.year();
    Rij systeem{QStringLiteral("Systeem"), {{"VersienummerDatabase", schema::VersieDatabase}}};

    Rij controle{QStringLiteral("Controlebestand"), {}};
    for (int maand = 1; maand <= 12; ++maand) {
        // Two digits with a leading zero: month 3 gives the suffix 03, so the columns are
        // Begindatum03 and Einddatum03.
        const QString nn = QStringLiteral("%1").arg(maand, 2, 10, QLatin1Char('0'));
        const QDate begin = periodeBegin(jaar, maand);
        controle.waarden.append({QStringLiteral("Begindatum") + nn, begin});
        // The last day is the first day of the next month minus one day, so month 2 ends on day 28
        // or 29, and month 12 ends on day 31 by way of the next year's first month.
        controle.waarden.append({QStringLiteral("Einddatum") + nn, begin.addMonths(1).addDays(-1)});
    }
    // Periodenummer 1 and Maximumperiode 12 fit the twelve periods written above.
    controle.waarden.append({"Periodenummer", 1});
    controle.waarden.append({"Maximumperiode", 12});
    // PercentageBTW01 and PercentageBTW02 go with BTWKodeHoog 1 and BTWKodeLaag 2 below.
    controle.waarden.append({"PercentageBTW01", 21.0});
    controle.waarden.append({"PercentageBTW02", 9.0});
    controle.waarden.append({"BTWKodeHoog", 1});
    controle.waarden.append({"BTWKodeLaag", 2});
    controle.waarden.append({"SMTPPort", 25});
    controle.waarden.append({"EmailMaximumAantal", 250});
    return {systeem, controle};
}

// The home currency row: code 0, rate 1.0, rounding position 2. nieuweRijen adds it; legeRijen
// does not.
Rij thuisvaluta()
{
    return {QStringLiteral("FactuurValutakode"),
            {{"Valutakode", 0}, {"Omschrijving", "Euro"}, {"OmschrijvingVerkort", "EUR"}, {"Koers", 1.0},
             {"GrootboekOptelwaarde", 0}, {"Afrondingspositie", 2}}};
}

namespace {

// The ledger accounts of a new administration: plain Dutch numbers, to be
// changed on the ledger accounts tab.
constexpr int RekeningDebiteuren = 1300;
constexpr int RekeningBTW = 1500;   // VAT code n on 1500 + 10 * (n - 1)
constexpr int RekeningOmzet = 8000;
constexpr int RekeningVrachtkosten = 8100;
constexpr int RekeningOrderkosten = 8110;
constexpr int RekeningFactuurkorting = 8200;
constexpr int RekeningVerschillen = 9990;
// Number of the sales journal row; DagboekFacturering of the invoicing control row is set to it.
constexpr int DagboekVerkoop = 60;
// Omzetgroep of the single revenue group and of the free-text article.
constexpr int OmzetgroepAlgemeen = 1;
constexpr int BTWKodeHoog = 1;   // PercentageBTW01, 21 %

// A field of the business's own data: its column in Controlebestand, how a
// message names it, its column in FactuurControlebestand when the invoice
// prints it from there, and whether it holds a percentage (a number) rather
// than a text.
struct Bedrijfsveld {
    const char *veld;
    const char *omschrijving;
    // Null when only Controlebestand keeps the value; in the table below only IBAN and BIC have
    // one.
    const char *factuurVeld;
    bool percentage = false;
};

// bedrijfsvelden() lists the fields in this order. An entry with no fourth value is a text.
constexpr Bedrijfsveld Bedrijfsvelden[] = {
    {"Licentienaam", "De naam", nullptr},
    {"Licentieadres", "Het adres", nullptr},
    {"Licentiepostcode", "De postcode", nullptr},
    {"Licentieplaats", "De plaats", nullptr},
    {"BTWNummer", "Het BTW-nummer", nullptr},
    {"KVKnummer", "Het KvK-nummer", nullptr},
    {"IBAN", "De IBAN", "NIBAN"},
    {"BIC", "De BIC", "NBIC"},
    {"PercentageBTW01", "Het BTW-percentage van kode 1", nullptr, true},
    {"PercentageBTW02", "Het BTW-percentage van kode 2", nullptr, true},
    {"PercentageBTW03", "Het BTW-percentage van kode 3", nullptr, true},
    {"PercentageBTW04", "Het BTW-percentage van kode 4", nullptr, true},
    {"PercentageBTW05", "Het BTW-percentage van kode 5", nullptr, true},
};

// A linear, case-sensitive look-up. An unknown name gives nullptr, which
// controleerBedrijfsgegevens refuses and bedrijfsveldOmschrijving replaces with the name itself.
const Bedrijfsveld *bedrijfsveld(const QString &veld)
{
    for (const Bedrijfsveld &b : Bedrijfsvelden)
        if (veld == QLatin1String(b.veld))
            return &b;
    return nullptr;
}

// The value as the column takes it: a percentage as a number; an empty
// text leaves the column empty.
QVariant bedrijfswaarde(const QString &veld, const QString &waarde)
{
    if (const Bedrijfsveld *b = bedrijfsveld(veld); b && b->percentage)
        return waarde.toDouble();
    // schrijfRijen skips the null QVariant, while the UPDATE of zetBedrijfsgegevens binds it as
    // the new value.
    return waarde.isEmpty() ? QVariant() : QVariant(waarde);
}

// Every new account starts plain: no condensing, no automatic VAT, code 0 in each code column and
// an opening balance of zero. soort is the letter the callers pass, B or W.
Rij grootboekrekening(int nummer, const QString &naam, const char *soort)
{
    return {QStringLiteral("Grootboekrekeningen"),
            {{"Nummer", nummer}, {"Naam", naam}, {"RekeningSoort", soort}, {"Verdichten", false},
             {"BTWAutomatisch", false}, {"BTWKode", 0}, {"Kostensoort", 0}, {"Resultaatgroep", 0},
             {"Vervallen", false}, {"Beginbalans", 0.0}}};
}

// How a message names a character a text field does not take: the common
// control characters by name, the rest by their code.
QString verbodenTeken(const VerbodenTekenPlek &plek)
{
    // The code point as at least four upper-case hex digits: a character 0xab becomes U+00AB.
    const QString code = QStringLiteral("U+%1").arg(quint32(plek.teken), 4, 16, QLatin1Char('0')).toUpper();
    switch (plek.soort) {
    case VerbodenTeken::Besturing:
        // Only newline, carriage return, tab and escape get a name; any other control character
        // shows its decimal code, so 7 gives "(code 7)".
        switch (plek.teken) {
        case u'\n':
        case u'\r':
            return QObject::tr("een besturingsteken (een regelovergang)");
        case u'\t':
            return QObject::tr("een besturingsteken (een tab)");
        case 0x1b:
            return QObject::tr("een besturingsteken (een escape)");
        default:
            return QObject::tr("een besturingsteken (code %1)").arg(quint32(plek.teken));
        }
    case VerbodenTeken::Regelscheiding:
        return QObject::tr("een regelscheidingsteken (%1)").arg(code);
    case VerbodenTeken::Alineascheiding:
        return QObject::tr("een alineascheidingsteken (%1)").arg(code);
    case VerbodenTeken::Richting:
        return QObject::tr("een onzichtbaar teken voor de schrijfrichting (%1)").arg(code);
    case VerbodenTeken::Opmaak:
        return QObject::tr("een onzichtbaar opmaakteken (%1)").arg(code);
    case VerbodenTeken::Geen:
        break;
    }
    // Reached only for Geen, and controleerTekens calls this only for another kind.
    return code;
}

// Refuses a text that holds a character a text field does not take, naming
// the value (`omschrijving`) and its field.
void controleerTekens(const QString &tekst, const QString &omschrijving, const QString &veld)
{
    // Only the first offending character is reported, at the position EersteVerbodenTeken gives.
    const VerbodenTekenPlek plek = EersteVerbodenTeken(tekst);
    if (plek.soort != VerbodenTeken::Geen)
        throw MaakFout(QObject::tr("%1 bevat %2 op positie %3; het veld %4 mag alleen gewone tekens bevatten")
                           .arg(omschrijving, verbodenTeken(plek))
                           .arg(plek.positie)
                           .arg(veld));
}

// A percentage as people write it ("21", "5,5", "5.5", "9 %"), stored as
// the column holds it, with a point; refused with its reason when it is no
// number, has more than two decimals or lies outside 0 to 100.
QString percentage(const QString &gegeven, const QString &omschrijving)
{
    // Traced: " 5,5 %" is trimmed and loses its sign to become "5,5", the comma becomes "5.5", the
    // decimals "5" pass, and the stored text is "5.50".
    QString tekst = gegeven.trimmed();
    if (tekst.endsWith(u'%'))
        tekst = tekst.chopped(1).trimmed();
    tekst.replace(u',', u'.');
    // The only shape accepted is an optional minus, digits, then optionally a point and digits.
    // "1e2", ".5" and "5 . 5" are refused.
    static const QRegularExpression getal(QStringLiteral("^-?[0-9]+(?:\\.([0-9]+))?$"));
    const QRegularExpressionMatch m = getal.match(tekst);
    if (!m.hasMatch())
        throw MaakFout(QObject::tr("%1 is geen getal: \"%2\"; schrijf het als 21 of 5,5").arg(omschrijving, gegeven));
    // Group 1 is the decimal part and its length counts, not its value, so "5.500" is refused
    // although it equals 5.5.
    if (m.capturedLength(1) > 2)
        throw MaakFout(QObject::tr("%1 heeft meer dan twee decimalen: %2").arg(omschrijving, gegeven));
    // A minus passes the pattern, so "-0" would give -0.0 and print as "-0.00"; adding 0.0 turns
    // it into 0.
    const double waarde = tekst.toDouble() + 0.0;   // "-0" is 0
    // Any other negative, such as "-1", and anything above 100, such as "100.01", is refused here.
    if (waarde < 0 || waarde > 100)
        throw MaakFout(QObject::tr("%1 moet tussen 0 en 100 liggen: %2").arg(omschrijving, gegeven));
    // Always two decimals with a point: "21" becomes "21.00".
    return QString::number(waarde, 'f', 2);
}

// Why an IBAN (without blanks, upper case) is refused.
QString ibanReden(IbanFout fout, const QString &iban)
{
    // Called only after IbanControle found a fault. The length message puts the expected length
    // for the first two characters, from IbanLengte, next to the size of the cleaned value.
    switch (fout) {
    case IbanFout::OnbekendLand:
        return QObject::tr("%1 is geen bekende landcode").arg(iban.left(2));
    case IbanFout::Lengte:
        return QObject::tr("een IBAN uit %1 heeft %2 tekens, deze heeft er %3")
            .arg(iban.left(2))
            .arg(IbanLengte(QStringView(iban).left(2)))
            .arg(iban.size());
    case IbanFout::Teken:
        return QObject::tr("een IBAN bestaat alleen uit letters en cijfers");
    case IbanFout::Controlegetal:
        return QObject::tr("de controlecijfers kloppen niet");
    case IbanFout::Geen:
        break;
    }
    return {};
}

// Why a BIC (in upper case) is refused.
QString bicReden(BicFout fout, const QString &bic)
{
    switch (fout) {
    case BicFout::Lengte:
        // bic is the upper-cased value, the same one BicControle checked.
        return QObject::tr("een BIC heeft 8 of 11 tekens, deze heeft er %1").arg(bic.size());
    case BicFout::Bank:
        return QObject::tr("de bankcode (de tekens 1 tot en met 4, hier %1) bestaat uit vier letters").arg(bic.left(4));
    case BicFout::Land:
        // Positions in the messages count from 1 and the mid offsets from 0, so characters 5 and 6
        // are mid(4, 2).
        return QObject::tr("de landcode (de tekens 5 en 6, hier %1) bestaat uit twee letters").arg(bic.mid(4, 2));
    case BicFout::OnbekendLand:
        return QObject::tr("%1 (de tekens 5 en 6) is geen bekende landcode").arg(bic.mid(4, 2));
    case BicFout::Plaats:
        return QObject::tr("de plaatscode (de tekens 7 en 8, hier %1) bestaat uit letters of cijfers").arg(bic.mid(6, 2));
    case BicFout::Filiaal:
        return QObject::tr("de filiaalcode (de tekens 9 tot en met 11, hier %1) bestaat uit letters of cijfers")
            .arg(bic.mid(8));
    case BicFout::Geen:
        break;
    }
    return {};
}

} // namespace

// Parses the trimmed code as an integer: "1a" fails the parse, 0 or 6 is out of range, and 3 maps
// to PercentageBTW03.
QString btwPercentageVeld(const QString &kode)
{
    bool getal = false;
    const int k = kode.trimmed().toInt(&getal);
    if (!getal)
        throw MaakFout(QObject::tr("\"%1\" is geen BTW-kode; de BTW-kodes lopen van 1 tot en met 5").arg(kode));
    if (k < 1 || k > 5)
        throw MaakFout(QObject::tr("BTW-kode %1 bestaat niet; de BTW-kodes lopen van 1 tot en met 5").arg(k));
    return QStringLiteral("PercentageBTW%1").arg(k, 2, 10, QLatin1Char('0'));
}

// Built once, on the first call, from the table in its order.
const QStringList &bedrijfsvelden()
{
    static const QStringList velden = [] {
        QStringList v;
        for (const Bedrijfsveld &b : Bedrijfsvelden)
            v << QLatin1String(b.veld);
        return v;
    }();
    return velden;
}

QString bedrijfsveldOmschrijving(const QString &veld)
{
    const Bedrijfsveld *b = bedrijfsveld(veld);
    // An unknown name is returned as it is, so a message still names something.
    return b ? QString::fromUtf8(b->omschrijving) : veld;
}

// Returns the values in the given order, each in the form it will be stored in, and throws at the
// first field that fails, so no partial result comes back.
Bedrijfsgegevens controleerBedrijfsgegevens(const Bedrijfsgegevens &bedrijf)
{
    // Both tables, and every column looked up below, are used without a null check: a text entry
    // added to Bedrijfsvelden needs a column in Controlebestand, and its factuurVeld needs one in
    // FactuurControlebestand.
    const schema::Tabel *ctr = schema::tabel(QStringLiteral("Controlebestand"));
    const schema::Tabel *fctr = schema::tabel(QStringLiteral("FactuurControlebestand"));
    Bedrijfsgegevens opgeslagen;
    for (const auto &[veld, gegeven] : bedrijf) {
        const Bedrijfsveld *b = bedrijfsveld(veld);
        if (!b)
            throw MaakFout(QObject::tr("%1 is geen veld met gegevens van het bedrijf").arg(veld));
        const QString omschrijving = QString::fromUtf8(b->omschrijving);
        // Every invoice prints these values: a line break, tab, escape or
        // other control character would break the sender block, and an
        // invisible character would print what nobody sees or turn it round.
        controleerTekens(gegeven, omschrijving, veld);
        // Percentages leave here in their normalised form and skip the width and bank checks; the
        // character check above has already run on the text as given.
        if (b->percentage) {
            opgeslagen.append({veld, percentage(gegeven, omschrijving)});
            continue;
        }
        QString waarde = gegeven;
        // Bank numbers as people write them: in groups, in lower case.
        if (veld == QLatin1String("IBAN")) {
            // For example, "nl12 abcd 3456" becomes "NL12ABCD3456".
            waarde.removeIf([](QChar c) { return c.isSpace(); });
            waarde = waarde.toUpper();
        } else if (veld == QLatin1String("BIC")) {
            waarde = waarde.toUpper();
        }
        // When the invoice also stores the value, the narrower column sets the limit; widths of 34
        // and 30, for example, allow 30.
        int breedte = ctr->veld(veld)->breedte;
        if (b->factuurVeld)
            breedte = std::min(breedte, fctr->veld(QLatin1String(b->factuurVeld))->breedte);
        // The length is measured after normalising, so the blanks of a grouped IBAN do not count.
        if (waarde.size() > breedte)
            throw MaakFout(QObject::tr("%1 is te lang voor het veld %2: %3 tekens, het veld houdt er ten hoogste %4")
                               .arg(omschrijving, veld)
                               .arg(waarde.size())
                               .arg(breedte));
        // The bank checks run after the width check. The message shows the number as given, with
        // the reason taken from the normalised value.
        if (veld == QLatin1String("IBAN")) {
            if (const IbanFout fout = IbanControle(waarde); fout != IbanFout::Geen)
                throw MaakFout(QObject::tr("IBAN %1 is ongeldig: %2").arg(gegeven, ibanReden(fout, waarde)));
        }
        if (veld == QLatin1String("BIC")) {
            if (const BicFout fout = BicControle(waarde); fout != BicFout::Geen)
                throw MaakFout(QObject::tr("BIC %1 is ongeldig: %2").arg(gegeven, bicReden(fout, waarde)));
        }
        opgeslagen.append({veld, waarde});
    }
    return opgeslagen;
}

// Starts from legeRijen and adds to its Controlebestand row the business data and the debtor,
// differences and VAT accounts. It then appends the home currency, the ledger accounts, the
// journal, the revenue group, the free-text article and the invoicing control row. bedrijf is
// expected as controleerBedrijfsgegevens returns it.
std::vector<Rij> nieuweRijen(const QDate &vandaag, const Bedrijfsgegevens &bedrijf)
{
    std::vector<Rij> rijen = legeRijen(vandaag);
    for (Rij &r : rijen) {
        if (r.tabel != QLatin1String("Controlebestand"))
            continue;
        for (const auto &[veld, waarde] : bedrijf)
            r.waarden.append({veld, bedrijfswaarde(veld, waarde)});
        r.waarden.append({"GrootboekDebiteur", RekeningDebiteuren});
        r.waarden.append({"GrootboekVerschillen", RekeningVerschillen});
        // Codes 1 to 5 give GrootboekBTW01 = 1500 up to GrootboekBTW05 = 1540, the same numbers as
        // the accounts created below.
        for (int kode = 1; kode <= 5; ++kode)
            r.waarden.append({QStringLiteral("GrootboekBTW%1").arg(kode, 2, 10, QLatin1Char('0')),
                              RekeningBTW + 10 * (kode - 1)});
    }
    rijen.push_back(thuisvaluta());

    rijen.push_back(grootboekrekening(RekeningDebiteuren, QStringLiteral("Debiteuren"), "B"));
    // Indexed by kode − 1: code 1 is named hoog and code 2 laag, matching PercentageBTW01 (21) and
    // PercentageBTW02 (9) in legeRijen.
    const QString btwNamen[] = {QStringLiteral("hoog"), QStringLiteral("laag"), QStringLiteral("kode 3"),
                                QStringLiteral("kode 4"), QStringLiteral("kode 5")};
    for (int kode = 1; kode <= 5; ++kode)
        rijen.push_back(grootboekrekening(RekeningBTW + 10 * (kode - 1),
                                          QStringLiteral("Af te dragen BTW ") + btwNamen[kode - 1], "B"));
    rijen.push_back(grootboekrekening(RekeningOmzet, QStringLiteral("Omzet"), "W"));
    rijen.push_back(grootboekrekening(RekeningVrachtkosten, QStringLiteral("Vrachtkosten"), "W"));
    rijen.push_back(grootboekrekening(RekeningOrderkosten, QStringLiteral("Orderkosten"), "W"));
    rijen.push_back(grootboekrekening(RekeningFactuurkorting, QStringLiteral("Factuurkorting"), "W"));
    rijen.push_back(grootboekrekening(RekeningVerschillen, QStringLiteral("Betalingsverschillen"), "W"));

    rijen.push_back({QStringLiteral("Dagboeken"),
                     {{"Nummer", DagboekVerkoop}, {"Naam", "Verkoopboek"}, {"GrootboekTegen", RekeningDebiteuren},
                      {"Soort", 3}, {"InGebruik", true}, {"VreemdeValuta", false}}});
    // Every kind of turnover (Omzetsoort of a debtor group) on the one revenue account.
    rijen.push_back({QStringLiteral("FactuurOmzetgroepen"),
                     {{"Omzetgroep", OmzetgroepAlgemeen}, {"Naam", "Algemeen"}, {"GrootboekOmzet1", RekeningOmzet},
                      {"GrootboekOmzet2", RekeningOmzet}, {"GrootboekOmzet3", RekeningOmzet},
                      {"GrootboekOmzet4", RekeningOmzet}}});
    // The free-text article that order and invoice entry need.
    rijen.push_back({QStringLiteral("FactuurArtikelen"),
                     {{"Artikelnummer", "Tekst"}, {"Naam", "Vrije tekst"}, {"BTWKode", 0},
                      {"Omzetgroep", OmzetgroepAlgemeen}, {"Variabel", "T"}, {"Prijs0", 0.0}, {"Korting", false},
                      {"Statistiek", false}, {"Routelijst", false}, {"Maatberekening", false},
                      {"Factuurkorting", false}}});

    // The invoicing control record as opening an administration makes it,
    // pointing at the journal and the accounts above.
    Rij factuurControle{QStringLiteral("FactuurControlebestand"), {}};
    // The defaults come from the shared control-record rules for the year. A QVariantHash has no
    // fixed order, so neither has the column order of this row.
    const QVariantHash standaard = regels::standaardControlebestand(vandaag.year());
    for (auto it = standaard.cbegin(); it != standaard.cend(); ++it)
        factuurControle.waarden.append({it.key(), it.value()});
    // Overrides by name only the defaults that are in the hash; this loop adds no name that the
    // hash lacks.
    for (auto &[veld, waarde] : factuurControle.waarden) {
        if (veld == QLatin1String("DagboekFacturering"))
            waarde = DagboekVerkoop;
        else if (veld == QLatin1String("GrootboekVrachtkosten"))
            waarde = RekeningVrachtkosten;
        else if (veld == QLatin1String("GrootboekOrderkosten"))
            waarde = RekeningOrderkosten;
        else if (veld == QLatin1String("VrachtkostenBTWKode") || veld == QLatin1String("OrderkostenBTWKode"))
            waarde = BTWKodeHoog;   // a Dutch business charges VAT on its costs
    }
    // Appended after the defaults, so schrijfRijen writes these after them.
    factuurControle.waarden.append({"FactuurkortingBTWKode", BTWKodeHoog});
    factuurControle.waarden.append({"GrootboekFactuurkorting", RekeningFactuurkorting});
    // Only IBAN and BIC have an invoice column, NIBAN and NBIC, and they get the same value there.
    for (const auto &[veld, waarde] : bedrijf)
        if (const Bedrijfsveld *b = bedrijfsveld(veld); b && b->factuurVeld)
            factuurControle.waarden.append({QLatin1String(b->factuurVeld), bedrijfswaarde(veld, waarde)});
    factuurControle.waarden.append({"OrderNaarFactuur", true});
    rijen.push_back(factuurControle);
    return rijen;
}

// Two separate transactions, tables first and then rows; called through maakBestand, a failure in
// either removes the file.
void vulLeeg(db::Database &database, const QDate &vandaag)
{
    maakTabellen(database, schema::administratieTabellen());
    schrijfRijen(database, legeRijen(vandaag));
}

// The same as vulLeeg, with the demo rows.
void vulDemo(db::Database &database, const QDate &vandaag)
{
    maakTabellen(database, schema::administratieTabellen());
    schrijfRijen(database, demoRijen(vandaag));
}

void maakLeeg(const QString &pad, const QDate &vandaag)
{
    // Shared access, unlike the owner-only users file of maakGebruikers.
    maakBestand(pad, db::Database::FileAccess::Shared, [&](db::Database &database) { vulLeeg(database, vandaag); });
}

void maakNieuw(const QString &pad, const QDate &vandaag, const Bedrijfsgegevens &gegeven)
{
    // Checked before maakBestand, so invalid data never creates a file.
    const Bedrijfsgegevens bedrijf = controleerBedrijfsgegevens(gegeven);
    maakBestand(pad, db::Database::FileAccess::Shared, [&](db::Database &database) {
        maakTabellen(database, schema::administratieTabellen());
        schrijfRijen(database, nieuweRijen(vandaag, bedrijf));
    });
}

// Checks the data, then the path with stat and access so that the system's own reason reaches the
// message. It opens the file as the program does and verifies its tables and columns. Only then
// does it update the first record of both control tables in one transaction.
void zetBedrijfsgegevens(const QString &pad, const Bedrijfsgegevens &gegeven)
{
    const Bedrijfsgegevens bedrijf = controleerBedrijfsgegevens(gegeven);
    if (pad.trimmed().isEmpty())
        throw MaakFout(QObject::tr("Geen bestandsnaam opgegeven"));
    struct stat status {};
    // stat rather than QFileInfo, so errno can tell a missing file (ENOENT) from other reasons
    // such as missing permission.
    if (::stat(QFile::encodeName(pad).constData(), &status) != 0) {
        // errno is saved at once, before later calls can overwrite it.
        const int fout = errno;
        if (fout == ENOENT)
            throw MaakFout(QObject::tr("%1 bestaat niet").arg(pad));
        throw MaakFout(QObject::tr("%1 kan niet geopend worden: %2").arg(pad, db::DatabaseError::fromSystem(fout).reason()));
    }
    const QFileInfo info(pad);
    // A folder or anything else that is not a plain file is refused.
    if (!info.isFile())
        throw MaakFout(QObject::tr("%1 is geen administratie: het is geen bestand").arg(pad));
    // The file and its folder (where the engine keeps its side files) must
    // be writable; the system says why not.
    for (const QString &schrijfbaar : {pad, info.absolutePath()})
        if (::access(QFile::encodeName(schrijfbaar).constData(), W_OK) != 0) {
            // Saved before the message is built, since building it may change errno.
            const int fout = errno;
            throw MaakFout(QObject::tr("%1 kan niet bijgewerkt worden: %2")
                               .arg(pad, db::DatabaseError::fromSystem(fout).reason()));
        }

    db::Database database;
    // As the program opens it: no statement runs past the time limit, no
    // lock is waited for longer, and a crafted schema is refused unread.
    database.setDeadline(QDeadlineTimer(openingscontrole::Tijdslimiet));
    // A non-empty bezwaar is the schema check's reason for refusing; an empty one lets the update
    // go on.
    QString bezwaar;
    try {
        database.open(pad);
        bezwaar = openingscontrole::schemaBezwaar(database);
    } catch (const db::DatabaseError &fout) {
        // A file the engine does not recognise gets the "geen administratie" wording; other open
        // errors get the general one.
        if (fout.kind() == db::DatabaseError::Kind::NotADatabase)
            throw MaakFout(QObject::tr("%1 is geen administratie: %2").arg(pad, fout.reason()));
        throw MaakFout(QObject::tr("%1 kan niet geopend worden: %2").arg(pad, engineReden(fout)));
    }
    if (!bezwaar.isEmpty())
        throw MaakFout(QObject::tr("%1 kan niet geopend worden: %2").arg(pad, bezwaar));

    // Only the columns named change; the record is the one the program
    // reads, the first.
    const auto zet = [&database](const QString &tabel, const QList<QPair<QString, QVariant>> &waarden) {
        // A table with no columns to change gets no statement at all.
        if (waarden.isEmpty())
            return;
        QStringList toewijzingen;
        QVariantHash parameters;
        for (const auto &[kolom, waarde] : waarden) {
            // The column name is quoted for the SQL text and also used as the parameter name: IBAN
            // gives quoteNaam(IBAN) = :IBAN, bound to its value.
            toewijzingen << QStringLiteral("%1 = :%2").arg(schema::quoteNaam(kolom), kolom);
            parameters.insert(kolom, waarde);
        }
        const QString t = schema::quoteNaam(tabel);
        // Only the row with the lowest rowid changes, and %1 fills both table places. With an
        // empty table min(rowid) is NULL and nothing would change, which is why the count check
        // below refuses an empty Controlebestand.
        database.execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT min(rowid) FROM %1)")
                             .arg(t, toewijzingen.join(QStringLiteral(", "))),
                         parameters);
    };
    QList<QPair<QString, QVariant>> ctr, fctr;
    for (const auto &[veld, waarde] : bedrijf) {
        ctr.append({veld, bedrijfswaarde(veld, waarde)});
        // bedrijfsveld cannot return null here, because every name passed
        // controleerBedrijfsgegevens.
        if (const char *factuurVeld = bedrijfsveld(veld)->factuurVeld)
            fctr.append({QLatin1String(factuurVeld), bedrijfswaarde(veld, waarde)});
    }
    // Every refusal of the engine (a lock held longer than the wait, a full
    // disk) ends the run with the file as it was.
    try {
        // Stored tables only: the query of a view by one of these names
        // could run for ever.
        for (const char *tabel : {"Systeem", "Controlebestand", "FactuurControlebestand"})
            if (!database.isStoredTable(QLatin1String(tabel)))
                throw MaakFout(
                    QObject::tr("%1 is geen administratie: de tabel %2 ontbreekt").arg(pad, QLatin1String(tabel)));
        // Column names are compared without regard to case; a named column that is missing refuses
        // the run before anything is written.
        const auto ontbrekend = [&](const QString &tabel, const QList<QPair<QString, QVariant>> &waarden) {
            const QList<db::ColumnInfo> kolommen = database.columns(tabel);
            for (const auto &[kolom, waarde] : waarden)
                if (std::none_of(kolommen.cbegin(), kolommen.cend(), [&kolom](const db::ColumnInfo &k) {
                        return k.name.compare(kolom, Qt::CaseInsensitive) == 0;
                    }))
                    throw MaakFout(QObject::tr("%1 kan niet bijgewerkt worden: de kolom %2 ontbreekt in de tabel %3")
                                       .arg(pad, kolom, tabel));
        };
        // These checks run before the transaction starts, so a refusal writes nothing.
        ontbrekend(QStringLiteral("Controlebestand"), ctr);
        ontbrekend(QStringLiteral("FactuurControlebestand"), fctr);
        if (database.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(schema::quoteNaam(QStringLiteral("Controlebestand"))))
                .toLongLong() == 0)
            throw MaakFout(QObject::tr("%1 is geen administratie: het controlebestand is leeg").arg(pad));

        // Parent of the table cursor below, which is deleted when this block ends.
        QObject eigenaar;
        database.startTransaction();
        zet(QStringLiteral("Controlebestand"), ctr);
        if (!fctr.isEmpty()) {
            // Opened only when an invoice column changes. initialiseerControlebestand gets the
            // table first, with empty options, and the UPDATE of the bank columns follows it.
            auto *tabel = new db::Table(&database, QStringLiteral("FactuurControlebestand"), {}, &eigenaar);
            tabel->open();
            regels::initialiseerControlebestand(*tabel, {});
            tabel->close();
            zet(QStringLiteral("FactuurControlebestand"), fctr);
        }
        // Commit and close are both inside the try, so an error from either goes through
        // sluitNaFout.
        database.commit();
        database.close();
    } catch (const db::Error &fout) {
        sluitNaFout(database);
        throw MaakFout(QObject::tr("%1 kon niet bijgewerkt worden: %2").arg(pad, engineReden(fout)));
    } catch (...) {
        sluitNaFout(database);
        throw;
    }
}

void maakDemo(const QString &pad, const QDate &vandaag)
{
    maakBestand(pad, db::Database::FileAccess::Shared, [&](db::Database &database) { vulDemo(database, vandaag); });
}

void maakGebruikers(const QString &pad, const QString &wachtwoord)
{
    // A password of blanks only counts as empty.
    if (wachtwoord.trimmed().isEmpty())
        throw MaakFout(QObject::tr("Het wachtwoord mag niet leeg zijn"));
    // What the login screen cannot type would lock the user out.
    controleerTekens(wachtwoord, QObject::tr("Het wachtwoord"), QStringLiteral("Wachtwoord"));
    // Hashing can fail too (no memory for it); inside maakBestand that
    // failure becomes a MaakFout like any other. Only its owner may read the
    // file of password hashes.
    maakBestand(pad, db::Database::FileAccess::OwnerOnly, [&](db::Database &database) {
        const QString hash = hashWachtwoord(wachtwoord);
        maakTabellen(database, schema::gebruikersTabellen());
        // One row: the first user, named EersteGebruiker, with a Rechten string of AantalRechten
        // ones; 3 rights, for example, give "111".
        schrijfRijen(database, {{QStringLiteral("Gebruikers"),
                                 {{"Naam", QString::fromLatin1(EersteGebruiker)},
                                  {"Wachtwoord", hash},
                                  {"Rechten", QString(AantalRechten, QLatin1Char('1'))}}}});
    });
}

} // namespace orv::AdministratieMaker
