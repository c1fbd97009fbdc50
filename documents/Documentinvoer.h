#pragma once
// The entry of one document, an order or an invoice, without widgets: the
// base that the order and invoice entry tabs share. It holds the header and
// lines queries with their events, the debtor of the entry, the numbering,
// the states and what each allows, and the line machinery:
//
// - Nieuw takes a number and writes the header row at once (both or
//   neither); an unknown debtor, a missing article "Tekst", a refusal of the
//   document kind (a debtor discount above 90 %) and no free number each get
//   a message; no number is used up by a refusal. When the entry cannot be
//   opened after that (an error of the engine), the header is deleted again
//   and the number given back before the error travels on.
// - Open opens an existing document of the debtor; anything else is refused
//   without a message.
// - Sluit posts a line still being edited (or drops it when nothing was
//   typed in it); a line that its rules refuse is dropped only when the user
//   says so. A document without lines is deleted when its kind allows it,
//   and its number is given back when it is still the last one issued.
//   Otherwise the header is posted (its rules can refuse: the entry then
//   stays open with the typed values) and, for an editable status, its
//   totals are rebuilt from all lines.
// - Lines: OudeRegel holds a line's values before it changes; every saved
//   line takes its old contribution out of the header totals and adds its
//   new one, a deleted line takes its contribution out (running totals, no
//   re-read of the other lines). Lines are numbered 1 to n: a new line gets
//   n + 1, an inserted free-text line pushes the lines from its place on one
//   up, a deleted line closes the gap; both renumber with direct updates in
//   one transaction.
// - Pricing on leaving the article code or the quantity of a line
//   (Prijsbepaling), and the free-text lines of an article's extra
//   descriptions.
//
// Messages go through `melder`, questions through `vrager` and log book
// entries through `logboek`; the tab form sets them.
//
// Subclasses (Orderinvoer, later the invoice entry) make the two queries,
// hand them over with koppel() and fill in the hooks below.

#include <functional>
#include <optional>
#include <vector>

#include <QDate>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "documents/Documentnummering.h"
#include "documents/Prijsbepaling.h"
#include "platform/core/DateTime.h"
#include "platform/core/Money.h"

class TStandFac;
class TStandJet;

namespace orv::db {
struct FieldDef;
class DataSource;
class Field;
class Dataset;
class Query;
} // namespace orv::db

namespace orv {

// The article code of free-text lines.
inline const QString ArtikelTekst = QStringLiteral("Tekst");

// Bounds of what can be typed in the entry's amounts: a quantity, price,
// size, weight or discount beyond them is refused when it is typed, so no
// line or document total leaves the range the program computes in.
inline constexpr double GrensAantal = 9999999.99;    // quantities and unit prices
inline constexpr double GrensMaat = 999999.99;       // sizes
inline constexpr double GrensGewicht = 999999.999;   // weights per unit
inline constexpr double GrensKorting = 90;           // discount percentages
inline constexpr double GrensKosten = 99999999.99;   // header amounts
// A typed quantity carries at most the decimals its column shows. So every
// quantity that is not 0 is at least 0,01, which completion bills (it takes
// quantities within 0,009 of each other as equal).
inline constexpr int AantalDecimalen = 2;
// Declares the bounds -grens .. grens on the field named `veld`.
void zetInvoerBereik(std::vector<db::FieldDef> &defs, const QString &veld, double grens);
// The bounds of a line: `aantallen` (quantities and the unit price) up to
// GrensAantal, sizes, weights and the discount up to theirs.
void zetRegelbereiken(std::vector<db::FieldDef> &defs, const QStringList &aantallen);
// The line fields whose typed value bereikFout judges.
const QStringList &Bedragvelden();
// The decimals of a number typed as the fields read it (a decimal comma,
// points grouping thousands, an optional exponent); trailing zeros do not
// count. nullopt when the text is no number.
std::optional<int> getypteDecimalen(const QString &tekst);
// Why a text typed into the quantity `veld` of a line (Aantal or
// AantalBackorder) is refused: more decimals than AantalDecimalen. Empty when
// it is taken, or when the field is no quantity.
QString aantalDecimalenFout(const QString &veld, const QString &tekst);

// The values of a line as they were before it changed (OudeRegel).
class Regelwaarden {
public:
    Regelwaarden() = default;
    explicit Regelwaarden(QStringList velden);

    void neem(const db::Dataset &regel);          // the line's current values
    bool gelijkAan(const db::Dataset &regel) const; // the line still holds them (an empty field equals 0 or "")
    const QStringList &velden() const { return m_velden; }
    QVariant waarde(const QString &veld) const;
    Money geld(const QString &veld) const;        // empty: 0
    QString tekst(const QString &veld) const;
    qint64 geheel(const QString &veld) const;
    bool vlag(const QString &veld) const;

private:
    QStringList m_velden;
    QVector<QVariant> m_waarden;
};

class Documentinvoer : public QObject {
    Q_OBJECT
public:
    struct Soort {
        Nummerreeks nummers;          // counter, header table, number field, line table
        QString kopParameter;         // "ParOrder": the header and lines queries' parameter
        QString regelTabel;           // "FactuurOrderregels"
        QString prijsVeld;            // the unit price of a line: "Prijs" or "Stukprijs"
        QStringList oudeRegelVelden;  // the values kept of a line before it changes
        QString nummerNaam;           // "ordernummer": in the message when no number is free
    };

    Documentinvoer(Soort soort, TStandJet &standJet, TStandFac &standFac, QObject *parent = nullptr);
    ~Documentinvoer() override;

    const Soort &soort() const { return m_soort; }
    db::Query &kop() const { return *m_kop; }
    db::Query &regels() const { return *m_regels; }
    db::DataSource &kopBron() const { return *m_kopBron; }
    db::DataSource &regelBron() const { return *m_regelBron; }
    TStandJet &standJet() const { return m_jet; }
    TStandFac &standFac() const { return m_fac; }

    // ---- The debtor
    // Locates the debtor in Debiteuren (the cursor stays on it); 0 or an
    // unknown number clears the choice. True when found.
    bool toonDebiteur(int nummer);
    int huidigeDebiteur() const { return m_debiteur; }
    // Name, initials, prefix and address of the chosen debtor as shown beside its number.
    QString debiteurNaamregel() const;

    // ---- The entry
    qint64 huidigDocument() const { return m_document; }
    bool isOpen() const { return m_open; }
    bool isAlleenLezen() const { return m_alleenLezen; }
    bool isNieuw() const { return m_nieuw; }
    int status() const { return m_status; }
    // View mode of a viewer: everything read-only, Sluit not offered, no
    // new document.
    bool alleenBekijken = false;

    bool nieuw();
    bool open(qint64 nummer);
    bool sluit();   // false: refused, the entry stays open
    // The document exists with the chosen debtor (Print goes on only then).
    bool documentAanwezig(qint64 nummer);

    // ---- The lines
    const Regelwaarden &oudeRegel() const { return m_oudeRegel; }
    bool isNieuweRegel() const;
    bool regelOnveranderd() const;   // the line being edited still holds its values of OudeRegel
    // Leaving the article code: price, descriptions and weights from the
    // article (unless a priced line keeps its article); a new line with more
    // descriptions is saved and followed by free-text lines. Returns the
    // number of free-text lines added (the line edited is current again).
    int vulRegelUitArtikel();
    // Leaving the quantity: the quantity breaks of the line's article.
    void pasStaffelsToe();
    // Leaving any column: the document kind's computation of the line.
    virtual void berekenRegel() = 0;
    // Why the current line cannot be saved because a quantity it was given
    // carries more decimals than its column shows ("...; "); a quantity as
    // OudeRegel holds it (an older administration's) is left alone.
    QString aantalRegels(const db::Dataset &regel) const;
    // Why the current line cannot be saved because an amount would leave the
    // range the program computes in (the line's own, or the document's total
    // with the line's old contribution replaced); empty when it can. With a
    // field and a value: as if that value were typed into that field.
    virtual QString bereikFout(const QString &veld = {}, std::optional<Money> waarde = {}) = 0;
    bool regelInvoegen();   // a free-text line before the current line
    bool verwijderRegel();  // the current line; false when nothing was deleted
    void hernummerRegels();
    Prijsbepaling &prijsbepaling() { return m_prijzen; }
    Documentnummering &nummering() { return m_nummering; }

    std::function<void(const QString &)> melder;   // an information box
    std::function<bool(const QString &)> vrager;   // a Yes/No question; true: Yes
    std::function<void(const QString &)> logboek;  // a log book entry
    std::function<QDate()> vandaag = [] { return QDate::currentDate(); };

signals:
    void invoerGeopend();
    void invoerGesloten();
    void nieuweRegelBegonnen();

protected:
    // Hands over the queries (owned by the subclass) and binds their events.
    void koppel(db::Query *kop, db::Query *regels);

    // ---- Hooks of the document kind
    virtual void vulNieuweKop(db::Dataset &kop) = 0;          // defaults of a new header
    virtual QString kopRegels(db::Dataset &kop) = 0;          // the header rules ("...; ")
    virtual QString debiteurWeigering() { return {}; }        // refuses Nieuw before a number is taken
    virtual void vulNieuweRegel(db::Dataset &regel) = 0;      // line defaults but the numbers
    virtual QString regelRegels(db::Dataset &regel) = 0;      // the line rules; computes the line
    virtual void naRegelOpslaan(db::Dataset &) {}            // after a line was written
    virtual QString verwijderWeigering(db::Dataset &regel) { return {}; }
    virtual void telRegelOp(const Regelwaarden &regel, bool eraf) = 0;
    virtual bool alleenLezenStatus(int status) const = 0;
    virtual bool herberekenBijSluiten(int status) const = 0;
    virtual void herberekenTotalen() = 0;                     // rebuilds and posts the header
    virtual bool magKopVerwijderen() = 0;                     // a document without lines
    // What the document keeps beside its header goes: in the write that
    // removes the header, and in the one that takes its number (a number
    // given back and taken again finds nothing of the document before).
    virtual void verwijderBijlagen(qint64) {}
    virtual void vulArtikelVelden(db::Dataset &regel, const Regelprijs &prijs);   // weights
    virtual void naSluiten() {}                               // refresh lists after closing

    // The discount percentage of a debtor's discount class (Korting01 .. Korting20
    // of the invoicing control record); 0 outside 1 .. 20.
    Money kortingVanKlasse(qint64 klasse) const;
    // Today held inside the invoicing year: after Einddatum it is Einddatum,
    // then before Begindatum it is Begindatum.
    DateTime datumInBoekjaar() const;
    // The date lies outside the invoicing year of the control record.
    bool buitenBoekjaar(const db::Field &datum) const;

    void meld(const QString &tekst) const;
    // Shows the message once the write lock is released and refuses silently.
    [[noreturn]] void weiger(db::Dataset &dataset, const QString &meldingen) const;
    bool zorgVoorDebiteur();   // the debtor cursor stands on the entry's debtor
    // False, with the message in the log book and on screen, when the
    // article of free-text lines is missing.
    bool artikelTekstAanwezig();
    int geheelVeld(const db::Dataset &d, const QString &veld) const;
    // An amount of the current line as bereikFout sees it: `waarde` for the
    // field `veld`, the field's own value for any other.
    Money regelbedrag(const char *naam, const QString &veld, std::optional<Money> waarde) const;
    Money oudBedrag(const char *naam) const;   // of OudeRegel
    // The new line being edited has the number the grid gave it (its count
    // + 1), not a place it was inserted at.
    bool regelnummerGeraden() const { return m_regelnummerGeraden; }

private:
    void heropen(db::Query &query, qint64 nummer);
    // The control record read again as the file holds it now, unless it is
    // being edited here.
    void leesControlebestand();
    void startInvoer(bool bestaand, int status);
    void verwijderNieuwDocument();   // after a failed start of a new entry
    void sluitCursors();     // the lines and the header, dropping what is being edited
    void sluitDatasets();
    void herlaadRegels(qint64 regelnummer);
    void nummerRegelsOm(const QList<QPair<qint64, qint64>> &oudNaarNieuw);

    Soort m_soort;
    TStandJet &m_jet;
    TStandFac &m_fac;
    db::Query *m_kop = nullptr;      // owned by the subclass
    db::Query *m_regels = nullptr;
    db::DataSource *m_kopBron = nullptr;
    db::DataSource *m_regelBron = nullptr;
    Documentnummering m_nummering;
    Prijsbepaling m_prijzen;
    Regelwaarden m_oudeRegel;
    int m_debiteur = 0;
    qint64 m_document = 0;
    int m_status = 0;
    bool m_open = false;
    bool m_alleenLezen = false;
    bool m_nieuw = false;
    bool m_regelnummerGeraden = false;
};

} // namespace orv
