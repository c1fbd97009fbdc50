// The invoice and order calculations of TStandFac over datasets. Each
// operation reads the fields it needs as money, calls the plain calculation
// (FactuurBerekening.h, OrderBerekening.h) and writes the outcome back; the
// article lookup, the dataset states and the posting are done here.
//
// Settings come from the current records of FactuurControlebestand (TableFCtr)
// and Controlebestand (StandJet's TableACtr, PercentageBTW01..05).
// A refused calculation (a VAT code outside 0..5) raises DatabaseError before
// any field is written; a header that this call put into edit state is then
// returned to browse state (see Bewerking).

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <QStringList>

#include "data/FactuurBTWBerekening.h"
#include "data/FactuurBTWBerekeningOpslag.h"
#include "data/FactuurBerekening.h"
#include "data/OrderBerekening.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "platform/db/Errors.h"
#include "platform/db/PreparedStatement.h"

using orv::Money;
using orv::db::Dataset;
using orv::db::DatabaseError;
using orv::db::Field;

namespace {

Money geld(const Dataset &d, const QString &veld)
{
    return d.fieldByName(veld).asMoney();
}

bool vlag(const Dataset &d, const QString &veld)
{
    return d.fieldByName(veld).asBoolean();
}

// A VAT code as stored; a value beyond the range of int stays out of range
// instead of wrapping to a valid code.
int kode(const Field &veld)
{
    // A plain cast keeps only the low 32 bits. For example, a stored 4294967301 would become 5, a
    // valid code, whereas clamping answers INT_MAX, which stays outside 0..5, so the calculation
    // refuses it.
    const qint64 k = veld.asInteger();
    if (k < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (k > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(k);
}

// genummerd("PercentageBTW0", 3) gives PercentageBTW03, and genummerd("ValutaBTWBasis", 0) gives
// ValutaBTWBasis0.
QString genummerd(const char *naam, int n)
{
    return QLatin1String(naam) + QString::number(n);
}

// A closed control record would read as all zeros: no VAT, no sizes.
const Dataset &geopend(const Dataset &d)
{
    // Throws instead of reading fields of an inactive cursor. It answers the same dataset, so a
    // caller can wrap it directly around the argument of vlag().
    if (!d.isActive())
        throw DatabaseError(QStringLiteral("Cursor '%1' is gesloten").arg(d.objectName()));
    return d;
}

orv::FactuurInstellingen leesInstellingen(const Dataset &factuurCtr, const Dataset &ctr)
{
    // Both control records are checked as open before any field is read, so a closed one throws
    // and no partly filled settings reach the calculation.
    geopend(factuurCtr);
    geopend(ctr);
    orv::FactuurInstellingen i;
    i.maatberekening = vlag(factuurCtr, QStringLiteral("Maatberekening"));
    i.artikelenInclusiefBTW = vlag(factuurCtr, QStringLiteral("ArtikelenInclusiefBTW"));
    i.factuurkortingBTWKode = kode(factuurCtr.fieldByName(QStringLiteral("FactuurkortingBTWKode")));
    i.vrachtkostenBTWKode = kode(factuurCtr.fieldByName(QStringLiteral("VrachtkostenBTWKode")));
    i.vrachtkostenFactuurkorting = vlag(factuurCtr, QStringLiteral("VrachtkostenFactuurkorting"));
    i.orderkostenBTWKode = kode(factuurCtr.fieldByName(QStringLiteral("OrderkostenBTWKode")));
    i.orderkostenFactuurkorting = vlag(factuurCtr, QStringLiteral("OrderkostenFactuurkorting"));
    // Code 0 is not read here: percentageBTW[0] keeps the value FactuurInstellingen starts with.
    for (int n = 1; n <= orv::HoogsteBTWKode; ++n)
        i.percentageBTW[n] = geld(ctr, genummerd("PercentageBTW0", n));
    return i;
}

// BTWBerekenen of the debtor record the caller positioned. Without a record
// there is no debtor to ask, and guessing "no VAT" would lose the VAT silently.
bool btwBerekenen(const Dataset &debiteur)
{
    // A debtor cursor that is closed or holds no records is refused with an error rather than
    // answered as false.
    if (!debiteur.isActive() || debiteur.isEmpty())
        throw DatabaseError(QStringLiteral("Geen debiteur aanwezig om de BTW-berekening van te bepalen"));
    return vlag(debiteur, QStringLiteral("BTWBerekenen"));
}

// Display updates of a dataset stay suspended while this lives or until hervat().
class StilleWeergave {
public:
    // Each disableControls here is matched by one enableControls, from hervat() or from the
    // destructor, whichever comes first.
    explicit StilleWeergave(Dataset &d) : m_d(&d) { d.disableControls(); }
    StilleWeergave(const StilleWeergave &) = delete;
    StilleWeergave &operator=(const StilleWeergave &) = delete;
    ~StilleWeergave() { hervat(); }
    void hervat()
    {
        // std::exchange clears m_d before enabling, so a second hervat(), or the destructor after
        // an explicit hervat(), does nothing.
        if (m_d)
            std::exchange(m_d, nullptr)->enableControls();
    }

private:
    Dataset *m_d;
};

// Puts a header into edit state (unless it already is) for one calculation.
// Until geschreven() is called, leaving by an exception (a refusal, a field
// the dataset lacks, a value a field cannot take) cancels the edit that the
// calculation itself started, so the header is as it was. A header the caller
// was already editing keeps its state and its pending values.
class Bewerking {
public:
    // Whether this object starts the edit is decided before edit() is called, because afterwards
    // the dataset would read as editing.
    explicit Bewerking(Dataset &d) : m_d(d), m_gestart(!d.isEditing()) { d.edit(); }
    Bewerking(const Bewerking &) = delete;
    Bewerking &operator=(const Bewerking &) = delete;
    ~Bewerking()
    {
        // Only an edit this object started, and that has not been marked written, is cancelled;
        // cancelling a caller's edit would throw away the caller's pending values.
        if (m_gestart && !m_geschreven) {
            try {
                // A throwing cancel is swallowed, because a destructor that throws while another
                // exception unwinds terminates the program.
                m_d.cancel();
            } catch (...) {
                // The exception that brought us here is the one to report.
            }
        }
    }
    void geschreven() { m_geschreven = true; }

private:
    Dataset &m_d;
    bool m_gestart;
    bool m_geschreven = false;
};

// A refused calculation reaches the caller as an error of the data.
void weigerBijFout(const orv::Berekeningsresultaat &r)
{
    // Every caller checks the result before writing any field, so a refusal unwinds through
    // Bewerking with the header's fields untouched.
    if (!r)
        throw DatabaseError(r.melding());
}

// The article of a line: an exact match of the whole Artikelnummer, which
// moves the articles cursor to it.
bool zoekArtikel(Dataset &artikelen, const Dataset &regel)
{
    // locate moves TableFArt onto the article it finds, and the callers then read Maatberekening
    // and BTWKode from that record.
    return artikelen.locate(QStringLiteral("Artikelnummer"), regel.fieldByName(QStringLiteral("Artikelnummer")).value());
}

// Every record of a lines dataset, from the first on, display updates
// suspended; the dataset is left after its last record.
template<typename Waarde, typename Lees>
std::vector<Waarde> leesRegels(Dataset &regels, Lees lees)
{
    // The guard resumes display updates even if lees() throws partway through.
    StilleWeergave stil(regels);
    std::vector<Waarde> uit;
    // Starts at first() whatever the current position is; the caller's position is not restored.
    for (regels.first(); !regels.eof(); regels.next())
        uit.push_back(lees());
    return uit;
}

orv::Factuurtotalen leesFactuurtotalen(const Dataset &f)
{
    orv::Factuurtotalen t;
    t.valutaSubtotaal = geld(f, QStringLiteral("ValutaSubtotaal"));
    // Bases run from code 0, VAT amounts from code 1: code 0 has a base field but no amount field.
    for (int n = 0; n <= orv::HoogsteBTWKode; ++n)
        t.valutaBTWBasis[n] = geld(f, genummerd("ValutaBTWBasis", n));
    for (int n = 1; n <= orv::HoogsteBTWKode; ++n)
        t.valutaBTWBedrag[n] = geld(f, genummerd("ValutaBTWBedrag", n));
    t.valutaFactuurbedrag = geld(f, QStringLiteral("ValutaFactuurbedrag"));
    t.factuurkortingBasis = geld(f, QStringLiteral("FactuurkortingBasis"));
    t.factuurkortingBedrag = geld(f, QStringLiteral("FactuurkortingBedrag"));
    t.gewichtBruto = geld(f, QStringLiteral("GewichtBruto"));
    t.gewichtNetto = geld(f, QStringLiteral("GewichtNetto"));
    t.valutaOrderkortingTotaal = geld(f, QStringLiteral("ValutaOrderkortingTotaal"));
    return t;
}

void schrijfFactuurtotalen(Dataset &f, const orv::Factuurtotalen &t)
{
    // A field the header lacks makes fieldByName fail partway through the writes; the Bewerking of
    // the callers then cancels an edit they started.
    auto zet = [&f](const QString &veld, Money waarde) { f.fieldByName(veld).setAsMoney(waarde); };
    zet(QStringLiteral("ValutaSubtotaal"), t.valutaSubtotaal);
    for (int n = 0; n <= orv::HoogsteBTWKode; ++n)
        zet(genummerd("ValutaBTWBasis", n), t.valutaBTWBasis[n]);
    for (int n = 1; n <= orv::HoogsteBTWKode; ++n)
        zet(genummerd("ValutaBTWBedrag", n), t.valutaBTWBedrag[n]);
    zet(QStringLiteral("ValutaFactuurbedrag"), t.valutaFactuurbedrag);
    zet(QStringLiteral("FactuurkortingBasis"), t.factuurkortingBasis);
    zet(QStringLiteral("FactuurkortingBedrag"), t.factuurkortingBedrag);
    zet(QStringLiteral("GewichtBruto"), t.gewichtBruto);
    zet(QStringLiteral("GewichtNetto"), t.gewichtNetto);
    zet(QStringLiteral("ValutaOrderkortingTotaal"), t.valutaOrderkortingTotaal);
}

// A header save that computed these fields from the file under the write
// lock writes them over what the file holds: the values it compares with
// on writing are the file's.
void neemTotalenUitBestand(Dataset &f)
{
    // The costs, the percentage and every total, which are the fields that VolgFactuurtotalen sets
    // through the header fields and schrijfFactuurtotalen.
    QStringList velden{QStringLiteral("ValutaVrachtkosten"), QStringLiteral("ValutaOrderkosten"),
                       QStringLiteral("FactuurkortingPercentage"), QStringLiteral("ValutaSubtotaal"),
                       QStringLiteral("ValutaFactuurbedrag"), QStringLiteral("FactuurkortingBasis"),
                       QStringLiteral("FactuurkortingBedrag"), QStringLiteral("GewichtBruto"),
                       QStringLiteral("GewichtNetto"), QStringLiteral("ValutaOrderkortingTotaal")};
    for (int n = 0; n <= orv::HoogsteBTWKode; ++n)
        velden << genummerd("ValutaBTWBasis", n);
    for (int n = 1; n <= orv::HoogsteBTWKode; ++n)
        velden << genummerd("ValutaBTWBedrag", n);
    f.takeStoredValues(velden);
}

orv::Ordertotalen leesOrdertotalen(const Dataset &o)
{
    const Field &totaal = o.fieldByName(QStringLiteral("Ordertotaal"));
    // A null Ordertotaal stays empty rather than reading as zero, and schrijfOrdertotalen then
    // leaves that field as it is.
    return {totaal.isNull() ? std::nullopt : std::optional<Money>(totaal.asMoney()),
            geld(o, QStringLiteral("GewichtBruto")), geld(o, QStringLiteral("GewichtNetto")),
            geld(o, QStringLiteral("OrderkortingTotaal"))};
}

void schrijfOrdertotalen(Dataset &o, const orv::Ordertotalen &t)
{
    if (t.ordertotaal)
        o.fieldByName(QStringLiteral("Ordertotaal")).setAsMoney(*t.ordertotaal);
    o.fieldByName(QStringLiteral("GewichtBruto")).setAsMoney(t.gewichtBruto);
    o.fieldByName(QStringLiteral("GewichtNetto")).setAsMoney(t.gewichtNetto);
    o.fieldByName(QStringLiteral("OrderkortingTotaal")).setAsMoney(t.orderkortingTotaal);
}

} // namespace

// ---- Invoices --------------------------------------------------------------

bool TStandFac::BerekenFactuurregel(Dataset &Regel)
{
    // false means no article carries exactly this number; when one is found, the articles cursor
    // now stands on it.
    if (!zoekArtikel(*TableFArt, Regel))
        return false;
    // A line not in edit state is only positioned on its article: nothing is computed or written,
    // yet the answer is true.
    if (!Regel.isEditing())
        return true;

    // Only maatberekening is filled; the rest of instellingen keeps its defaults, and StandJet's
    // Controlebestand is not read.
    orv::FactuurInstellingen instellingen;
    instellingen.maatberekening = vlag(geopend(*TableFCtr), QStringLiteral("Maatberekening"));
    const orv::FactuurArtikel artikel{vlag(*TableFArt, QStringLiteral("Maatberekening")),
                                      kode(TableFArt->fieldByName(QStringLiteral("BTWKode")))};
    const orv::FactuurregelInvoer invoer{geld(Regel, QStringLiteral("Maat1")), geld(Regel, QStringLiteral("Maat2")),
                                         geld(Regel, QStringLiteral("Aantal")),
                                         geld(Regel, QStringLiteral("Stukprijs")),
                                         geld(Regel, QStringLiteral("Korting"))};
    const orv::FactuurregelUitkomst u = orv::BerekenFactuurregel(invoer, artikel, instellingen);
    if (u.buitenBereik)
        return true;   // nothing is written; the line's rules refuse it

    // Every field is found before the first is written.
    Field &maatBerekend = Regel.fieldByName(QStringLiteral("MaatBerekend"));
    Field &korting = Regel.fieldByName(QStringLiteral("Korting"));
    Field &kortingBedrag = Regel.fieldByName(QStringLiteral("KortingBedrag"));
    Field &btwKode = Regel.fieldByName(QStringLiteral("BTWKode"));
    Field &regeltotaal = Regel.fieldByName(QStringLiteral("Regeltotaal"));
    maatBerekend.setAsMoney(u.maatBerekend);
    // Korting is written only when the calculation reports it out of range; otherwise the typed
    // discount is left as it is.
    if (u.kortingBuitenBereik)
        korting.setAsMoney(u.korting);
    kortingBedrag.setAsMoney(u.kortingBedrag);
    // The line's BTWKode is set to the code the calculation answers, replacing what the line held.
    btwKode.setAsInteger(u.btwKode);
    regeltotaal.setAsMoney(u.regeltotaal);
    return true;
}

void TStandFac::TelFactuurbedragOp(Dataset &Factuur, int BTWKode, Money Bedrag, Money Aantal, Money GewichtBruto,
                                   Money GewichtNetto, Money KortingBedrag, bool Factuurkorting, bool BTWBerekenen)
{
    // Settings are read before the header goes into edit state, so a closed control record throws
    // while there is nothing yet to undo.
    const orv::FactuurInstellingen instellingen = leesInstellingen(*TableFCtr, *m_standJet.TableACtr);
    // From here on, an exception cancels an edit that this call started.
    Bewerking bewerking(Factuur);
    orv::Factuurtotalen totalen = leesFactuurtotalen(Factuur);
    const orv::Factuurbedrag bedrag{BTWKode, Bedrag, Aantal, GewichtBruto, GewichtNetto, KortingBedrag,
                                    Factuurkorting};
    // Adds one amount to the totals in memory; the header receives them only after the result has
    // been checked.
    const auto r = orv::TelFactuurbedragOp(totalen, instellingen, geld(Factuur, QStringLiteral("FactuurkortingPercentage")),
                                           BTWBerekenen, bedrag);
    weigerBijFout(r);
    schrijfFactuurtotalen(Factuur, totalen);
    // Recorded before geschreven(), so if recording throws, Bewerking still cancels an edit this
    // call started.
    LegBTWBerekeningVast(Factuur, instellingen, BTWBerekenen);
    // The header is left in edit state, not posted; posting is up to the caller.
    bewerking.geschreven();
}

void TStandFac::TelFactuurbedragOp(Dataset &Factuur, int BTWKode, Money Bedrag, Money Aantal, Money GewichtBruto,
                                   Money GewichtNetto, Money KortingBedrag, bool Factuurkorting,
                                   const Dataset &Debiteur)
{
    // The debtor's flag is resolved first, so a missing debtor throws before the header is
    // touched.
    TelFactuurbedragOp(Factuur, BTWKode, Bedrag, Aantal, GewichtBruto, GewichtNetto, KortingBedrag, Factuurkorting,
                       btwBerekenen(Debiteur));
}

void TStandFac::VervangFactuurbedrag(Dataset &Factuur, int BTWKode, Money Vorig, Money Nieuw, bool Factuurkorting,
                                     const Dataset &Debiteur, bool HandmatigeBTW)
{
    const orv::FactuurInstellingen instellingen = leesInstellingen(*TableFCtr, *m_standJet.TableACtr);
    Bewerking bewerking(Factuur);
    orv::Factuurtotalen totalen = leesFactuurtotalen(Factuur);
    // Vorig and Nieuw carry only the code, the amount and Factuurkorting, with the quantity,
    // weights and discount amount empty, so only the cost amount moves. For example, freight going
    // from 10.00 to 12.50 takes out 10.00 and adds 12.50 at the freight's code.
    const auto r = orv::VervangFactuurbedrag(
        totalen, instellingen, geld(Factuur, QStringLiteral("FactuurkortingPercentage")),
        btwBerekenen(Debiteur), {BTWKode, Vorig, {}, {}, {}, {}, Factuurkorting}, {BTWKode, Nieuw, {}, {}, {}, {}, Factuurkorting},
        HandmatigeBTW);
    weigerBijFout(r);
    schrijfFactuurtotalen(Factuur, totalen);
    // The debtor is read a second time, so this gives the flag used above only while the debtor
    // cursor stays on the same record.
    LegBTWBerekeningVast(Factuur, instellingen, btwBerekenen(Debiteur));
    bewerking.geschreven();
}

void TStandFac::HerberekenFactuurtotalen(Dataset &Factuur, Dataset &Regels, bool BTWBerekenen)
{
    const orv::FactuurInstellingen instellingen = leesInstellingen(*TableFCtr, *m_standJet.TableACtr);
    // Declared before Bewerking so that it is destroyed after it: a cancel caused by an exception
    // still happens with display updates suspended, and then updates resume.
    StilleWeergave stil(Factuur);
    Bewerking bewerking(Factuur);
    const orv::Factuurkop kop{geld(Factuur, QStringLiteral("FactuurkortingPercentage")),
                              geld(Factuur, QStringLiteral("ValutaVrachtkosten")),
                              geld(Factuur, QStringLiteral("ValutaOrderkosten"))};

    // The field references are taken once and stay bound to the lines dataset, so on each step of
    // leesRegels they read the current record.
    const Field &btwKode = Regels.fieldByName(QStringLiteral("BTWKode"));
    const Field &regeltotaal = Regels.fieldByName(QStringLiteral("Regeltotaal"));
    const Field &aantal = Regels.fieldByName(QStringLiteral("Aantal"));
    const Field &gewichtBruto = Regels.fieldByName(QStringLiteral("GewichtBruto"));
    const Field &gewichtNetto = Regels.fieldByName(QStringLiteral("GewichtNetto"));
    const Field &kortingBedrag = Regels.fieldByName(QStringLiteral("KortingBedrag"));
    const Field &factuurkorting = Regels.fieldByName(QStringLiteral("Factuurkorting"));
    const std::vector<orv::Factuurbedrag> regels = leesRegels<orv::Factuurbedrag>(Regels, [&] {
        return orv::Factuurbedrag{kode(btwKode),          regeltotaal.asMoney(),   aantal.asMoney(),
                                  gewichtBruto.asMoney(), gewichtNetto.asMoney(), kortingBedrag.asMoney(),
                                  factuurkorting.asBoolean()};
    });

    orv::Factuurtotalen totalen = leesFactuurtotalen(Factuur);
    const auto r = orv::HerberekenFactuurtotalen(totalen, instellingen, kop, BTWBerekenen, regels);
    weigerBijFout(r);
    schrijfFactuurtotalen(Factuur, totalen);
    LegBTWBerekeningVast(Factuur, instellingen, BTWBerekenen);
    bewerking.geschreven();
    stil.hervat();
    // Unlike TelFactuurbedragOp, this posts the header itself. geschreven() comes first, so a
    // failing post is not cancelled by Bewerking.
    Factuur.post();
}

void TStandFac::HerberekenFactuurtotalen(Dataset &Factuur, Dataset &Regels, const Dataset &Debiteur)
{
    HerberekenFactuurtotalen(Factuur, Regels, btwBerekenen(Debiteur));
}

orv::Berekeningsresultaat TStandFac::VolgFactuurtotalen(Dataset &Factuur, bool BTWBerekenen, bool HandmatigeBTW,
                                                       Factuurstand &Stand,
                                                       std::vector<orv::Kopconflict> &Conflicten)
{
    // Cleared first, so after any return the list holds only this call's conflicts.
    Conflicten.clear();
    const orv::FactuurInstellingen instellingen = leesInstellingen(*TableFCtr, *m_standJet.TableACtr);
    // A null column reads as zero money; any other value is converted through double.
    const auto bedrag = [](const QVariant &v) { return v.isNull() ? Money() : Money::fromDouble(v.toDouble()); };
    const qint64 factuur = Factuur.fieldByName(QStringLiteral("Factuur")).asInteger();
    orv::db::Database &db = *m_standJet.DAODatabaseHelvora;

    // The header's values as read, as this entry holds them and as the file
    // holds them now; a header the file does not hold (yet) is this entry's.
    Field &vracht = Factuur.fieldByName(QStringLiteral("ValutaVrachtkosten"));
    Field &orderkosten = Factuur.fieldByName(QStringLiteral("ValutaOrderkosten"));
    Field &percentage = Factuur.fieldByName(QStringLiteral("FactuurkortingPercentage"));
    // Three views of the costs, percentage and correction: gelezen as last read or written, getypt
    // as this entry holds them, and bestand as the file holds them now.
    orv::Kopwaarden gelezen = Stand.gelezen;
    orv::Kopwaarden getypt{vracht.asMoney(), orderkosten.asMoney(), percentage.asMoney(), Stand.correctie};
    // Without manual VAT the corrections are emptied on both sides before bestand is copied, so
    // all three are empty and cannot conflict.
    if (!HandmatigeBTW)
        gelezen.correctie = getypt.correctie = {};
    // Starts as gelezen so that, for an invoice the file does not hold yet, the file side equals
    // the read side and the merge takes this entry's values.
    orv::Kopwaarden bestand = gelezen;
    orv::db::PreparedStatement kop(db, QStringLiteral("SELECT ValutaVrachtkosten, ValutaOrderkosten, "
                                                      "FactuurkortingPercentage FROM FactuurFacturen "
                                                      "WHERE Factuur=:Factuur"));
    kop.execute({{QStringLiteral("Factuur"), factuur}});
    if (kop.next()) {
        bestand.vrachtkosten = bedrag(kop.value(0));
        bestand.orderkosten = bedrag(kop.value(1));
        bestand.kortingPercentage = bedrag(kop.value(2));
        if (HandmatigeBTW)
            bestand.correctie = orv::LeesBTWCorrectie(db, factuur);
    }
    kop.finish();
    // For example, freight read as 10, typed as 12 and found as 10 in the file merges to 12, while
    // freight found as 11 with 12 typed is a conflict.
    orv::Kopsamenvoeging samen = orv::VoegKopSamen(gelezen, getypt, bestand);
    if (!samen.conflicten.empty()) {
        QStringList meldingen;
        for (const orv::Kopconflict &c : samen.conflicten)
            meldingen << c.melding();
        Conflicten = std::move(samen.conflicten);
        return orv::Berekeningsresultaat::geweigerd(meldingen.join(QStringLiteral("; ")));
    }
    const orv::Kopwaarden &waarden = samen.waarden;
    // The costs are checked against the money range before any line is read; the percentage is not
    // checked here.
    for (Money m : {waarden.vrachtkosten, waarden.orderkosten})
        if (orv::isBuitenBereik(m))
            return orv::Berekeningsresultaat::buitenBereik();

    // Lines are read from the file as it is now, not from a lines cursor, so lines saved by other
    // entries are counted too.
    orv::db::PreparedStatement lees(db, QStringLiteral("SELECT Regelnummer, BTWKode, Regeltotaal, Aantal, "
                                                       "GewichtBruto, GewichtNetto, KortingBedrag, Factuurkorting "
                                                       "FROM FactuurFactuurregels WHERE Factuur=:Factuur "
                                                       "ORDER BY Regelnummer"));
    lees.execute({{QStringLiteral("Factuur"), factuur}});
    std::set<qint64> inBestand;
    std::vector<orv::Factuurbedrag> regels;
    while (lees.next()) {
        // A code beyond the range of int stays out of range (see kode()).
        const int k = static_cast<int>(std::clamp<qint64>(lees.value(1).toLongLong(), std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
        regels.push_back({k, bedrag(lees.value(2)), bedrag(lees.value(3)), bedrag(lees.value(4)),
                          bedrag(lees.value(5)), bedrag(lees.value(6)), lees.value(7).toBool()});
        // The line numbers are gathered so that Stand.regelsInBestand can record which lines the
        // file held.
        inBestand.insert(lees.value(0).toLongLong());
    }
    lees.finish();

    orv::Factuurtotalen totalen = leesFactuurtotalen(Factuur);
    const orv::Factuurkop bron{waarden.kortingPercentage, waarden.vrachtkosten, waarden.orderkosten};
    // A refusal returns before anything is written: the correction, the header fields and Stand
    // all stay as they were.
    if (auto r = orv::HerberekenFactuurtotalen(totalen, instellingen, bron, BTWBerekenen, regels); !r)
        return r;
    // The correction is judged against the freshly computed totals before it is added.
    const orv::BTWCorrectie correctie = orv::GeldigeBTWCorrectie(waarden.correctie, totalen, BTWBerekenen, HandmatigeBTW);
    if (auto r = orv::TelBTWCorrectieOp(totalen, correctie); !r)
        return r;
    // Written to the file before the header fields change; within the caller's write transaction,
    // both are committed together.
    orv::SchrijfBTWCorrectie(db, factuur, correctie, orv::BTWBerekeningVolgens(instellingen, BTWBerekenen));
    // Each field is set only when its value differs, so an unchanged field is not written.
    if (vracht.asMoney() != waarden.vrachtkosten)
        vracht.setAsMoney(waarden.vrachtkosten);
    if (orderkosten.asMoney() != waarden.orderkosten)
        orderkosten.setAsMoney(waarden.orderkosten);
    if (percentage.asMoney() != waarden.kortingPercentage)
        percentage.setAsMoney(waarden.kortingPercentage);
    schrijfFactuurtotalen(Factuur, totalen);
    // Must follow the writes above, because it covers the same fields they set.
    neemTotalenUitBestand(Factuur);
    LegBTWBerekeningVast(Factuur, instellingen, BTWBerekenen);
    // Stand now describes what was just written, and the next call uses it as its read side.
    Stand.gelezen = {waarden.vrachtkosten, waarden.orderkosten, waarden.kortingPercentage, correctie};
    Stand.geboekteVrachtkosten = waarden.vrachtkosten;
    Stand.geboekteOrderkosten = waarden.orderkosten;
    Stand.correctie = correctie;
    Stand.regelsInBestand = std::move(inBestand);
    return orv::Berekeningsresultaat::gelukt();
}

void TStandFac::LegBTWBerekeningVast(const Dataset &Factuur, const orv::FactuurInstellingen &Instellingen,
                                     bool BTWBerekenen)
{
    orv::db::Database *db = m_standJet.DAODatabaseHelvora;
    const qint64 factuur = Factuur.fieldByName(QStringLiteral("Factuur")).asInteger();
    // Without a connected database, nothing is recorded either, and no error is raised.
    if (!db || !db->isConnected() || factuur <= 0)
        return;   // no invoice number yet: its first save records it
    // A header being inserted is a new invoice: no correction of an invoice
    // that had its number before carries over.
    orv::FactuurBTWBerekeningOpslag(*db).legVast(factuur, orv::BTWBerekeningVolgens(Instellingen, BTWBerekenen),
                                                 Factuur.state() == Dataset::State::Insert);
}

// ---- Orders ----------------------------------------------------------------

bool TStandFac::BerekenMaatOrderregel(Dataset &Regel)
{
    // The same lookup and positioning as BerekenFactuurregel; only MaatBerekend is written.
    if (!zoekArtikel(*TableFArt, Regel))
        return false;
    if (!Regel.isEditing())
        return true;
    // The control record must be open, because geopend throws otherwise; the article's flag comes
    // from the record zoekArtikel just positioned.
    const Money maat = orv::BerekenMaatOrderregel(geld(Regel, QStringLiteral("Maat1")), geld(Regel, QStringLiteral("Maat2")),
                                                  vlag(geopend(*TableFCtr), QStringLiteral("Maatberekening")),
                                                  vlag(*TableFArt, QStringLiteral("Maatberekening")));
    Regel.fieldByName(QStringLiteral("MaatBerekend")).setAsMoney(maat);
    return true;
}

void TStandFac::TelOrderregelOp(Dataset &Order, Money Aantal, Money AantalBackorder, Money Prijs, Money Korting,
                                Money MaatBerekend, Money GewichtBruto, Money GewichtNetto)
{
    // The same pattern as TelFactuurbedragOp, but no settings are read: the order totals need no
    // control record.
    Bewerking bewerking(Order);
    orv::Ordertotalen totalen = leesOrdertotalen(Order);
    // A refusal throws before schrijfOrdertotalen, so the header fields stay unchanged and an edit
    // this call started is cancelled.
    weigerBijFout(orv::TelOrderregelOp(
        totalen, {Aantal, AantalBackorder, Prijs, Korting, MaatBerekend, GewichtBruto, GewichtNetto}));
    schrijfOrdertotalen(Order, totalen);
    bewerking.geschreven();
}

void TStandFac::HerberekenOrdertotalen(Dataset &Order, Dataset &Regels)
{
    StilleWeergave stil(Order);
    Bewerking bewerking(Order);

    const Field &aantal = Regels.fieldByName(QStringLiteral("Aantal"));
    const Field &aantalBackorder = Regels.fieldByName(QStringLiteral("AantalBackorder"));
    const Field &prijs = Regels.fieldByName(QStringLiteral("Prijs"));
    const Field &korting = Regels.fieldByName(QStringLiteral("Korting"));
    const Field &maatBerekend = Regels.fieldByName(QStringLiteral("MaatBerekend"));
    const Field &gewichtBruto = Regels.fieldByName(QStringLiteral("GewichtBruto"));
    const Field &gewichtNetto = Regels.fieldByName(QStringLiteral("GewichtNetto"));
    const std::vector<orv::Orderregel> regels = leesRegels<orv::Orderregel>(Regels, [&] {
        return orv::Orderregel{aantal.asMoney(),       aantalBackorder.asMoney(), prijs.asMoney(),
                               korting.asMoney(),      maatBerekend.asMoney(),    gewichtBruto.asMoney(),
                               gewichtNetto.asMoney()};
    });

    // Starts from default totals, not the header's, so the outcome rests on the lines alone.
    orv::Ordertotalen totalen;
    weigerBijFout(orv::HerberekenOrdertotalen(totalen, regels));
    schrijfOrdertotalen(Order, totalen);
    bewerking.geschreven();
    stil.hervat();
    // As with invoices, the header is posted here after geschreven(), with display updates already
    // resumed.
    Order.post();
}

// ---- Checks before a line is saved --------------------------------------

namespace {

// The message both checks give when the line by itself is too large.
const QString RegelTeGroot = QStringLiteral("Het bedrag van de regel is te groot");

} // namespace

orv::Berekeningsresultaat TStandFac::ToetsFactuurregel(const Dataset &Factuur, const QString &Artikelnummer,
                                                      const orv::FactuurregelInvoer &Regel, Money GewichtBruto,
                                                      Money GewichtNetto, bool Factuurkorting,
                                                      const orv::Factuurbedrag &Oud, bool BTWBerekenen)
{
    const orv::FactuurInstellingen instellingen = leesInstellingen(*TableFCtr, *m_standJet.TableACtr);
    orv::FactuurArtikel artikel;
    // An unknown article or a closed articles cursor is not an error: the line is checked with a
    // default FactuurArtikel. A found article moves the articles cursor, even though nothing is
    // written.
    if (TableFArt->isActive() && TableFArt->locate(QStringLiteral("Artikelnummer"), Artikelnummer))
        artikel = {vlag(*TableFArt, QStringLiteral("Maatberekening")),
                   kode(TableFArt->fieldByName(QStringLiteral("BTWKode")))};
    const orv::FactuurregelUitkomst u = orv::BerekenFactuurregel(Regel, artikel, instellingen);
    // An out-of-range line calculation is a refusal here, whereas BerekenFactuurregel answers true
    // and leaves the refusal to the line's rules.
    if (u.buitenBereik)
        return orv::Berekeningsresultaat::geweigerd(RegelTeGroot);
    const orv::Factuurbedrag nieuw{u.btwKode, u.regeltotaal, Regel.aantal, GewichtBruto, GewichtNetto,
                                   u.kortingBedrag, Factuurkorting};
    const Money korting = geld(Factuur, QStringLiteral("FactuurkortingPercentage"));
    // The line alone, then in the header's totals.
    orv::Factuurtotalen alleen;
    // The line is first added to empty totals, so a line too large on its own gets the line
    // message rather than the total message.
    if (!orv::TelFactuurbedragOp(alleen, instellingen, korting, BTWBerekenen, nieuw))
        return orv::Berekeningsresultaat::geweigerd(RegelTeGroot);
    orv::Factuurtotalen totalen = leesFactuurtotalen(Factuur);
    // The old contribution is taken out first. For example, with a subtotal of 900 and a line
    // changed from 100 to 150, the check sees 900 − 100 + 150 = 950, not 1050.
    if (auto r = orv::TelFactuurbedragOp(totalen, instellingen, korting, BTWBerekenen, Oud.tegenboeking()); !r)
        return r;
    if (!orv::TelFactuurbedragOp(totalen, instellingen, korting, BTWBerekenen, nieuw))
        return orv::Berekeningsresultaat::geweigerd(QStringLiteral("Het totaal van de factuur wordt te groot"));
    return orv::Berekeningsresultaat::gelukt();
}

orv::Berekeningsresultaat TStandFac::ToetsOrderregel(const Dataset &Order, const QString &Artikelnummer, Money Maat1,
                                                    Money Maat2, const orv::Orderregel &Nieuw,
                                                    const orv::Orderregel &Oud)
{
    // When the article cannot be found, the flag stays false and the size is computed without the
    // article's size flag.
    bool artikelMaat = false;
    if (TableFArt->isActive() && TableFArt->locate(QStringLiteral("Artikelnummer"), Artikelnummer))
        artikelMaat = vlag(*TableFArt, QStringLiteral("Maatberekening"));
    // Nieuw's maatBerekend is replaced by one computed from Maat1 and Maat2 by the article, so the
    // value the caller passed in plays no part.
    orv::Orderregel nieuw = Nieuw;
    nieuw.maatBerekend = orv::BerekenMaatOrderregel(Maat1, Maat2, vlag(geopend(*TableFCtr), QStringLiteral("Maatberekening")),
                                                    artikelMaat);
    // Four zero amounts; Ordertotaal is present as zero, unlike a null read from the header, so
    // the line's own total is measured.
    orv::Ordertotalen alleen{Money(), Money(), Money(), Money()};
    // A computed size out of range is refused before it enters the totals.
    if (orv::isBuitenBereik(nieuw.maatBerekend) || !orv::TelOrderregelOp(alleen, nieuw))
        return orv::Berekeningsresultaat::geweigerd(RegelTeGroot);
    orv::Ordertotalen totalen = leesOrdertotalen(Order);
    // As with invoices: the old line is taken out before the new one is added, and a refusal here
    // keeps its own message.
    if (auto r = orv::TelOrderregelOp(totalen, Oud.tegenboeking()); !r)
        return r;
    if (!orv::TelOrderregelOp(totalen, nieuw))
        return orv::Berekeningsresultaat::geweigerd(QStringLiteral("Het totaal van de order wordt te groot"));
    return orv::Berekeningsresultaat::gelukt();
}
