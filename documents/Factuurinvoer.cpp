#include "documents/Factuurinvoer.h"

#include <utility>

#include <QFileInfo>

#include "data/Berekening.h"
#include "data/DataQueryOpzoeken.h"
#include "data/FactuurBTWBerekening.h"
#include "data/Schema.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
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

    connect(this, &Documentinvoer::invoerGeopend, this, [this] {
        btwHandmatig = false;
        const Money vracht = geld(kop(), QStringLiteral("ValutaVrachtkosten"));
        const Money orderkosten = geld(kop(), QStringLiteral("ValutaOrderkosten"));
        m_stand = {vracht, orderkosten, vracht, orderkosten, {}, {}};
        m_vreemdeRegels.clear();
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
    // left included), its totals follow from the costs and the lines as the
    // file holds them now (this runs under the write lock of the post); only
    // VAT amounts, where they may be typed, keep what was typed.
    if (alleenBekijken || kop.fieldByName(QStringLiteral("KodeVerwerking")).asInteger() != 0 || !zorgVoorDebiteur())
        return {};
    const db::Table &ctr = *standFac().TableFCtr;
    const bool handmatig = ctr.isActive() && !ctr.isEmpty()
        && ctr.fieldByName(QStringLiteral("BTWHandmatigToegestaan")).asBoolean();
    const bool btw = standJet().TableADeb->fieldByName(QStringLiteral("BTWBerekenen")).asBoolean();
    TStandFac::Factuurstand stand = m_stand;
    const std::map<qint64, Factuurbedrag> getoond = bekendeRegels();
    stand.bekendeRegels = getoond;
    for (const auto &[nummer, regel] : m_vreemdeRegels)
        stand.bekendeRegels.try_emplace(nummer, regel);
    // From reading the file to writing the header no other workstation
    // writes: the transaction ends when the header is written (or not).
    db::Database &db = *standJet().DAODatabaseHelvora;
    if (!db.inTransaction()) {
        db.startTransaction();
        m_eigenTransactie = true;
    }
    try {
        if (const auto r = standFac().VolgFactuurtotalen(kop, btw, handmatig, stand); !r) {
            beeindigTransactie(false);
            return r.melding() + QStringLiteral("; ");
        }
    } catch (...) {
        beeindigTransactie(false);
        throw;
    }
    // The costs are in the totals now as they stand; the lines of the file
    // that the grid does not show are remembered until it does.
    stand.bekendeRegels.clear();
    m_vreemdeRegels.clear();
    for (const auto &[nummer, regel] : stand.regelsInBestand)
        if (!getoond.contains(nummer))
            m_vreemdeRegels.emplace(nummer, regel);
    stand.regelsInBestand.clear();
    m_stand = std::move(stand);
    return {};
}

std::map<qint64, Factuurbedrag> Factuurinvoer::bekendeRegels()
{
    // The lines as saved (a line being edited counts with its old values,
    // as the totals hold it), read without moving the grid's cursor.
    std::map<qint64, Factuurbedrag> uit;
    db::Query &r = regels();
    const std::unique_ptr<db::RecordList> lijst = r.recordList();
    if (!lijst)
        return uit;
    const db::Field &nummer = r.fieldByName(QStringLiteral("Regelnummer"));
    for (int i = 0; i < lijst->count(); ++i) {
        r.readThrough(lijst->at(i), [&] {
            uit.emplace(nummer.asInteger(),
                        Factuurbedrag{geheelVeld(r, QStringLiteral("BTWKode")), geld(r, QStringLiteral("Regeltotaal")),
                                      geld(r, QStringLiteral("Aantal")), geld(r, QStringLiteral("GewichtBruto")),
                                      geld(r, QStringLiteral("GewichtNetto")), geld(r, QStringLiteral("KortingBedrag")),
                                      r.fieldByName(QStringLiteral("Factuurkorting")).asBoolean()});
        });
    }
    return uit;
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
    // the grid; until then the totals remember them.
    db::Query &r = regels();
    if (m_vreemdeRegels.empty() || !r.isActive() || r.isEditing())
        return;
    r.refresh();
    m_vreemdeRegels.clear();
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
    standFac().TelFactuurbedragOp(kop(), static_cast<int>(r.geheel(QStringLiteral("BTWKode"))),
                                  teken(r.geld(QStringLiteral("Regeltotaal"))), teken(r.geld(QStringLiteral("Aantal"))),
                                  r.geld(QStringLiteral("GewichtBruto")), r.geld(QStringLiteral("GewichtNetto")),
                                  teken(r.geld(QStringLiteral("KortingBedrag"))), r.vlag(QStringLiteral("Factuurkorting")),
                                  *standJet().TableADeb);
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
    // With "Handmatig" ticked the VAT amounts as typed move by the VAT of the
    // change, as computed amounts do: the costs carry their VAT and a typed
    // correction stays.
    standFac().VervangFactuurbedrag(kop(), btwKode, vorige, nieuw, factuurkorting, *standJet().TableADeb,
                                    btwHandmatig);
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
    if (btwHandmatig) {
        // The typed VAT amounts stay; the rest follows from the costs and lines.
        if (!kop().isEditing())
            kop().edit();
        kop().post();
        return;
    }
    zorgVoorDebiteur();
    // The rebuild makes the totals hold the header's costs and the lines the
    // grid shows; the save that ends it adds what the file holds besides.
    m_stand.geboekteVrachtkosten = geld(kop(), QStringLiteral("ValutaVrachtkosten"));
    m_stand.geboekteOrderkosten = geld(kop(), QStringLiteral("ValutaOrderkosten"));
    m_vreemdeRegels.clear();
    standFac().HerberekenFactuurtotalen(kop(), regels(), *standJet().TableADeb);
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
