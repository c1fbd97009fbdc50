#include "documents/Factuurinvoer.h"

#include <utility>

#include <QFileInfo>

#include "data/Berekening.h"
#include "data/DataQueryOpzoeken.h"
#include "data/FactuurBTWBerekening.h"
#include "data/Schema.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/RecordList.h"
#include "platform/db/Table.h"

namespace orv {

namespace {

const QString Kop = QStringLiteral("FactuurFacturen");
const QString Regels = QStringLiteral("FactuurFactuurregels");

Money geld(const db::Dataset &d, const QString &veld)
{
    return d.fieldByName(veld).asMoney();
}

Money btwTotaal(const db::Dataset &kop)
{
    Money totaal;
    for (int i = 1; i <= 5; ++i)
        totaal += geld(kop, QStringLiteral("ValutaBTWBedrag%1").arg(i));
    return totaal;
}

void zetFormaat(std::vector<db::FieldDef> &defs, const QString &veld, const QString &weergave)
{
    for (db::FieldDef &d : defs)
        if (d.name == veld)
            d.displayFormat = weergave;
}

} // namespace

const QStringList &Factuurinvoer::OudeRegelVelden()
{
    static const QStringList velden{
        "Regelnummer", "Artikelnummer", "Omschrijving", "Aantal", "Stukprijs", "Korting", "Regeltotaal",
        "Datum", "Kostenplaats", "BTWKode", "Order", "Orderregel", "Maat1", "Maat2", "MaatBerekend", "Betreft",
        "GewichtBruto", "GewichtNetto", "KortingBedrag", "Factuurkorting"};
    return velden;
}

QString Factuurinvoer::statusTekst(int status)
{
    switch (status) {
    case 0:
        return QStringLiteral("Concept");
    case 1:
        return QStringLiteral("Definitief en geprint");
    case 2:
        return QStringLiteral("Definitief, geprint en geïntegreerd");
    default:
        return QStringLiteral("Onbekend");
    }
}

Factuurinvoer::Factuurinvoer(TStandJet &standJet, TStandFac &standFac, QObject *parent)
    : Documentinvoer({FactuurNummers(), QStringLiteral("ParFactuur"), Regels, QStringLiteral("Stukprijs"),
                      OudeRegelVelden(), QStringLiteral("factuurnummer")},
                     standJet, standFac, parent)
{
    QueryEenFactuur = new db::Query(this);
    QueryEenFactuur->setObjectName(QStringLiteral("QueryEenFactuur"));
    QueryEenFactuur->setSql({QStringLiteral("SELECT *"), QStringLiteral("FROM FactuurFacturen"),
                             QStringLiteral("WHERE Factuur=:ParFactuur;")});
    QueryEenFactuur->setUpdateTable(Kop, {QStringLiteral("Factuur")});
    std::vector<db::FieldDef> kopVelden = schema::veldDeclaraties(*schema::tabel(Kop));
    zetFormaat(kopVelden, QStringLiteral("Omrekenfaktor"), QStringLiteral("#0.00000"));
    // Amounts typed in the header are whole cents, as they show.
    for (db::FieldDef &d : kopVelden)
        if (d.name == QLatin1String("ValutaVrachtkosten") || d.name == QLatin1String("ValutaOrderkosten")
            || d.name.startsWith(QLatin1String("ValutaBTWBedrag"))) {
            d.roundTypedToCents = true;
            zetInvoerBereik(kopVelden, d.name, GrensKosten);
        }
    kopVelden.push_back({.name = QStringLiteral("calcValutaBTWTotaal"), .kind = db::FieldKind::Float,
                   .displayFormat = QStringLiteral("##,###,##0.00"), .readOnly = true, .calculated = true});
    kopVelden.push_back({.name = QStringLiteral("lookupValuta"), .kind = db::FieldKind::Text, .size = 5, .readOnly = true,
                   .keyFields = QStringLiteral("Valutakode"), .lookupDataset = standFac.TableFVal,
                   .lookupKeyFields = QStringLiteral("Valutakode"),
                   .lookupResultField = QStringLiteral("OmschrijvingVerkort")});
    QueryEenFactuur->setFieldDefs(kopVelden);
    QueryEenFactuur->onCalcFields.add(this, [](db::Dataset &d) {
        d.fieldByName(QStringLiteral("calcValutaBTWTotaal")).setAsMoney(btwTotaal(d));
    });

    QueryFactuurregels = new db::Query(this);
    QueryFactuurregels->setObjectName(QStringLiteral("QueryFactuurregels"));
    QueryFactuurregels->setSql({QStringLiteral("SELECT *"), QStringLiteral("FROM FactuurFactuurregels"),
                                QStringLiteral("WHERE Factuur=:ParFactuur"), QStringLiteral("ORDER BY Regelnummer;")});
    QueryFactuurregels->setUpdateTable(Regels, {QStringLiteral("Factuur"), QStringLiteral("Regelnummer")});
    std::vector<db::FieldDef> regels = schema::veldDeclaraties(*schema::tabel(Regels));
    zetFormaat(regels, QStringLiteral("Regelnummer"), QStringLiteral("##0"));
    zetRegelbereiken(regels, {"Aantal", "Stukprijs"});
    regels.push_back({.name = QStringLiteral("lookupArtikelNaam"), .kind = db::FieldKind::Text, .size = 50,
                      .readOnly = true, .keyFields = QStringLiteral("Artikelnummer"),
                      .lookupDataset = standFac.TableFArt, .lookupKeyFields = QStringLiteral("Artikelnummer"),
                      .lookupResultField = QStringLiteral("Naam")});
    QueryFactuurregels->setFieldDefs(regels);

    koppel(QueryEenFactuur, QueryFactuurregels);
    // A save of a concept header reads the file and writes the header in
    // one write transaction, which volgTotalen starts and these end.
    QueryEenFactuur->afterPost.add(this, [this](db::Dataset &) {
        beeindigTransactie(true);
        naKopOpslaan();
    });
    QueryEenFactuur->postError.add(this, [this](db::Dataset &, const db::DatabaseError &) { beeindigTransactie(false); });

    // What one entry read and typed never reaches the next invoice.
    connect(this, &Documentinvoer::invoerGesloten, this, [this] {
        m_stand = {};
        m_getoondeBTW = {};
    });
    connect(this, &Documentinvoer::invoerGeopend, this, [this] {
        btwHandmatig = false;
        const Money vracht = geld(kop(), QStringLiteral("ValutaVrachtkosten"));
        const Money orderkosten = geld(kop(), QStringLiteral("ValutaOrderkosten"));
        m_stand = {{vracht, orderkosten, geld(kop(), QStringLiteral("FactuurkortingPercentage")), {}},
                   vracht, orderkosten, {}, {}};
        // The VAT amounts as stored hold the correction recorded with the
        // invoice, where one may be typed.
        if (handmatigToegestaan())
            m_stand.correctie = LeesBTWCorrectie(*this->standJet().DAODatabaseHelvora, huidigDocument());
        m_stand.gelezen.correctie = m_stand.correctie;
        onthoudGetoondeBTW();
        m_vreemdeRegels = false;
        m_datumBijOpenen = kop().fieldByName(QStringLiteral("Datum")).value();
    });
}

Factuurinvoer::~Factuurinvoer() = default;

void Factuurinvoer::vulNieuweKop(db::Dataset &kop)
{
    const db::Table &deb = *standJet().TableADeb;
    const db::Table &ctr = *standFac().TableFCtr;
    const auto debiteurVeld = [&deb](const char *veld) -> const db::Field & {
        return deb.fieldByName(QString::fromLatin1(veld));
    };
    const auto zet = [&kop](const char *veld) -> db::Field & { return kop.fieldByName(QString::fromLatin1(veld)); };
    zet("Factuur").setAsInteger(huidigDocument());
    zet("Debiteurennummer").setAsInteger(huidigeDebiteur());
    zet("Datum").setAsDateTime(datumInBoekjaar());
    zet("Factuurdebiteur").setAsInteger(debiteurVeld("Factuurdebiteur").asInteger());
    zet("KodeVerwerking").setAsInteger(0);
    for (const char *veld : {"Groep", "Route", "Betalingsregeling", "BetalingsregelingDagen", "Valutakode"})
        zet(veld).setAsInteger(debiteurVeld(veld).asInteger());
    zet("BetalingsregelingPercentage").setAsMoney(debiteurVeld("BetalingsregelingPercentage").asMoney());
    zet("Orderkorting").setAsMoney(kortingVanKlasse(debiteurVeld("Korting").asInteger()));
    // The currency's rate; 1 for a currency without a row.
    const QVariant koers = standJet().DAODatabaseHelvora->scalar(
        QStringLiteral("SELECT COALESCE(\"Koers\", 0) FROM \"FactuurValutakode\" WHERE \"Valutakode\" = :v"),
        {{QStringLiteral("v"), debiteurVeld("Valutakode").asInteger()}});
    zet("Omrekenfaktor").setAsFloat(koers.isValid() ? koers.toDouble() : 1.0);
    zet("Factuurkode").setAsInteger(0);
    zet("GBasisbedrag").setAsMoney(Money());
    zet("GPercentage").setAsMoney(ctr.isActive() && !ctr.isEmpty() ? geld(ctr, QStringLiteral("GPercentage")) : Money());
    zet("ValutaOrderkortingTotaal").setAsMoney(Money());
    zet("FactuurkortingPercentage").setAsMoney(debiteurVeld("FactuurkortingPercentage").asMoney());
}

QString Factuurinvoer::kopRegels(db::Dataset &kop)
{
    QString meldingen;
    if (isKortingBuitenBereik(geld(kop, QStringLiteral("Orderkorting"))))
        meldingen += QStringLiteral("Orderkorting te groot; ");
    // A final invoice keeps the date it was printed with, even after the
    // invoicing year has moved on.
    const db::Field &datum = kop.fieldByName(QStringLiteral("Datum"));
    const bool datumGewijzigd = kop.state() == db::Dataset::State::Insert || datum.value() != m_datumBijOpenen;
    if ((kop.fieldByName(QStringLiteral("KodeVerwerking")).asInteger() == 0 || datumGewijzigd) && buitenBoekjaar(datum))
        meldingen += QStringLiteral("Datum niet correct; ");
    const Money factuurkorting = geld(kop, QStringLiteral("FactuurkortingPercentage"));
    if (factuurkorting < Money() || factuurkorting > Money::fromUnits(50))
        meldingen += QStringLiteral("Factuurkorting niet juist; ");
    if (!meldingen.isEmpty())
        return meldingen;
    if (kop.fieldByName(QStringLiteral("Factuurkode")).asInteger() == 0)
        kop.fieldByName(QStringLiteral("GBasisbedrag")).setAsMoney(Money());
    return volgTotalen(kop);
}

QString Factuurinvoer::volgTotalen(db::Dataset &kop)
{
    // Whichever way a concept invoice is saved (a cost edit that was never
    // left included), its totals follow from the header as the file holds it
    // now with this entry's changes on top (this runs under the write lock of
    // the post); the VAT amounts, where they may be typed, keep the
    // correction typed by hand.
    if (alleenBekijken || kop.fieldByName(QStringLiteral("KodeVerwerking")).asInteger() != 0 || !zorgVoorDebiteur())
        return {};
    // A new header has nothing typed in it yet.
    if (kop.state() == db::Dataset::State::Insert) {
        m_stand = {};
        m_getoondeBTW = {};
    } else {
        neemGetypteBTW();
    }
    const bool btw = standJet().TableADeb->fieldByName(QStringLiteral("BTWBerekenen")).asBoolean();
    TStandFac::Factuurstand stand = m_stand;
    // From reading the file to writing the header no other workstation
    // writes: the transaction ends when the header is written (or not).
    db::Database &db = *standJet().DAODatabaseHelvora;
    if (!db.inTransaction()) {
        db.startTransaction();
        m_eigenTransactie = true;
    }
    std::vector<Kopconflict> conflicten;
    try {
        if (const auto r = standFac().VolgFactuurtotalen(kop, btw, handmatigToegestaan(), stand, conflicten); !r) {
            beeindigTransactie(false);
            if (conflicten.empty())
                return r.melding() + QStringLiteral("; ");
        }
    } catch (...) {
        beeindigTransactie(false);
        throw;
    }
    if (!conflicten.empty()) {
        // Nothing was written: the clerk chooses, outside the write lock,
        // and the entry stays open with the values chosen.
        db.afterTransaction([this, conflicten] { laatKiezen(conflicten); });
        throw db::Abort();
    }
    // The lines of the file that the grid does not show are shown after the save.
    m_vreemdeRegels = false;
    const std::set<qint64> getoond = regelnummers();
    for (qint64 nummer : stand.regelsInBestand)
        if (!getoond.contains(nummer))
            m_vreemdeRegels = true;
    stand.regelsInBestand.clear();
    m_stand = std::move(stand);
    onthoudGetoondeBTW();
    return {};
}

std::set<qint64> Factuurinvoer::regelnummers()
{
    // The numbers of the lines the grid holds, read without moving its cursor.
    std::set<qint64> uit;
    db::Query &r = regels();
    const std::unique_ptr<db::RecordList> lijst = r.recordList();
    if (!lijst)
        return uit;
    const db::Field &nummer = r.fieldByName(QStringLiteral("Regelnummer"));
    for (int i = 0; i < lijst->count(); ++i)
        r.readThrough(lijst->at(i), [&] { uit.insert(nummer.asInteger()); });
    return uit;
}

bool Factuurinvoer::handmatigToegestaan() const
{
    const db::Table &ctr = *standFac().TableFCtr;
    return ctr.isActive() && !ctr.isEmpty() && ctr.fieldByName(QStringLiteral("BTWHandmatigToegestaan")).asBoolean();
}

BTWCorrectie Factuurinvoer::btwBedragen() const
{
    BTWCorrectie btw{};
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        btw[n] = geld(kop(), QStringLiteral("ValutaBTWBedrag%1").arg(n));
    return btw;
}

void Factuurinvoer::onthoudGetoondeBTW()
{
    m_getoondeBTW = btwBedragen();
}

void Factuurinvoer::neemGetypteBTW()
{
    // What the clerk typed over what the entry showed changes the correction
    // by as much.
    if (!handmatigToegestaan())
        return;
    const BTWCorrectie nu = btwBedragen();
    for (int n = 1; n <= HoogsteBTWKode; ++n) {
        if (nu[n] == m_getoondeBTW[n])
            continue;
        // No VAT is charged on nothing: the amount goes back.
        if (geld(kop(), QStringLiteral("ValutaBTWBasis%1").arg(n)).isZero()) {
            meld(QStringLiteral("BTW-kode %1 heeft geen basis; het getypte BTW-bedrag %2 vervalt")
                     .arg(n)
                     .arg(fmt::formatFixed(nu[n], 2)));
            kop().fieldByName(QStringLiteral("ValutaBTWBedrag%1").arg(n)).setAsMoney(m_getoondeBTW[n]);
            continue;
        }
        m_stand.correctie[n] += nu[n] - m_getoondeBTW[n];
    }
    m_getoondeBTW = btwBedragen();
}

void Factuurinvoer::zetBTWHandmatig(bool aan)
{
    const bool was = std::exchange(btwHandmatig, aan);
    if (!was || aan || !isOpen() || isAlleenLezen())
        return;
    laatCorrectieVervallen();
}

void Factuurinvoer::laatCorrectieVervallen()
{
    // The VAT amounts go back to what the calculation gives.
    neemGetypteBTW();
    if (!kop().isEditing())
        kop().edit();
    Factuurtotalen t;
    t.valutaSubtotaal = geld(kop(), QStringLiteral("ValutaSubtotaal"));
    t.factuurkortingBedrag = geld(kop(), QStringLiteral("FactuurkortingBedrag"));
    t.valutaBTWBedrag = btwBedragen();
    if (TelBTWCorrectieOp(t, ZonderBTWCorrectie(m_stand.correctie))) {
        for (int n = 1; n <= HoogsteBTWKode; ++n)
            kop().fieldByName(QStringLiteral("ValutaBTWBedrag%1").arg(n)).setAsMoney(t.valutaBTWBedrag[n]);
        kop().fieldByName(QStringLiteral("ValutaFactuurbedrag")).setAsMoney(t.valutaFactuurbedrag);
    }
    m_stand.correctie = {};
    onthoudGetoondeBTW();
}

void Factuurinvoer::laatKiezen(const std::vector<Kopconflict> &conflicten)
{
    if (!isOpen() || !kop().isActive())
        return;
    if (!kop().isEditing())
        kop().edit();
    for (const Kopconflict &c : conflicten) {
        const bool eigen = vrager && vrager(c.vraag());
        // Either way the file's value is the one this entry goes on from.
        Kopwaarde(m_stand.gelezen, c.veld, c.btwKode) = c.bestand;
        if (eigen)
            continue;
        switch (c.veld) {
        case Kopveld::Vrachtkosten:
            kop().fieldByName(QStringLiteral("ValutaVrachtkosten")).setAsMoney(c.bestand);
            verwerkVrachtkosten();
            break;
        case Kopveld::Orderkosten:
            kop().fieldByName(QStringLiteral("ValutaOrderkosten")).setAsMoney(c.bestand);
            verwerkOrderkosten();
            break;
        case Kopveld::KortingPercentage:
            kop().fieldByName(QStringLiteral("FactuurkortingPercentage")).setAsMoney(c.bestand);
            break;
        case Kopveld::BTWCorrectie: {
            // The VAT amount shown moves with its correction.
            neemGetypteBTW();
            const Money verschil = c.bestand - m_stand.correctie[std::size_t(c.btwKode)];
            m_stand.correctie[std::size_t(c.btwKode)] = c.bestand;
            db::Field &btw = kop().fieldByName(QStringLiteral("ValutaBTWBedrag%1").arg(c.btwKode));
            db::Field &bedrag = kop().fieldByName(QStringLiteral("ValutaFactuurbedrag"));
            btw.setAsMoney(btw.asMoney() + verschil);
            bedrag.setAsMoney(bedrag.asMoney() + verschil);
            onthoudGetoondeBTW();
            break;
        }
        }
    }
}

void Factuurinvoer::metCorrectie(const std::function<void()> &berekening)
{
    // The calculation goes on from the VAT amounts it gives itself; the
    // correction typed by hand is added to what it gives while "Handmatig"
    // is ticked. Without the tick a change computes the VAT amounts again.
    neemGetypteBTW();
    if (!btwHandmatig && !isLeeg(m_stand.correctie))
        laatCorrectieVervallen();
    const BTWCorrectie correctie = m_stand.correctie;
    const auto zet = [this](const BTWCorrectie &c) {
        if (isLeeg(c))
            return;
        Factuurtotalen t;
        t.valutaSubtotaal = geld(kop(), QStringLiteral("ValutaSubtotaal"));
        t.factuurkortingBedrag = geld(kop(), QStringLiteral("FactuurkortingBedrag"));
        t.valutaBTWBedrag = btwBedragen();
        if (const auto r = TelBTWCorrectieOp(t, c); !r)
            throw db::DatabaseError(r.melding());
        if (!kop().isEditing())
            kop().edit();
        for (int n = 1; n <= HoogsteBTWKode; ++n)
            kop().fieldByName(QStringLiteral("ValutaBTWBedrag%1").arg(n)).setAsMoney(t.valutaBTWBedrag[n]);
        kop().fieldByName(QStringLiteral("ValutaFactuurbedrag")).setAsMoney(t.valutaFactuurbedrag);
    };
    zet(ZonderBTWCorrectie(correctie));
    try {
        berekening();
    } catch (...) {
        zet(correctie);
        onthoudGetoondeBTW();
        throw;
    }
    // A correction goes with its reason: the code's basis, VAT charged to
    // the debtor, VAT typed by hand allowed.
    Factuurtotalen berekend;
    for (int n = 0; n <= HoogsteBTWKode; ++n)
        berekend.valutaBTWBasis[n] = geld(kop(), QStringLiteral("ValutaBTWBasis%1").arg(n));
    m_stand.correctie = GeldigeBTWCorrectie(
        correctie, berekend, standJet().TableADeb->fieldByName(QStringLiteral("BTWBerekenen")).asBoolean(),
        handmatigToegestaan());
    zet(m_stand.correctie);
    onthoudGetoondeBTW();
}

void Factuurinvoer::beeindigTransactie(bool vastleggen)
{
    if (!std::exchange(m_eigenTransactie, false))
        return;
    db::Database &db = *standJet().DAODatabaseHelvora;
    if (!db.inTransaction())
        return;
    if (vastleggen) {
        db.commit();
    } else {
        try {
            db.rollbackQuietly();   // nothing was written yet
        } catch (...) {
            // The error that brought us here is the one to report.
        }
    }
}

void Factuurinvoer::naKopOpslaan()
{
    // Lines another workstation added show once nothing is being typed in
    // the grid.
    db::Query &r = regels();
    if (!m_vreemdeRegels || !r.isActive() || r.isEditing())
        return;
    r.refresh();
    m_vreemdeRegels = false;
}

void Factuurinvoer::vulNieuweRegel(db::Dataset &regel)
{
    const auto geldVeld = [&regel](const char *veld, Money waarde) {
        regel.fieldByName(QString::fromLatin1(veld)).setAsMoney(waarde);
    };
    geldVeld("Aantal", Money::fromUnits(1));
    for (const char *veld : {"Stukprijs", "Regeltotaal", "Maat1", "Maat2", "KortingBedrag"})
        geldVeld(veld, Money());
    for (const char *veld : {"Kostenplaats", "BTWKode", "Order", "Orderregel"})
        regel.fieldByName(QString::fromLatin1(veld)).setAsInteger(0);
    const bool metKop = kop().isActive() && !kop().isEmpty();
    // The header's discount; one outside -90 .. 90 (not saved yet: the
    // header's rule refuses it) gives the line none, as it would count.
    const Money korting = metKop ? geld(kop(), QStringLiteral("Orderkorting")) : Money();
    geldVeld("Korting", isKortingBuitenBereik(korting) ? Money() : korting);
    if (metKop)
        regel.fieldByName(QStringLiteral("Datum")).setValue(kop().fieldByName(QStringLiteral("Datum")).value());
    regel.fieldByName(QStringLiteral("Factuurkorting")).setAsBoolean(false);
}

bool Factuurinvoer::orderVanDebiteur(qint64 order) const
{
    return standJet()
               .DAODatabaseHelvora
               ->scalar(QStringLiteral("SELECT COUNT(*) FROM \"FactuurOrders\" WHERE \"Order\" = :o "
                                       "AND \"Debiteurennummer\" = :d"),
                        {{QStringLiteral("o"), order}, {QStringLiteral("d"), huidigeDebiteur()}})
               .toLongLong()
           > 0;
}

QString Factuurinvoer::bereikFout(const QString &veld, std::optional<Money> waarde)
{
    const db::Dataset &r = regels();
    const auto g = [&](const char *naam) { return regelbedrag(naam, veld, waarde); };
    const auto o = [this](const char *naam) { return oudBedrag(naam); };
    zorgVoorDebiteur();
    const bool btw = standJet().TableADeb->fieldByName(QStringLiteral("BTWBerekenen")).asBoolean();
    const auto uitkomst = standFac().ToetsFactuurregel(
        kop(), r.fieldByName(QStringLiteral("Artikelnummer")).asString(),
        {g("Maat1"), g("Maat2"), g("Aantal"), g("Stukprijs"), g("Korting")}, g("GewichtBruto"), g("GewichtNetto"),
        r.fieldByName(QStringLiteral("Factuurkorting")).asBoolean(),
        {int(oudeRegel().geheel(QStringLiteral("BTWKode"))), o("Regeltotaal"), o("Aantal"), o("GewichtBruto"),
         o("GewichtNetto"), o("KortingBedrag"), oudeRegel().vlag(QStringLiteral("Factuurkorting"))},
        btw);
    return uitkomst.melding();
}

QString Factuurinvoer::regelRegels(db::Dataset &regel)
{
    // A line added goes after the last line of the file, which another
    // workstation (a completion) may have extended since the grid was read;
    // a new line is saved under the write lock, so the number stays free.
    if (regel.state() == db::Dataset::State::Insert && regelnummerGeraden()) {
        const qint64 volgend = standJet()
                                   .DAODatabaseHelvora
                                   ->scalar(QStringLiteral("SELECT COALESCE(MAX(\"Regelnummer\"), 0) + 1 FROM "
                                                           "\"FactuurFactuurregels\" WHERE \"Factuur\" = :f"),
                                            {{QStringLiteral("f"), huidigDocument()}})
                                   .toLongLong();
        db::Field &nummer = regel.fieldByName(QStringLiteral("Regelnummer"));
        if (nummer.asInteger() != volgend)
            nummer.setAsInteger(volgend);
    }
    QString meldingen;
    if (const qint64 order = regel.fieldByName(QStringLiteral("Order")).asInteger(); order != 0 && !orderVanDebiteur(order))
        meldingen += QStringLiteral("Order niet aanwezig; ");
    if (!standFac().BerekenFactuurregel(regel))
        meldingen += QStringLiteral("Artikelnummer niet aanwezig; ");
    else if (const QString fout = bereikFout(); !fout.isEmpty())
        meldingen += fout + QStringLiteral("; ");
    return meldingen;
}

void Factuurinvoer::telRegelOp(const Regelwaarden &r, bool eraf)
{
    const auto teken = [eraf](Money m) { return eraf ? -m : m; };
    zorgVoorDebiteur();
    metCorrectie([&] {
        standFac().TelFactuurbedragOp(kop(), static_cast<int>(r.geheel(QStringLiteral("BTWKode"))),
                                  teken(r.geld(QStringLiteral("Regeltotaal"))), teken(r.geld(QStringLiteral("Aantal"))),
                                  r.geld(QStringLiteral("GewichtBruto")), r.geld(QStringLiteral("GewichtNetto")),
                                  teken(r.geld(QStringLiteral("KortingBedrag"))), r.vlag(QStringLiteral("Factuurkorting")),
                                  *standJet().TableADeb);
    });
}

void Factuurinvoer::berekenRegel()
{
    if (regels().isEditing())
        standFac().BerekenFactuurregel(regels());
}

void Factuurinvoer::vulArtikelVelden(db::Dataset &regel, const Regelprijs &prijs)
{
    Documentinvoer::vulArtikelVelden(regel, prijs);
    regel.fieldByName(QStringLiteral("Factuurkorting")).setAsBoolean(prijs.factuurkorting);
}

void Factuurinvoer::verwerkKosten(const QString &veld, Money &vorige, const QString &btwKodeVeld,
                                  const QString &kortingVeld)
{
    if (!isOpen() || isAlleenLezen())
        return;
    const db::Table &ctr = *standFac().TableFCtr;
    const int btwKode = geheelVeld(ctr, btwKodeVeld);
    const bool factuurkorting = ctr.fieldByName(kortingVeld).asBoolean();
    const Money nieuw = geld(kop(), veld);
    zorgVoorDebiteur();
    // The costs carry their VAT; a correction typed by hand stays.
    metCorrectie([&] {
        standFac().VervangFactuurbedrag(kop(), btwKode, vorige, nieuw, factuurkorting, *standJet().TableADeb, false);
    });
    vorige = nieuw;
}

void Factuurinvoer::verwerkVrachtkosten()
{
    verwerkKosten(QStringLiteral("ValutaVrachtkosten"), m_stand.geboekteVrachtkosten, QStringLiteral("VrachtkostenBTWKode"),
                  QStringLiteral("VrachtkostenFactuurkorting"));
}

void Factuurinvoer::verwerkOrderkosten()
{
    verwerkKosten(QStringLiteral("ValutaOrderkosten"), m_stand.geboekteOrderkosten, QStringLiteral("OrderkostenBTWKode"),
                  QStringLiteral("OrderkostenFactuurkorting"));
}

bool Factuurinvoer::verwerkHandmatigeBTW()
{
    if (!isOpen() || isAlleenLezen())
        return true;
    if (!kop().isEditing())
        kop().edit();
    try {
        kop().post();   // the invoice amount follows from the typed VAT (volgTotalen)
    } catch (const db::Abort &) {
        return false;   // the header rules showed why; the header stays in edit
    }
    return true;
}

void Factuurinvoer::herberekenTotalen()
{
    // Closing without "Handmatig" ticked drops a correction typed by hand;
    // either way the save rebuilds every total from the costs and the lines
    // as the file holds them (volgTotalen).
    if (!btwHandmatig)
        laatCorrectieVervallen();
    if (!kop().isEditing())
        kop().edit();
    kop().post();
}

bool Factuurinvoer::magKopVerwijderen()
{
    return kop().fieldByName(QStringLiteral("KodeVerwerking")).asInteger() == 0;
}

void Factuurinvoer::verwijderBijlagen(qint64 factuur)
{
    // The record of how an invoice charged its VAT goes with its number.
    VerwijderFactuurBTWBerekening(*standJet().DAODatabaseHelvora, factuur);
}

bool Factuurinvoer::zetEmailBijlage(const QString &pad)
{
    if (!isOpen() || alleenBekijken || pad.isEmpty() || !QFileInfo::exists(pad))
        return false;
    if (pad.size() > MaxBijlagePad) {
        meld(QStringLiteral("Het pad van de bijlage is langer dan %1 tekens en kan niet worden bewaard. "
                            "Kies een bestand met een korter pad.")
                 .arg(MaxBijlagePad));
        return false;
    }
    if (!kop().isEditing())
        kop().edit();
    kop().fieldByName(QStringLiteral("EmailBijlageFactuur")).setAsString(pad);
    if (isAlleenLezen()) {
        // Nothing else of a final invoice is saved: the attachment is saved now.
        try {
            kop().post();
        } catch (const db::Abort &) {
            return false;
        }
    }
    return true;
}

void Factuurinvoer::naSluiten()
{
    if (DataQueryOpzoeken && DataQueryOpzoeken->QueryFacNummer)
        DataQueryOpzoeken->HeropenQuery(*DataQueryOpzoeken->QueryFacNummer);
    if (db::Table *fac = standFac().TableFFac; fac && fac->isActive() && !fac->isEditing())
        fac->refresh();
}

} // namespace orv
