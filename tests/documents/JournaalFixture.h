/*
 * Starts from the order fixture and adds the ledger data the journal builder needs. factuur()
 * turns a short list of lines and a header into a full invoice. It runs the invoice calculation,
 * writes the header, its lines and its VAT record, and returns the values the builder is expected
 * to read. Call zetInclusiefBTW() before factuur(), because factuur() reads that flag from the
 * file.
 */
#pragma once
// A real administration for the tests of the integration into the journal:
// the order fixture's control records, debtors and articles, with the
// ledger side added: journal 70 (contra account 1300), turnover groups 10
// (accounts 8000, 8010, 8020, 8030) and 20 (8500 .. 8530; 8500 keeps a cost
// centre per debtor), groups 1 to 5 by Omzetsoort, currencies 0 (euro), 1
// (dollar) and 2 (offset 1), freight, order costs, discount, VAT and
// differences accounts, and invoices whose header totals the invoice
// calculation gives, with the record of how they charged their VAT.

#include <utility>
#include <vector>

#include "data/FactuurBTWBerekening.h"
#include "data/FactuurBerekening.h"
#include "documents/Journaalopbouw.h"
#include "tests/documents/GereedmeldFixture.h"

namespace orv::testhulp {

// An invoice line: article, Regeltotaal, VAT code, counts for the invoice discount.
struct FRegel {
    const char *artikel = "A1";
    double bedrag = 0;
    int btw = 1;
    bool korting = true;
};

// Invoice header inputs with defaults: debtor 1, no costs or discount, currency 0 and a rate of 1.
struct Kop {
    qint64 debiteur = 1;
    double vracht = 0;
    double orderkosten = 0;
    double kortingPercentage = 0;
    int valutakode = 0;
    int groep = 0;
    // Written unscaled to FactuurFacturen but scaled by OmrekenfaktorSchaal for the returned
    // JournaalFactuur.
    double omrekenfaktor = 1;
    int kode = 1;
    QDate datum = QDate(2026, 3, 10);
};

class JournaalAdministratie : public OrderAdministratie {
public:
    // The base constructor has already written its rows, so the debtors and articles updated below
    // exist.
    explicit JournaalAdministratie(const QString &pad = {}) : OrderAdministratie(pad)
    {
        // The base rows hold only currency 1, so the euro row 0 is added here, together with
        // currency 2, which carries GrootboekOptelwaarde 1.
        std::vector<Rij> rijen{
            rij("Dagboeken", {{"Nummer", 70}, {"Naam", "Verkoop"}, {"GrootboekTegen", 1300}}),
            rij("FactuurOmzetgroepen", {{"Omzetgroep", 10}, {"Naam", "Fruit"}, {"GrootboekOmzet1", 8000},
                                        {"GrootboekOmzet2", 8010}, {"GrootboekOmzet3", 8020}, {"GrootboekOmzet4", 8030}}),
            rij("FactuurOmzetgroepen", {{"Omzetgroep", 20}, {"Naam", "Matten"}, {"GrootboekOmzet1", 8500},
                                        {"GrootboekOmzet2", 8510}, {"GrootboekOmzet3", 8520}, {"GrootboekOmzet4", 8530}}),
            rij("FactuurValutakode", {{"Valutakode", 0}, {"Omschrijving", "Euro"}, {"Koers", 1.0}}),
            rij("FactuurValutakode", {{"Valutakode", 2}, {"Omschrijving", "Pond"}, {"Koers", 0.85},
                                      {"GrootboekOptelwaarde", 1}}),
            rij("Debiteuren", {{"Nummer", 4}, {"Naam", "Dollar"}, {"BTWBerekenen", true}, {"Valutakode", 1}}),
        };
        // Each pair is (Groep, Omzetsoort); group 2 gets Omzetsoort 0.
        for (const auto &[groep, soort] : {std::pair{1, 1}, {2, 0}, {3, 2}, {4, 3}, {5, 4}})
            rijen.push_back(rij("Groepen", {{"Groep", groep}, {"Naam", QStringLiteral("Groep %1").arg(groep)},
                                            {"Omzetsoort", soort}}));
        // Each base number and the number one above it get an account, so 12 bases give 24
        // accounts. Kostensoort tests the base, not the sum: 8500 gets 1, while 8501 gets 0.
        for (int basis : {8000, 8010, 8020, 8030, 8500, 8510, 8100, 8200, 8300, 1500, 1510, 9990}) {
            for (int optel : {0, 1})
                rijen.push_back(rij("Grootboekrekeningen", {{"Nummer", basis + optel},
                                                            {"Naam", QStringLiteral("Rekening %1").arg(basis + optel)},
                                                            {"Kostensoort", basis == 8500 ? 1 : 0}}));
        }
        AdministratieMaker::schrijfRijen(db, rijen);
        // Must run before the next statement, which moves M1 alone to group 20.
        db.execute(QStringLiteral("UPDATE FactuurArtikelen SET Omzetgroep=10"));
        db.execute(QStringLiteral("UPDATE FactuurArtikelen SET Omzetgroep=20 WHERE Artikelnummer='M1'"));
        // Only VAT codes 1 and 2 get an account.
        db.execute(QStringLiteral("UPDATE Controlebestand SET GrootboekBTW01=1500, GrootboekBTW02=1510, "
                                  "GrootboekVerschillen=9990"));
        // The VAT codes for freight and order costs match the ones factuur() puts in its
        // hand-built settings.
        db.execute(QStringLiteral("UPDATE FactuurControlebestand SET DagboekFacturering=70, "
                                  "GrootboekVrachtkosten=8100, GrootboekOrderkosten=8200, "
                                  "GrootboekFactuurkorting=8300, VrachtkostenBTWKode=1, OrderkostenBTWKode=2"));
    }

    void zetInclusiefBTW(bool inclusief)
    {
        db.execute(QStringLiteral("UPDATE FactuurControlebestand SET ArtikelenInclusiefBTW=:I"),
                   {{QStringLiteral("I"), inclusief}});
    }

    // Writes an invoice with its lines, its totals as the invoice calculation
    // gives them; returns what the journal builder reads of it.
    std::pair<JournaalFactuur, std::vector<JournaalFactuurregel>> factuur(qint64 nummer, std::vector<FRegel> regels,
                                                                          const Kop &kop = {})
    {
        // Only ArtikelenInclusiefBTW is read from the file. The discount, freight and order-cost
        // codes and the percentages for codes 1 and 2 (21 and 9) are set here and must be kept in
        // step with the constructor.
        FactuurInstellingen inst;
        inst.artikelenInclusiefBTW = getal("SELECT ArtikelenInclusiefBTW FROM FactuurControlebestand") != 0;
        inst.factuurkortingBTWKode = 1;
        inst.vrachtkostenBTWKode = 1;
        inst.orderkostenBTWKode = 2;
        inst.percentageBTW[1] = Money::fromUnits(21);
        inst.percentageBTW[2] = Money::fromUnits(9);
        const bool btw = getal("SELECT BTWBerekenen FROM Debiteuren WHERE Nummer=:N", {{"N", kop.debiteur}}) != 0;

        std::vector<Factuurbedrag> bedragen;
        std::vector<JournaalFactuurregel> gelezen;
        std::vector<Rij> rijen;
        int n = 0;
        // Each line is written with Aantal 1 and Stukprijs equal to Regeltotaal; the lines are
        // numbered from 1 in the order given.
        for (const FRegel &r : regels) {
            const Money bedrag = Money::fromDouble(r.bedrag);
            bedragen.push_back({r.btw, bedrag, Money::fromUnits(1), {}, {}, {}, r.korting});
            gelezen.push_back({QString::fromLatin1(r.artikel), bedrag, r.btw});
            rijen.push_back(rij("FactuurFactuurregels",
                                {{"Factuur", nummer}, {"Regelnummer", ++n}, {"Artikelnummer", QString::fromLatin1(r.artikel)},
                                 {"Aantal", 1.0}, {"Stukprijs", r.bedrag}, {"Regeltotaal", r.bedrag}, {"BTWKode", r.btw},
                                 {"Factuurkorting", r.korting}}));
        }
        Factuurtotalen t;
        const Factuurkop k{Money::fromDouble(kop.kortingPercentage), Money::fromDouble(kop.vracht),
                           Money::fromDouble(kop.orderkosten)};
        // A refusal ends the whole test process instead of returning a half-built invoice.
        if (!HerberekenFactuurtotalen(t, inst, k, btw, bedragen))
            qFatal("invoice refused by the calculation");

        JournaalFactuur f;
        f.factuur = nummer;
        f.debiteurennummer = kop.debiteur;
        f.valutakode = kop.valutakode;
        f.groep = kop.groep;
        // Rounded to the nearest integer; the default factor of 1 gives exactly
        // OmrekenfaktorSchaal.
        f.omrekenfaktor = qint64(std::llround(kop.omrekenfaktor * OmrekenfaktorSchaal));
        f.valutaVrachtkosten = k.valutaVrachtkosten;
        f.valutaOrderkosten = k.valutaOrderkosten;
        f.factuurkortingBedrag = t.factuurkortingBedrag;
        f.valutaBTWBedrag = t.valutaBTWBedrag;
        f.valutaFactuurbedrag = t.valutaFactuurbedrag;
        // How it charged its VAT, recorded as invoicing records it.
        f.btwBerekening = BTWBerekeningVolgens(inst, btw);

        // The header stores the raw Kop values together with the calculated totals converted to
        // double.
        QList<QPair<QString, QVariant>> w{
            {"Factuur", nummer}, {"Debiteurennummer", kop.debiteur}, {"Datum", kop.datum},
            {"KodeVerwerking", kop.kode}, {"Valutakode", kop.valutakode}, {"Groep", kop.groep},
            {"Omrekenfaktor", kop.omrekenfaktor}, {"ValutaVrachtkosten", kop.vracht},
            {"ValutaOrderkosten", kop.orderkosten}, {"FactuurkortingPercentage", kop.kortingPercentage},
            {"FactuurkortingBasis", t.factuurkortingBasis.toDouble()},
            {"FactuurkortingBedrag", t.factuurkortingBedrag.toDouble()},
            {"ValutaSubtotaal", t.valutaSubtotaal.toDouble()},
            {"ValutaFactuurbedrag", t.valutaFactuurbedrag.toDouble()}};
        // Bases are stored for codes 0 to 5, but amounts only for 1 to 5, since code 0 has no
        // amount column.
        for (int c = 0; c <= 5; ++c)
            w.append({QStringLiteral("ValutaBTWBasis%1").arg(c), t.valutaBTWBasis[std::size_t(c)].toDouble()});
        for (int c = 1; c <= 5; ++c)
            w.append({QStringLiteral("ValutaBTWBedrag%1").arg(c), t.valutaBTWBedrag[std::size_t(c)].toDouble()});
        // Moved to the front so the header is written before its lines in the same batch.
        rijen.insert(rijen.begin(), Rij{QStringLiteral("FactuurFacturen"), w});
        AdministratieMaker::schrijfRijen(db, rijen);
        // Written after the rows, from the same record that is returned in f.
        SchrijfFactuurBTWBerekening(db, nummer, *f.btwBerekening);
        // The lines returned are built from the input, not read back from the file.
        return {f, gelezen};
    }
};

} // namespace orv::testhulp
