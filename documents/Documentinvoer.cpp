/*
 * Shared entry logic for a document header and its lines, with the tables and numbering given by
 * Soort. koppel() wires the two queries: new-record defaults, rule checks before each post or
 * delete that refuse through weiger() (a message, then db::Abort), and running totals after each
 * post or delete, worked out from the line's values kept in a Regelwaarden before it changed.
 * nieuw() takes a number and posts an empty header before the entry opens, open() resumes an
 * existing document, and sluit() saves or drops the current line, deleting a header left without
 * lines and giving its number back. Line numbers are moved inside one transaction through negative
 * values, so no two lines share a number on the way. Free helpers set input ranges and count typed
 * decimals.
 */
#include "documents/Documentinvoer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "data/DataQueryOpzoeken.h"
#include "data/Schema.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/EenSchrijfactie.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDef.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/core/Format.h"
#include "routines/GetalRoutines.h"

namespace orv {

// Sets the range -grens to grens on each definition of that name; a name that is not present
// changes nothing.
void zetInvoerBereik(std::vector<db::FieldDef> &defs, const QString &veld, double grens)
{
    for (db::FieldDef &d : defs)
        if (d.name == veld) {
            d.minValue = -grens;
            d.maxValue = grens;
        }
}

// The quantity fields named by the caller get GrensAantal; sizes, weights and discount get their
// own fixed limits.
void zetRegelbereiken(std::vector<db::FieldDef> &defs, const QStringList &aantallen)
{
    for (const QString &veld : aantallen)
        zetInvoerBereik(defs, veld, GrensAantal);
    for (const char *veld : {"Maat1", "Maat2"})
        zetInvoerBereik(defs, QString::fromLatin1(veld), GrensMaat);
    for (const char *veld : {"GewichtBruto", "GewichtNetto"})
        zetInvoerBereik(defs, QString::fromLatin1(veld), GrensGewicht);
    zetInvoerBereik(defs, QStringLiteral("Korting"), GrensKorting);
}

namespace {

const QStringList &Aantalvelden()
{
    static const QStringList velden{"Aantal", "AantalBackorder"};
    return velden;
}

// The column title of a quantity field, as the grids show it.
QString aantalKolom(const QString &veld)
{
    return veld == QLatin1String("AantalBackorder") ? QStringLiteral("Aantal Backorder") : veld;
}

// Puts the column title and AantalDecimalen into the message.
QString teVeelDecimalen(const QString &veld)
{
    return QStringLiteral("in de kolom %1 zijn ten hoogste %2 decimalen toegestaan")
        .arg(aantalKolom(veld))
        .arg(AantalDecimalen);
}

} // namespace

// Counts the significant decimals after the comma in the mantissa minus the exponent, clamped at
// 0: "1,2500" gives 2, "1,5e-3" gives 1+3 = 4, "125e2" gives 0-2, so 0. Text that fmt::parseFloat
// rejects gives nullopt.
std::optional<int> getypteDecimalen(const QString &tekst)
{
    if (!fmt::parseFloat(tekst))
        return std::nullopt;
    const QString t = tekst.trimmed();
    const qsizetype e = t.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    const QString mantisse = e < 0 ? t : t.left(e);
    const qint64 exponent = e < 0 ? 0 : t.mid(e + 1).toLongLong();
    const qsizetype komma = mantisse.indexOf(QLatin1Char(','));
    QString breuk = komma < 0 ? QString() : mantisse.mid(komma + 1);
    // Trailing zeros do not count: "2,10" has one decimal.
    while (breuk.endsWith(QLatin1Char('0')))
        breuk.chop(1);
    const qsizetype decimalen = breuk.size();
    // The clamp keeps a very large exponent, of either sign, inside 0 to the int maximum.
    return int(std::clamp<qint64>(qint64(decimalen) - exponent, 0, std::numeric_limits<int>::max()));
}

// Empty for a field that is not a quantity, for text that does not parse, and for at most
// AantalDecimalen decimals.
QString aantalDecimalenFout(const QString &veld, const QString &tekst)
{
    if (!Aantalvelden().contains(veld))
        return {};
    const std::optional<int> d = getypteDecimalen(tekst);
    return d && *d > AantalDecimalen ? tekst.trimmed() + QStringLiteral(" heeft te veel decimalen: ") + teVeelDecimalen(veld)
                                     : QString();
}

const QStringList &Bedragvelden()
{
    static const QStringList velden{"Aantal", "AantalBackorder", "Prijs", "Stukprijs", "Korting",
                                    "Maat1",  "Maat2",           "GewichtBruto", "GewichtNetto"};
    return velden;
}

// ---- Regelwaarden

namespace {

// A value as a line shows it: an empty text equals "", an empty number 0.
QVariant genormaliseerd(const db::Field &f)
{
    // Numbers are compared through their four-decimal Money value, and dates by day count, with a
    // null date kept null.
    switch (f.kind()) {
    case db::FieldKind::Text:
    case db::FieldKind::Memo:
        return f.asString();
    case db::FieldKind::Integer:
    case db::FieldKind::SmallInt:
    case db::FieldKind::Float:
        return QVariant::fromValue(f.asMoney().raw());
    case db::FieldKind::Boolean:
        return f.asBoolean();
    case db::FieldKind::DateTime:
        return f.isNull() ? QVariant() : QVariant(f.asDateTime().days());
    }
    // Any other kind is compared by its raw value.
    return f.value();
}

// Display updates of a dataset stay suspended while this lives.
class StilleWeergave {
public:
    // The destructor enables the controls again, also when an exception leaves the scope.
    explicit StilleWeergave(db::Dataset &d) : m_d(d) { d.disableControls(); }
    ~StilleWeergave() { m_d.enableControls(); }
    StilleWeergave(const StilleWeergave &) = delete;
    StilleWeergave &operator=(const StilleWeergave &) = delete;

private:
    db::Dataset &m_d;
};

} // namespace

// One null value per name until neem() is called.
Regelwaarden::Regelwaarden(QStringList velden) : m_velden(std::move(velden)), m_waarden(m_velden.size()) {}

void Regelwaarden::neem(const db::Dataset &regel)
{
    m_waarden.resize(m_velden.size());
    for (int i = 0; i < m_velden.size(); ++i) {
        const db::Field *f = regel.findField(m_velden.at(i));
        // A field the dataset lacks is kept as null.
        m_waarden[i] = f ? f->value() : QVariant();
    }
}

// Fields the dataset lacks are skipped; each kept value is converted to the current field's kind
// and compared with genormaliseerd(), so a kept null text equals "" and a kept 2.0 equals a
// current 2.
bool Regelwaarden::gelijkAan(const db::Dataset &regel) const
{
    for (int i = 0; i < m_velden.size(); ++i) {
        const db::Field *f = regel.findField(m_velden.at(i));
        if (!f)
            continue;
        // Compare as the field would show the kept value.
        const QVariant nu = genormaliseerd(*f);
        QVariant toen;
        const QVariant &w = m_waarden.value(i);
        switch (f->kind()) {
        case db::FieldKind::Text:
        case db::FieldKind::Memo:
            toen = w.toString();
            break;
        case db::FieldKind::Integer:
        case db::FieldKind::SmallInt:
        case db::FieldKind::Float:
            toen = QVariant::fromValue(Money::fromDouble(w.toDouble()).raw());
            break;
        case db::FieldKind::Boolean:
            toen = w.toBool();
            break;
        case db::FieldKind::DateTime:
            // Kept as the field gives it: a QDateTime.
            toen = w.isNull() ? QVariant() : QVariant(DateTime::fromDateTime(w.toDateTime()).days());
            break;
        }
        // The first field that differs decides.
        if (nu != toen)
            return false;
    }
    return true;
}

QVariant Regelwaarden::waarde(const QString &veld) const
{
    const int i = m_velden.indexOf(veld);
    // An unknown name gives a null value, so geld() gives Money(), tekst() "", geheel() 0 and
    // vlag() false.
    return i < 0 ? QVariant() : m_waarden.value(i);
}

Money Regelwaarden::geld(const QString &veld) const
{
    const QVariant w = waarde(veld);
    return w.isNull() ? Money() : Money::fromDouble(w.toDouble());
}

QString Regelwaarden::tekst(const QString &veld) const
{
    return waarde(veld).toString();
}

qint64 Regelwaarden::geheel(const QString &veld) const
{
    return waarde(veld).toLongLong();
}

bool Regelwaarden::vlag(const QString &veld) const
{
    return waarde(veld).toBool();
}

// ---- Documentinvoer

Documentinvoer::Documentinvoer(Soort soort, TStandJet &standJet, TStandFac &standFac, QObject *parent)
    : QObject(parent)
    , m_soort(std::move(soort))
    , m_jet(standJet)
    , m_fac(standFac)
    , m_nummering(*standJet.DAODatabaseHelvora, m_soort.nummers)
    , m_prijzen(*standFac.TableFArt, *standFac.TableFPrlArt)
    , m_oudeRegel(m_soort.oudeRegelVelden)
{
}

Documentinvoer::~Documentinvoer() = default;

void Documentinvoer::meld(const QString &tekst) const
{
    // Without a melder nothing is shown.
    if (melder)
        melder(tekst);
}

void Documentinvoer::weiger(db::Dataset &dataset, const QString &meldingen) const
{
    if (melder) {
        // A new record is checked under the write lock: the box waits for its end.
        if (db::Database *database = dataset.database(); database && database->isConnected())
            database->afterTransaction([m = melder, meldingen] { m(meldingen); });
        else
            melder(meldingen);
    }
    // Always thrown: it ends the post or delete the handler runs for; nieuw(), sluit(),
    // regelInvoegen() and verwijderRegel() catch it.
    throw db::Abort();
}

Money Documentinvoer::kortingVanKlasse(qint64 klasse) const
{
    db::Table &ctr = *m_fac.TableFCtr;
    // Only classes 1 to 20 have a field, named Korting plus the two-digit class, e.g. 7 reads
    // Korting07; otherwise, or without a control record, the result is Money().
    if (klasse < 1 || klasse > 20 || !ctr.isActive() || ctr.isEmpty())
        return {};
    return ctr.fieldByName(QStringLiteral("Korting") + MetVoorloopNullen(klasse, 2)).asMoney();
}

DateTime Documentinvoer::datumInBoekjaar() const
{
    // Today, clamped into Begindatum to Einddatum: a today after Einddatum gives Einddatum.
    DateTime datum = DateTime::fromDate(vandaag());
    const db::Table &ctr = *m_fac.TableFCtr;
    if (ctr.isActive() && !ctr.isEmpty()) {
        const DateTime eind = ctr.fieldByName(QStringLiteral("Einddatum")).asDateTime().dateOnly();
        const DateTime begin = ctr.fieldByName(QStringLiteral("Begindatum")).asDateTime().dateOnly();
        if (datum > eind)
            datum = eind;
        if (datum < begin)
            datum = begin;
    }
    return datum;
}

bool Documentinvoer::buitenBoekjaar(const db::Field &veld) const
{
    const db::Table &ctr = *m_fac.TableFCtr;
    // Without a control record no date is outside the invoicing year.
    if (!ctr.isActive() || ctr.isEmpty())
        return false;
    const DateTime datum = veld.asDateTime().dateOnly();
    return datum < ctr.fieldByName(QStringLiteral("Begindatum")).asDateTime().dateOnly()
        || datum > ctr.fieldByName(QStringLiteral("Einddatum")).asDateTime().dateOnly();
}

QString Documentinvoer::aantalRegels(const db::Dataset &regel) const
{
    QString meldingen;
    for (const QString &veld : Aantalvelden()) {
        const db::Field *f = regel.findField(veld);
        if (!f || f->isNull())
            continue;
        // The stored double, not its four-decimal money value: a typed
        // 0,00005 must not pass as 0 or 0,0001.
        const double honderdsten = f->asFloat() * 100;
        // Only a value changed from the kept one is checked, so a stored value that is only read
        // again is not refused anew.
        const bool gewijzigd =
            !m_oudeRegel.velden().contains(veld) || f->asFloat() != m_oudeRegel.waarde(veld).toDouble();
        // 1,005 gives 100,5, off a whole number by 0,5 and refused; the 1e-6 margin lets 0,29
        // pass, whose product is 28.999999999999996.
        if (gewijzigd && std::abs(honderdsten - std::nearbyint(honderdsten)) > 1e-6)
            meldingen += QStringLiteral("Te veel decimalen: ") + teVeelDecimalen(veld) + QStringLiteral("; ");
    }
    return meldingen;
}

Money Documentinvoer::regelbedrag(const char *naam, const QString &veld, std::optional<Money> waarde) const
{
    // The given value stands in for field naam when veld names it, so a check can use a value
    // before it is written; otherwise the stored amount is read.
    return veld == QLatin1String(naam) && waarde ? *waarde : m_regels->fieldByName(QString::fromLatin1(naam)).asMoney();
}

Money Documentinvoer::oudBedrag(const char *naam) const
{
    return m_oudeRegel.geld(QString::fromLatin1(naam));
}

int Documentinvoer::geheelVeld(const db::Dataset &d, const QString &veld) const
{
    const qint64 w = d.fieldByName(veld).asInteger();
    // Clamped into the int range, so a larger stored number does not wrap.
    return static_cast<int>(std::clamp<qint64>(w, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Documentinvoer::koppel(db::Query *kop, db::Query *regels)
{
    // These two queries are the ones every method below works on, so koppel() must run before any
    // of them.
    m_kop = kop;
    m_regels = regels;
    regels->setConflictMessage(
        QStringLiteral("De regel is intussen door een andere werkplek gewijzigd of verwijderd; het scherm is bijgewerkt"));
    for (db::Query *q : {kop, regels}) {
        q->setDatabase(m_jet.DAODatabaseHelvora);
        // Typed text a field cannot take leaves it empty, without a message.
        q->setTextGuard(true);
    }
    m_kopBron = new db::DataSource(kop, this);
    m_kopBron->setObjectName(QStringLiteral("DataSourceEen") + kop->objectName().mid(8));
    m_regelBron = new db::DataSource(regels, this);
    m_regelBron->setObjectName(QStringLiteral("DataSource") + regels->objectName().mid(5));
    // The form starts edits itself; a control never puts a record into edit.
    m_kopBron->setAutoEdit(true);
    m_regelBron->setAutoEdit(true);

    kop->onNewRecord.add(this, [this](db::Dataset &d) { vulNieuweKop(d); });
    // Runs the header rules before each header post; any message refuses it through weiger().
    kop->beforePost.add(this, [this](db::Dataset &d) {
        if (const QString m = kopRegels(d); !m.isEmpty())
            weiger(d, m);
    });

    const QString nummerVeld = m_soort.nummers.nummerVeld;
    regels->onNewRecord.add(this, [this, nummerVeld](db::Dataset &d) {
        // A new line is numbered after the lines already loaded; the flag is set here and cleared
        // by regelInvoegen(), which numbers its line itself.
        d.fieldByName(QStringLiteral("Regelnummer")).setAsInteger(d.recordCount() + 1);
        m_regelnummerGeraden = true;
        d.fieldByName(nummerVeld).setAsInteger(m_document);
        vulNieuweRegel(d);
        // Taken from the filled new line, so regelOnveranderd() counts a new line nobody typed in
        // as unchanged.
        m_oudeRegel.neem(d);
        emit nieuweRegelBegonnen();
    });
    // Keeps the values before an edit, for the totals and for regelOnveranderd().
    regels->beforeEdit.add(this, [this](db::Dataset &d) { m_oudeRegel.neem(d); });
    regels->beforePost.add(this, [this](db::Dataset &d) {
        if (const QString m = aantalRegels(d) + regelRegels(d); !m.isEmpty())
            weiger(d, m);
    });
    regels->afterPost.add(this, [this](db::Dataset &d) {
        // telRegelOp() runs for the kept values with true and for the saved ones with false; the
        // saved values then become the kept ones for a following edit.
        Regelwaarden nieuw(m_soort.oudeRegelVelden);
        nieuw.neem(d);
        telRegelOp(m_oudeRegel, true);
        telRegelOp(nieuw, false);
        m_oudeRegel = nieuw;
        naRegelOpslaan(d);
    });
    regels->beforeDelete.add(this, [this](db::Dataset &d) {
        if (const QString m = verwijderWeigering(d); !m.isEmpty())
            weiger(d, m);
        // Kept after the rules pass, so afterDelete can count the deleted line's values.
        m_oudeRegel.neem(d);
    });
    regels->afterDelete.add(this, [this](db::Dataset &) {
        // The numbers first: when they cannot be written the delete is undone
        // with them and the totals are left as they were.
        hernummerRegels();
        telRegelOp(m_oudeRegel, true);
    });
}

// ---- The debtor

bool Documentinvoer::toonDebiteur(int nummer)
{
    db::Table &deb = *m_jet.TableADeb;
    // A successful locate also moves the debtor table onto this debtor; a number below 1 or not
    // found leaves m_debiteur at 0.
    if (nummer > 0 && deb.isActive() && deb.locate(QStringLiteral("Nummer"), nummer)) {
        m_debiteur = nummer;
        return true;
    }
    m_debiteur = 0;
    return false;
}

bool Documentinvoer::zorgVoorDebiteur()
{
    db::Table &deb = *m_jet.TableADeb;
    // Without a chosen debtor or an open debtor table there is nothing to reach.
    if (m_debiteur <= 0 || !deb.isActive())
        return false;
    // A record being edited elsewhere is not disturbed.
    if (deb.isEditing())
        return deb.fieldByName(QStringLiteral("Nummer")).asInteger() == m_debiteur;
    // Located again: the debtor may have gone meanwhile.
    return deb.locate(QStringLiteral("Nummer"), m_debiteur);
}

QString Documentinvoer::debiteurNaamregel() const
{
    const db::Table &deb = *m_jet.TableADeb;
    if (m_debiteur <= 0 || !deb.isActive() || deb.isEmpty())
        return {};
    const auto veld = [&deb](const char *naam) { return deb.fieldByName(QString::fromLatin1(naam)).asString(); };
    // The name parts are joined by single spaces, with empty parts skipped; the address part
    // follows only when Adres is not empty.
    QString regel = veld("Naam").trimmed();
    for (const char *deel : {"Voorletters", "Voorvoegsels"})
        if (const QString t = veld(deel).trimmed(); !t.isEmpty())
            regel += QLatin1Char(' ') + t;
    if (!veld("Adres").isEmpty())
        regel += QStringLiteral(", ") + veld("Adres") + QStringLiteral(", ") + veld("Postcode") + QLatin1Char(' ')
            + veld("Plaats");
    return regel;
}

bool Documentinvoer::artikelTekstAanwezig()
{
    db::Table &art = *m_fac.TableFArt;
    // The article ArtikelTekst must exist, as free-text lines carry it; its absence goes to the
    // log, when set, and to the user.
    if (art.isActive() && art.locate(QStringLiteral("Artikelnummer"), ArtikelTekst))
        return true;
    const QString tekst = QStringLiteral("Artikel ") + ArtikelTekst + QStringLiteral(" niet aanwezig");
    if (logboek)
        logboek(tekst);
    meld(tekst);
    return false;
}

// ---- Opening and closing

void Documentinvoer::heropen(db::Query &query, qint64 nummer)
{
    // Closed first, so the query opens again on the new number.
    query.close();
    query.paramByName(m_soort.kopParameter).setAsInteger(nummer);
    query.open();
}

bool Documentinvoer::nieuw()
{
    // Refused while a document is open or in view mode.
    if (m_open || alleenBekijken)
        return false;
    if (!zorgVoorDebiteur()) {
        meld(m_debiteur > 0 ? QStringLiteral("Debiteur %1 niet aanwezig").arg(m_debiteur)
                            : QStringLiteral("Kies eerst een debiteur"));
        return false;
    }
    if (!artikelTekstAanwezig())
        return false;
    // The numbers, the invoicing year and the discounts as they are now.
    leesControlebestand();
    if (const QString weigering = debiteurWeigering(); !weigering.isEmpty()) {
        meld(weigering);
        return false;
    }
    m_document = 0;
    std::optional<qint64> nummer;
    // Cancels and closes the header and forgets the number.
    const auto herstel = [this] {
        m_document = 0;
        if (m_kop->isEditing())
            m_kop->cancel();
        m_kop->close();
    };
    try {
        // For each number n, the callback opens the header query on n, appends and posts an empty
        // header and removes any attachments kept under n; a header rule may refuse this with
        // db::Abort.
        nummer = m_nummering.neemNummer(
            [this](qint64 n) {
                m_document = n;
                heropen(*m_kop, n);
                m_kop->append();
                m_kop->post();
                verwijderBijlagen(n);
            },
            m_fac.TableFCtr);
    } catch (const db::Abort &) {
        herstel();   // the rule showed why
        return false;
    } catch (...) {
        herstel();
        throw;
    }
    if (!nummer) {
        const qint64 laatste = m_nummering.laatsteNummer();
        // The range searched: with laatste 500, from 501 to 500 plus Zoekbereik.
        meld(QStringLiteral("Er is geen vrij %1: de nummers %2 tot en met %3 zijn alle in gebruik")
                 .arg(m_soort.nummerNaam)
                 .arg(laatste + 1)
                 .arg(laatste + Documentnummering::Zoekbereik));
        herstel();
        return false;
    }
    m_document = *nummer;
    try {
        // A new document starts with status 0.
        startInvoer(false, 0);
    } catch (...) {
        // The entry could not be opened: the new header goes again and its
        // number is given back, so no empty document keeps a number.
        verwijderNieuwDocument();
        throw;
    }
    return true;
}

void Documentinvoer::verwijderNieuwDocument()
{
    // Deletes the header with plain SQL and removes its attachments, and gives its number back in
    // one transaction; any failure there is rolled back without a message.
    const qint64 nummer = m_document;
    try {
        sluitCursors();
    } catch (...) {
        // The header goes below whatever the cursors say.
    }
    db::Database &db = *m_jet.DAODatabaseHelvora;
    try {
        db.startTransaction();
        db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :n")
                       .arg(schema::quoteNaam(m_soort.nummers.kopTabel), schema::quoteNaam(m_soort.nummers.nummerVeld)),
                   {{QStringLiteral("n"), nummer}});
        verwijderBijlagen(nummer);
        m_nummering.geefTerug(nummer, nullptr);
        db.commit();
    } catch (...) {
        // What the engine refuses now it reports with the first error.
        if (db.inTransaction())
            db.rollbackQuietly();
    }
    // The control record is read again, unless it is being edited.
    if (db::Table *ctr = m_fac.TableFCtr; ctr && ctr->isActive() && !ctr->isEditing()) {
        try {
            ctr->refresh();
        } catch (...) {
        }
    }
    m_document = 0;
    const bool wasOpen = m_open;
    m_open = false;
    m_alleenLezen = false;
    m_nieuw = false;
    // invoerGesloten only follows an entry that was opened.
    if (wasOpen)
        emit invoerGesloten();
}

bool Documentinvoer::documentAanwezig(qint64 nummer)
{
    if (nummer <= 0 || m_debiteur <= 0)
        return false;
    // Counts headers with this number for this debtor, so a number that belongs to another debtor
    // gives false.
    return m_jet.DAODatabaseHelvora
               ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :n AND \"Debiteurennummer\" = :d")
                            .arg(schema::quoteNaam(m_soort.nummers.kopTabel),
                                 schema::quoteNaam(m_soort.nummers.nummerVeld)),
                        {{QStringLiteral("n"), nummer}, {QStringLiteral("d"), m_debiteur}})
               .toLongLong()
           > 0;
}

void Documentinvoer::leesControlebestand()
{
    // A control record being edited is left as it is.
    if (db::Table *ctr = m_fac.TableFCtr; ctr->isActive() && !ctr->isEditing())
        ctr->refresh();
}

bool Documentinvoer::open(qint64 nummer)
{
    if (m_open)
        return false;
    m_document = nummer;
    if (!artikelTekstAanwezig())
        return false;
    // The number must be positive and the debtor present, and the document must belong to that
    // debtor.
    if (nummer <= 0 || !zorgVoorDebiteur() || !documentAanwezig(nummer))
        return false;
    // What another workstation changed in the control record since (manual
    // VAT allowed or not, the costs' codes) holds for this document.
    leesControlebestand();
    heropen(*m_kop, nummer);
    if (m_kop->isEmpty()) {
        m_kop->close();
        return false;
    }
    // The stored processing status decides in startInvoer() whether the document is read-only.
    startInvoer(true, geheelVeld(*m_kop, QStringLiteral("KodeVerwerking")));
    return true;
}

void Documentinvoer::startInvoer(bool bestaand, int status)
{
    m_status = status;
    m_nieuw = !bestaand;
    // Read-only in view mode or when alleenLezenStatus() says so for this status.
    m_alleenLezen = alleenBekijken || alleenLezenStatus(status);
    heropen(*m_regels, m_document);
    m_open = true;
    // Only an editable document with status 0 puts its header into edit.
    if (status == 0 && !m_alleenLezen)
        m_kop->edit();
    emit invoerGeopend();
    // A new editable document starts with an empty line, appended after invoerGeopend so listeners
    // already see the open entry.
    if (!bestaand && !m_alleenLezen && status == 0)
        m_regels->append();
}

bool Documentinvoer::sluit()
{
    // False keeps the entry open; closing an entry that is not open succeeds.
    if (!m_open)
        return true;
    db::Query &regels = *m_regels;
    db::Query &kop = *m_kop;
    if (regels.isEditing()) {
        // An unchanged line is cancelled; a changed one is posted, and if its rules refuse it, the
        // line is dropped only when vrager agrees.
        if (regelOnveranderd()) {
            regels.cancel();   // nothing typed in it
        } else {
            try {
                regels.post();
            } catch (const db::Abort &) {
                // The rule showed why the line cannot be saved.
                if (!vrager || !vrager(QStringLiteral("De regel kan niet worden opgeslagen. "
                                                      "Wilt u deze regel laten vervallen?")))
                    return false;
                regels.cancel();
            }
        }
    }
    // A document without lines loses its header when it is editable, its header is in edit and
    // magKopVerwijderen() allows it; its number is then given back.
    if (regels.recordCount() == 0) {
        bool verwijderd = false;
        if (!m_alleenLezen && kop.isEditing() && magKopVerwijderen()) {
            // Read before cancel(): cancelling an inserted header already removes it, while a
            // header in edit still has a stored row to delete.
            const bool invoegen = kop.state() == db::Dataset::State::Insert;
            kop.cancel();
            // The header and what the document keeps beside it go in one write.
            db::alsEenSchrijfactie(*m_jet.DAODatabaseHelvora, [&] {
                if (!invoegen && !kop.isEmpty())
                    kop.deleteRecord();
                verwijderBijlagen(m_document);
            });
            verwijderd = true;
        }
        if (verwijderd)
            m_nummering.geefTerug(m_document, m_fac.TableFCtr);
    } else {
        // With lines, the header is posted and the totals are worked out again when
        // herberekenBijSluiten() says so for this status.
        try {
            if (kop.isEditing())
                kop.post();
            if (!m_alleenLezen && herberekenBijSluiten(m_status))
                herberekenTotalen();
        } catch (const db::Abort &) {
            return false;   // the header rules showed why; the entry stays open
        }
    }
    sluitDatasets();
    return true;
}

void Documentinvoer::sluitCursors()
{
    // Pending edits are cancelled first, so closing writes nothing.
    if (m_regels->isEditing())
        m_regels->cancel();
    if (m_kop->isEditing())
        m_kop->cancel();
    m_regels->close();
    m_kop->close();
}

void Documentinvoer::sluitDatasets()
{
    sluitCursors();
    m_open = false;
    m_alleenLezen = false;
    // naSluiten() runs before invoerGesloten is emitted.
    naSluiten();
    emit invoerGesloten();
}

// ---- Lines

bool Documentinvoer::isNieuweRegel() const
{
    return m_regels && m_regels->state() == db::Dataset::State::Insert;
}

bool Documentinvoer::regelOnveranderd() const
{
    return m_regels && m_oudeRegel.gelijkAan(*m_regels);
}

void Documentinvoer::vulArtikelVelden(db::Dataset &regel, const Regelprijs &prijs)
{
    // The weights come from the article's price result.
    regel.fieldByName(QStringLiteral("GewichtBruto")).setAsMoney(prijs.gewichtBruto);
    regel.fieldByName(QStringLiteral("GewichtNetto")).setAsMoney(prijs.gewichtNetto);
}

// Returns how many free-text lines were added: with descriptions A, B, empty and D, the article
// line gets A and text lines B and D follow, giving 2.
int Documentinvoer::vulRegelUitArtikel()
{
    db::Query &regel = *m_regels;
    if (m_alleenLezen || !regel.isEditing())
        return 0;
    const QString artikel = regel.fieldByName(QStringLiteral("Artikelnummer")).asString();
    if (artikel.isEmpty())
        return 0;
    db::Field &prijsVeld = regel.fieldByName(m_soort.prijsVeld);
    // A priced line whose article did not change keeps its price and texts.
    if (!prijsVeld.asMoney().isZero() && artikel == m_oudeRegel.tekst(QStringLiteral("Artikelnummer")))
        return 0;
    zorgVoorDebiteur();
    const Regelprijs p = m_prijzen.bepaal(artikel, Prijsbepaling::leesDebiteur(*m_jet.TableADeb));
    prijsVeld.setAsMoney(p.prijs);
    regel.fieldByName(QStringLiteral("Omschrijving")).setAsString(p.omschrijvingen[0]);
    if (p.artikelGevonden)
        vulArtikelVelden(regel, p);
    // Extra lines only for a new line with a second description.
    if (p.omschrijvingen[1].isEmpty() || regel.state() != db::Dataset::State::Insert)
        return 0;
    // The further descriptions become free-text lines after the article line.
    regel.post();
    int extra = 0;
    {
        StilleWeergave stil(regel);
        for (std::size_t i = 1; i < p.omschrijvingen.size(); ++i) {
            if (p.omschrijvingen[i].isEmpty())
                continue;
            regel.append();
            regel.fieldByName(QStringLiteral("Aantal")).setAsMoney(Money());
            regel.fieldByName(QStringLiteral("Artikelnummer")).setAsString(ArtikelTekst);
            regel.fieldByName(QStringLiteral("Omschrijving")).setAsString(p.omschrijvingen[i]);
            regel.post();
            ++extra;
        }
        // Moves back over the added lines onto the article line.
        regel.moveBy(-extra);
    }
    return extra;
}

void Documentinvoer::pasStaffelsToe()
{
    db::Query &regel = *m_regels;
    if (m_alleenLezen || !regel.isEditing())
        return;
    const QString artikel = regel.fieldByName(QStringLiteral("Artikelnummer")).asString();
    if (artikel.isEmpty())
        return;
    zorgVoorDebiteur();
    // The breaks of this line's own article for this debtor, never those of
    // the article of another line.
    const Regelprijs p = m_prijzen.bepaal(artikel, Prijsbepaling::leesDebiteur(*m_jet.TableADeb));
    // A first break of quantity zero means the article has no breaks.
    if (p.staffels[0].hoeveelheid.isZero())
        return;
    db::Field &prijs = regel.fieldByName(m_soort.prijsVeld);
    const Money nieuw = PasStaffelsToe(prijs.asMoney(), regel.fieldByName(QStringLiteral("Aantal")).asMoney(), p.staffels);
    // Written only when it changes, so an unchanged price does not make the line differ from its
    // kept values.
    if (nieuw != prijs.asMoney())
        prijs.setAsMoney(nieuw);
}

void Documentinvoer::herlaadRegels(qint64 regelnummer)
{
    db::Query &regels = *m_regels;
    regels.close();
    regels.open();
    // A number no longer present leaves the list on its last line.
    if (!regels.locate(QStringLiteral("Regelnummer"), regelnummer))
        regels.last();
}

// Gives lines new numbers in one transaction: first each to the negative of
// its new number (no two lines ever share a number on the way), then all back.
void Documentinvoer::nummerRegelsOm(const QList<QPair<qint64, qint64>> &oudNaarNieuw)
{
    // Moving 3 to 2 and 4 to 3 sets them to -2 and -3, then both are negated to 2 and 3.
    db::Database &db = *m_jet.DAODatabaseHelvora;
    const QString tabel = schema::quoteNaam(m_soort.regelTabel);
    const QString nummer = schema::quoteNaam(m_soort.nummers.nummerVeld);
    for (const auto &[oud, nieuw] : oudNaarNieuw)
        db.execute(QStringLiteral("UPDATE %1 SET \"Regelnummer\" = :nieuw WHERE %2 = :d AND \"Regelnummer\" = :oud")
                       .arg(tabel, nummer),
                   {{QStringLiteral("nieuw"), -nieuw}, {QStringLiteral("d"), m_document}, {QStringLiteral("oud"), oud}});
    db.execute(QStringLiteral("UPDATE %1 SET \"Regelnummer\" = -\"Regelnummer\" WHERE %2 = :d AND \"Regelnummer\" < 0")
                   .arg(tabel, nummer),
               {{QStringLiteral("d"), m_document}});
}

void Documentinvoer::hernummerRegels()
{
    db::Query &regels = *m_regels;
    db::Database &db = *m_jet.DAODatabaseHelvora;
    // The current line's number before the renumbering, 0 when there are no lines.
    const qint64 huidig = regels.isEmpty() ? 0 : regels.fieldByName(QStringLiteral("Regelnummer")).asInteger();
    qint64 huidigNieuw = 0;
    db::alsEenSchrijfactie(db, [&] {
        // The numbers as stored, in their order.
        db::Query nummers(&db, {QStringLiteral("SELECT \"Regelnummer\" FROM %1 WHERE %2 = :d ORDER BY \"Regelnummer\"")
                                    .arg(schema::quoteNaam(m_soort.regelTabel),
                                         schema::quoteNaam(m_soort.nummers.nummerVeld))});
        nummers.paramByName(QStringLiteral("d")).setAsInteger(m_document);
        nummers.open();
        QList<QPair<qint64, qint64>> om;
        qint64 n = 0;
        for (nummers.first(); !nummers.eof(); nummers.next()) {
            const qint64 oud = nummers.field(0).asInteger();
            ++n;
            if (oud == huidig)
                huidigNieuw = n;
            // Only lines out of place move: 1, 2, 4 becomes 1, 2, 3 with just 4 moving to 3.
            if (oud != n)
                om.append({oud, n});
        }
        nummers.close();
        nummerRegelsOm(om);
    });
    // The line that was current stays current.
    herlaadRegels(huidigNieuw);
}

bool Documentinvoer::regelInvoegen()
{
    db::Query &regels = *m_regels;
    // Needs an open editable entry, no pending edit and a current line whose place the new line
    // takes.
    if (!m_open || m_alleenLezen || regels.isEditing() || regels.isEmpty())
        return false;
    const qint64 plaats = regels.fieldByName(QStringLiteral("Regelnummer")).asInteger();
    if (plaats < 1)
        return false;
    db::Database &db = *m_jet.DAODatabaseHelvora;
    const QString tabel = schema::quoteNaam(m_soort.regelTabel);
    const QString nummer = schema::quoteNaam(m_soort.nummers.nummerVeld);
    // Moving the lines and saving the new one form one transaction; a refusal or failure rolls all
    // of it back and reloads on the same place.
    db.startTransaction();
    const auto herstel = [&] {
        if (regels.isEditing())
            regels.cancel();
        if (db.inTransaction())
            db.rollbackQuietly();
        herlaadRegels(plaats);
    };
    try {
        // The lines from this place on move one up, through negative numbers.
        db.execute(QStringLiteral("UPDATE %1 SET \"Regelnummer\" = -(\"Regelnummer\" + 1) "
                                  "WHERE %2 = :d AND \"Regelnummer\" >= :plaats")
                       .arg(tabel, nummer),
                   {{QStringLiteral("d"), m_document}, {QStringLiteral("plaats"), plaats}});
        db.execute(QStringLiteral("UPDATE %1 SET \"Regelnummer\" = -\"Regelnummer\" WHERE %2 = :d AND \"Regelnummer\" < 0")
                       .arg(tabel, nummer),
                   {{QStringLiteral("d"), m_document}});
        regels.append();
        // Overwrites the number onNewRecord gave, which would put the line last.
        regels.fieldByName(QStringLiteral("Regelnummer")).setAsInteger(plaats);
        m_regelnummerGeraden = false;
        regels.fieldByName(QStringLiteral("Artikelnummer")).setAsString(ArtikelTekst);
        regels.fieldByName(QStringLiteral("Omschrijving")).clear();
        regels.post();
        db.commit();
    } catch (const db::Abort &) {
        herstel();
        return false;   // the line rules showed why
    } catch (...) {
        herstel();
        throw;
    }
    herlaadRegels(plaats);
    return true;
}

bool Documentinvoer::verwijderRegel()
{
    db::Query &regels = *m_regels;
    if (!m_open || m_alleenLezen || !regels.isActive())
        return false;
    // A new line that was never saved is only cancelled, and that counts as no delete.
    if (regels.state() == db::Dataset::State::Insert) {
        regels.cancel();   // a new line that was never saved
        return false;
    }
    if (regels.state() == db::Dataset::State::Edit)
        regels.cancel();
    if (regels.isEmpty())
        return false;
    const qint64 nummer = regels.fieldByName(QStringLiteral("Regelnummer")).asInteger();
    db::Database &db = *m_jet.DAODatabaseHelvora;
    // The delete and what afterDelete does with it, renumbering the lines and updating the totals,
    // share this transaction; a refusal rolls all of it back and reloads on the same line.
    db.startTransaction();
    const auto herstel = [&] {
        if (db.inTransaction())
            db.rollbackQuietly();
        herlaadRegels(nummer);
    };
    try {
        regels.deleteRecord();
        db.commit();
    } catch (const db::Abort &) {
        herstel();
        return false;   // refused with a message
    } catch (...) {
        herstel();
        throw;
    }
    return true;
}

} // namespace orv
