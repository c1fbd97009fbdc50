// Integrating invoices of 5 lines each into the journal, 1,000 and 10,000 of
// them, in one run, beside the bare work of the same run: inserting the same
// journal rows and setting the same statuses with statements prepared once,
// in one transaction, in the same process. Each run works on a fresh copy of
// the same administration; the copying is not timed. Prints min and median
// of the interleaved runs (--runs N, default 5), their ratio (goal: at most
// 3), and the growth of the time per invoice from 1,000 to 10,000 invoices
// (linear: about 1). Exits with 1 when the ratio misses its goal.

#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench/Timing.h"
#include "bench/documents/KopieMeting.h"
#include "data/AdministratieMaker.h"
#include "documents/FacturenIntegreren.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedStatement.h"

using namespace orv;

namespace {

constexpr int RegelsPerFactuur = 5;
// Every invoice gets this date, and the bare run uses it as the reference date of the debtor row.
// It lies before Boeking's date of 31 March, so a selection up to that date takes every invoice.
const QDate Datum(2026, 3, 10);
// The 70 and 3 are the Dagboek and Periode values that kaal writes literally, so both runs fill
// the same journal and period.
const IntegratieBoeking Boeking{70, 3, QDate(2026, 3, 31)};

Rij rij(const char *tabel, QList<QPair<QString, QVariant>> waarden)
{
    return {QString::fromLatin1(tabel), std::move(waarden)};
}

// Lines of 1.25 x r x r, odd lines at 21 % VAT, even lines at 9 %: 68.75
// with 9.19 and 2.25 VAT makes 80.19.
void maakAdministratie(const QString &pad, int facturen)
{
    AdministratieMaker::maakLeeg(pad, Datum);
    db::Database d;
    d.open(pad);
    std::vector<Rij> rijen{
        rij("FactuurControlebestand", {{"Begindatum", QDate(2026, 1, 1)}, {"Einddatum", QDate(2026, 12, 31)},
                                       {"DagboekFacturering", 70}, {"GrootboekFactuurkorting", 8300}}),
        rij("Dagboeken", {{"Nummer", 70}, {"Naam", "Verkoop"}, {"GrootboekTegen", 1300}}),
        rij("FactuurOmzetgroepen", {{"Omzetgroep", 10}, {"GrootboekOmzet1", 8000}}),
        rij("FactuurValutakode", {{"Valutakode", 0}, {"Omschrijving", "Euro"}, {"Koers", 1.0}}),
        rij("FactuurArtikelen", {{"Artikelnummer", "A1"}, {"BTWKode", 1}, {"Omzetgroep", 10}}),
        rij("FactuurArtikelen", {{"Artikelnummer", "B2"}, {"BTWKode", 2}, {"Omzetgroep", 10}}),
    };
    // 8000 is the turnover account of group 10. 1500 and 1510 become the VAT accounts at the end
    // of maakAdministratie.
    for (int rekening : {8000, 1500, 1510})
        rijen.push_back(rij("Grootboekrekeningen", {{"Nummer", rekening}, {"Kostensoort", 0}}));
    for (int n = 1; n <= 20; ++n)
        rijen.push_back(rij("Debiteuren", {{"Nummer", n}, {"Naam", QStringLiteral("Debiteur %1").arg(n)},
                                           {"BTWBerekenen", true}, {"Valutakode", 0}}));
    for (int f = 1; f <= facturen; ++f) {
        // KodeVerwerking 1 marks the invoice as still to integrate. It is the value the bare
        // status UPDATE requires before it sets 2.
        rijen.push_back(rij("FactuurFacturen", {{"Factuur", f}, {"Debiteurennummer", 1 + f % 20}, {"Datum", Datum},
                                                {"KodeVerwerking", 1}, {"Valutakode", 0}, {"Groep", 0},
                                                {"Omrekenfaktor", 1.0}, {"ValutaSubtotaal", 68.75},
                                                {"ValutaBTWBedrag1", 9.19}, {"ValutaBTWBedrag2", 2.25},
                                                {"ValutaFactuurbedrag", 80.19}}));
        for (int r = 1; r <= RegelsPerFactuur; ++r)
            rijen.push_back(rij("FactuurFactuurregels",
                                {{"Factuur", f}, {"Regelnummer", r}, {"Artikelnummer", r % 2 ? "A1" : "B2"},
                                 {"Aantal", double(r)}, {"Stukprijs", 1.25 * r}, {"Regeltotaal", 1.25 * r * r},
                                 {"BTWKode", r % 2 ? 1 : 2}}));
    }
    AdministratieMaker::schrijfRijen(d, rijen);
    d.execute(QStringLiteral("UPDATE Controlebestand SET GrootboekBTW01=1500, GrootboekBTW02=1510"));
}

double integreren(const QString &pad, int facturen)
{
    db::Database d;
    d.open(pad);
    FacturenIntegreren run(d);
    IntegratieSelectie s;
    s.totFactuurdatum = Boeking.boekingsdatum;
    IntegratieUitkomst u;
    // Only selecting and carrying out are timed. Opening the database and building
    // FacturenIntegreren fall outside the measurement.
    const double ms = bench::timed([&] { u = run.voerUit(Boeking, run.selecteer(s)); });
    // Four journal rows per invoice are expected: debtor, turnover and the two VAT amounts, as in
    // kaal's table. Five invoice lines are not expected. A mismatch is only reported; the time is
    // still returned and counted.
    if (u.soort != IntegratieUitkomst::Soort::Gereed || u.facturen != facturen || u.regels != 4 * facturen)
        std::fprintf(stderr, "run niet gereed: %s%s\n", qPrintable(u.melding), qPrintable(u.fouttekst));
    return ms;
}

// The same rows and statuses the run writes, bare.
double kaal(const QString &pad, int facturen)
{
    db::Database d;
    d.open(pad);
    return bench::timed([&] {
        // Everything goes into one transaction, committed once after the last invoice.
        d.startTransaction();
        {
            db::PreparedStatement journaal(d, QStringLiteral(
                "INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Batchnummer, Regelnummer, SoortBoeking, "
                "GrbDebCre, Tegenrekening, Referentienummer, Referentiedatum, Bedrag, DebetCredit, Omschrijving, "
                "BTWGrootboek, BTWKode, BTWBedrag, BTWGrootboekTegenrekening, BTWKodeTegenrekening, "
                "BTWBedragTegenrekening, Afboeking, Kostenplaats, KodeVerwerkt, VreemdeValutaBedragN, "
                "VreemdeValutaBTWBedragN, VreemdeValutaAfboekingN, VreemdeValutaBTWBedragTegenN) VALUES (70, 3, :B, "
                "3, :R, :S, :G, 1300, :F, :RD, :Bedrag, 'D', '', 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0)"));
            db::PreparedStatement status(d, QStringLiteral(
                "UPDATE FactuurFacturen SET KodeVerwerking=2 WHERE Factuur=:F AND KodeVerwerking=1"));
            const struct {
                const char *soort;
                int rekening;
                double bedrag;
            } regels[] = {{"D", 0, 80.19}, {"G", 8000, 68.75}, {"G", 1500, 9.19}, {"G", 1510, 2.25}};
            // Line numbers run on across invoices rather than restarting per invoice. At 1,000
            // invoices they go from 1 to 4,000.
            int regelnummer = 0;
            for (int f = 1; f <= facturen; ++f) {
                for (const auto &r : regels)
                    journaal.execute({{"B", Boeking.boekingsdatum}, {"R", ++regelnummer}, {"S", r.soort},
                                      {"G", r.rekening ? r.rekening : 1 + f % 20}, {"F", f},
                                      {"RD", r.rekening ? Boeking.boekingsdatum : Datum}, {"Bedrag", r.bedrag}});
                status.execute({{"F", f}});
            }
        }
        d.commit();
    });
}

using Meting = bench::KopieMeting;

Meting meet(const QString &map, int facturen, int runs)
{
    // The file name carries the invoice count, so the 1,000 and 10,000 templates can exist side by
    // side in the same directory.
    const QString sjabloon = QStringLiteral("%1/sjabloon-%2.mdb").arg(map).arg(facturen);
    maakAdministratie(sjabloon, facturen);
    const Meting m = bench::meetOpKopieen(
        sjabloon, runs, [&](const QString &pad) { return integreren(pad, facturen); },
        [&](const QString &pad) { return kaal(pad, facturen); });
    // Min is divided by min and median by median. The two are never mixed.
    std::printf("%6d invoices of %d lines  run %8.1f ms min %8.1f ms median  bare %8.1f ms min %8.1f ms median  "
                "ratio min %.2f median %.2f\n",
                facturen, RegelsPerFactuur, bench::minimum(m.run), bench::median(m.run), bench::minimum(m.kaal),
                bench::median(m.kaal), bench::minimum(m.run) / bench::minimum(m.kaal),
                bench::median(m.run) / bench::median(m.kaal));
    // The samples are returned so that main can compare the two sizes.
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::runsOption(argc, argv, 5);
    QTemporaryDir map;
    // Without a temporary directory the program exits with 1 before measuring, the same code as a
    // missed goal.
    if (!map.isValid())
        return 1;
    const Meting klein = meet(map.path(), 1000, runs);
    const Meting groot = meet(map.path(), 10000, runs);
    // This is the median time per invoice at 10,000 divided by that at 1,000. For example, 500 ms
    // for 1,000 gives 0.5 ms, and 6,000 ms for 10,000 gives 0.6 ms, so the growth is x1.20.
    std::printf("growth of the time per invoice from 1,000 to 10,000 invoices: run x%.2f (median), bare x%.2f "
                "(median)\n",
                (bench::median(groot.run) / 10000) / (bench::median(klein.run) / 1000),
                (bench::median(groot.kaal) / 10000) / (bench::median(klein.kaal) / 1000));
    // Only the 10,000-invoice medians decide the exit code. The 1,000 ratio and the growth are
    // printed but not checked. For example, run 2,400 ms against bare 900 ms gives 2.67, which
    // exits with 0.
    const double verhouding = bench::median(groot.run) / bench::median(groot.kaal);
    return verhouding <= 3.0 ? 0 : 1;
}
