/*
 * Books invoices at processing status 1 into Journaal and moves them to status 2.
 * FacturenIntegreren selects the invoice numbers; voerUit then opens one transaction and feeds
 * each number to a Run. The Run rereads the header inside that transaction, builds the journal
 * with BouwJournaal and writes its lines with running line numbers. Differences between journal
 * and invoice amount are gathered across the whole run and cause a rollback. Differences the user
 * agreed to are kept in m_geaccordeerd between runs and are handed to BouwJournaal on the next
 * run. Every failure ends in a rollback and comes back as an IntegratieUitkomst.
 */
#include "documents/FacturenIntegreren.h"

#include <cmath>

#include "data/FactuurBTWBerekeningOpslag.h"
#include "documents/JournaalOpzoeken.h"
#include "documents/Journaalopbouw.h"
#include "platform/core/Money.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/PreparedStatement.h"

namespace orv {

namespace {

using db::PreparedStatement;

// Thrown inside a run for a failure that carries its own message; voerUit turns it into melding.
struct Afbreken {
    QString melding;
};

// A null column becomes a default Money rather than a converted double.
Money geld(const QVariant &v)
{
    return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
}

// Holds one run's state: the prepared statements, the running line number and what is gathered for
// the outcome. It lives only while the transaction of voerUit is open.
class Run {
public:
    Run(db::Database &database, const IntegratieBoeking &boeking, const std::vector<Journaalverschil> &geaccordeerd)
        : m_db(database), m_opzoeken(database), m_boeking(boeking), m_geaccordeerd(geaccordeerd)
    {
        // A journal without a counter account stops the run before any invoice is handled.
        const auto tegen = m_opzoeken.tegenrekening(boeking.dagboek);
        if (!tegen)
            throw Afbreken{QStringLiteral("Dagboek %1 niet gevonden").arg(boeking.dagboek)};
        m_tegenrekening = *tegen;
        // Existing lines of the same journal, period and booking day are looked at so that new
        // line numbers follow on. The half-open day range catches any time on the booking date,
        // and COALESCE gives 0 when there are no lines.
        m_regelteller = m_db.scalar(QStringLiteral(
                                        "SELECT COALESCE(MAX(Regelnummer), 0) FROM Journaal WHERE Dagboek=:Dagboek "
                                        "AND Periode=:Periode AND Boekingsdatum>=:Datum AND Boekingsdatum<:NaDatum"),
                                    {{QStringLiteral("Dagboek"), boeking.dagboek},
                                     {QStringLiteral("Periode"), boeking.periode},
                                     {QStringLiteral("Datum"), boeking.boekingsdatum},
                                     {QStringLiteral("NaDatum"), boeking.boekingsdatum.addDays(1)}})
                            .toLongLong();
    }

    // Books one invoice; false when it is no longer at status 1 or when its
    // journal misses its amount by a difference not yet agreed to (kept in
    // `verschillen`). `fout` makes it fail after its lines were written.
    bool verwerk(qint64 factuur, bool fout);
    // The distinct log lines of all invoices handled so far.
    QStringList logregels;
    int regels = 0;
    std::vector<Journaalverschil> verschillen;
    qint64 verschillenrekening() const { return m_opzoeken.instellingen().grootboekVerschillen; }

private:
    void schrijf(const Journaalboeking &b, qint64 factuur, const QDate &referentiedatum);

    db::Database &m_db;
    JournaalOpzoeken m_opzoeken;
    const IntegratieBoeking &m_boeking;
    const std::vector<Journaalverschil> &m_geaccordeerd;
    qint64 m_tegenrekening = 0;
    qint64 m_regelteller = 0;

    // These statements are declared after m_db, so member initialization order has m_db bound when
    // they are built. The KodeVerwerking=1 condition is what passes by an invoice that has already
    // been booked.
    PreparedStatement m_kop{m_db, QStringLiteral(
        "SELECT Debiteurennummer, Datum, Valutakode, Groep, Omrekenfaktor, ValutaVrachtkosten, ValutaOrderkosten, "
        "FactuurkortingBedrag, ValutaBTWBedrag1, ValutaBTWBedrag2, ValutaBTWBedrag3, ValutaBTWBedrag4, "
        "ValutaBTWBedrag5, ValutaFactuurbedrag FROM FactuurFacturen WHERE Factuur=:Factuur AND KodeVerwerking=1")};
    FactuurBTWBerekeningOpslag m_btwBerekeningen{m_db};
    PreparedStatement m_regels{m_db, QStringLiteral(
        "SELECT Artikelnummer, Regeltotaal, BTWKode FROM FactuurFactuurregels WHERE Factuur=:Factuur "
        "ORDER BY Regelnummer")};
    PreparedStatement m_journaal{m_db, QStringLiteral(
        "INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Batchnummer, Regelnummer, SoortBoeking, GrbDebCre, "
        "Tegenrekening, Referentienummer, Referentiedatum, Bedrag, DebetCredit, Omschrijving, BTWGrootboek, BTWKode, "
        "BTWBedrag, BTWGrootboekTegenrekening, BTWKodeTegenrekening, BTWBedragTegenrekening, Afboeking, "
        "Kostenplaats, KodeVerwerkt, VreemdeValutaBedragN, VreemdeValutaBTWBedragN, VreemdeValutaAfboekingN, "
        "VreemdeValutaBTWBedragTegenN) VALUES (:Dagboek, :Periode, :Boekingsdatum, :Periode, :Regelnummer, :Soort, "
        ":GrbDebCre, :Tegenrekening, :Factuur, :Referentiedatum, :Bedrag, :DebetCredit, '', 0, 0, 0, 0, 0, 0, 0, "
        ":Kostenplaats, '', 0, 0, 0, 0)")};
    // Moves the invoice from status 1 to 2 only if it is still at 1.
    PreparedStatement m_status{m_db, QStringLiteral(
        "UPDATE FactuurFacturen SET KodeVerwerking=2 WHERE Factuur=:Factuur AND KodeVerwerking=1")};
};

void Run::schrijf(const Journaalboeking &b, qint64 factuur, const QDate &referentiedatum)
{
    // Journal amounts are stored positive with a D or C flag. -12.50 is written as 12.50 with C,
    // 12.50 as 12.50 with D, and zero counts as D.
    const bool negatief = b.bedrag.sign() < 0;
    m_journaal.execute({{QStringLiteral("Dagboek"), m_boeking.dagboek},
                        {QStringLiteral("Periode"), m_boeking.periode},
                        {QStringLiteral("Boekingsdatum"), m_boeking.boekingsdatum},
                        {QStringLiteral("Regelnummer"), ++m_regelteller},
                        {QStringLiteral("Soort"), QString(b.soort)},
                        {QStringLiteral("GrbDebCre"), b.grbDebCre},
                        {QStringLiteral("Tegenrekening"), m_tegenrekening},
                        {QStringLiteral("Factuur"), factuur},
                        {QStringLiteral("Referentiedatum"), referentiedatum},
                        {QStringLiteral("Bedrag"), (negatief ? -b.bedrag : b.bedrag).toDouble()},
                        {QStringLiteral("DebetCredit"), negatief ? QStringLiteral("C") : QStringLiteral("D")},
                        {QStringLiteral("Kostenplaats"), b.kostenplaats}});
    ++regels;
}

bool Run::verwerk(qint64 nummer, bool fout)
{
    const QVariantHash sleutel{{QStringLiteral("Factuur"), nummer}};
    m_kop.execute(sleutel);
    // No row means the invoice is no longer at status 1, or does not exist, so it is passed by
    // without an error.
    if (!m_kop.next()) {
        m_kop.finish();
        return false;
    }
    JournaalFactuur f;
    f.factuur = nummer;
    f.debiteurennummer = m_kop.value(0).toLongLong();
    // Only the first ten characters are parsed, as an ISO yyyy-MM-dd date.
    const QDate datum = QDate::fromString(m_kop.value(1).toString().left(10), Qt::ISODate);
    f.valutakode = m_kop.value(2).toLongLong();
    f.groep = m_kop.value(3).toLongLong();
    // The factor is kept as an integer scaled by OmrekenfaktorSchaal; a null factor gives the
    // scale itself, that is, factor 1.
    f.omrekenfaktor = m_kop.value(4).isNull() ? OmrekenfaktorSchaal
                                               : qint64(std::llround(m_kop.value(4).toDouble() * OmrekenfaktorSchaal));
    f.valutaVrachtkosten = geld(m_kop.value(5));
    f.valutaOrderkosten = geld(m_kop.value(6));
    f.factuurkortingBedrag = geld(m_kop.value(7));
    // Column 7 + n holds ValutaBTWBedrag n, so n = 1 to 5 reads columns 8 to 12.
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        f.valutaBTWBedrag[std::size_t(n)] = geld(m_kop.value(7 + n));
    f.valutaFactuurbedrag = geld(m_kop.value(13));
    m_kop.finish();
    f.btwBerekening = m_btwBerekeningen.lees(nummer);

    std::vector<JournaalFactuurregel> regels;
    m_regels.execute(sleutel);
    while (m_regels.next())
        regels.push_back({m_regels.value(0).toString(), geld(m_regels.value(1)), m_regels.value(2).toInt()});
    m_regels.finish();

    std::optional<Journaalverschil> geaccordeerd;
    // If several agreed differences name this invoice, the last one wins; boekVerschillen keeps
    // only one per invoice.
    for (const Journaalverschil &v : m_geaccordeerd) {
        if (v.factuur == nummer)
            geaccordeerd = v;
    }
    const JournaalOpbouw opbouw = BouwJournaal(f, regels, m_opzoeken, geaccordeerd);
    for (const QString &regel : opbouw.logregels) {
        if (!logregels.contains(regel))
            logregels << regel;
    }
    // A difference is checked before the build's own failure, and nothing is written for this
    // invoice.
    if (opbouw.verschil) {
        // The run goes on to find the others; it is rolled back at the end.
        verschillen.push_back(*opbouw.verschil);
        return false;
    }
    if (!opbouw.gelukt())
        throw Afbreken{opbouw.fout};
    for (const Journaalboeking &b : opbouw.boekingen)
        schrijf(b, nummer, b.soort == QLatin1Char('D') ? datum : m_boeking.boekingsdatum);
    // Test seam: fails after the lines are written but before the status changes, so the rollback
    // has to undo written lines.
    if (fout)
        throw db::DatabaseError(QStringLiteral("Schrijven mislukt (proef)"));
    m_status.execute(sleutel);
    return true;
}

} // namespace

FacturenIntegreren::FacturenIntegreren(db::Database &database) : m_database(database) {}

std::vector<qint64> FacturenIntegreren::selecteer(const IntegratieSelectie &s)
{
    // An invoice dated on the last day counts at any time of that day.
    PreparedStatement q(m_database, QStringLiteral(
        "SELECT Factuur FROM FactuurFacturen WHERE Debiteurennummer>=:DebVan AND Debiteurennummer<=:DebTm "
        "AND Factuur>=:FacVan AND Factuur<=:FacTm AND KodeVerwerking=1 AND Datum<:NaDatum ORDER BY Factuur"));
    // The day after the last invoice date is passed and compared with a strict <, so invoices of
    // the last day count at any time. A last date of 31 March compares against 1 April.
    q.execute({{QStringLiteral("DebVan"), s.debiteurVan},
               {QStringLiteral("DebTm"), s.debiteurTm},
               {QStringLiteral("FacVan"), s.factuurVan},
               {QStringLiteral("FacTm"), s.factuurTm},
               {QStringLiteral("NaDatum"), s.totFactuurdatum.addDays(1)}});
    std::vector<qint64> facturen;
    while (q.next())
        facturen.push_back(q.value(0).toLongLong());
    q.finish();
    return facturen;
}

int FacturenIntegreren::dagboekFacturering()
{
    // The join gives no row when the control record names a journal that Dagboeken lacks, and that
    // gives 0.
    const QVariant dagboek = m_database.scalar(QStringLiteral(
        "SELECT D.Nummer FROM FactuurControlebestand F JOIN Dagboeken D ON D.Nummer=F.DagboekFacturering"));
    return dagboek.isNull() ? 0 : dagboek.toInt();
}

QString FacturenIntegreren::verschilVraag(const IntegratieUitkomst &uitkomst)
{
    // Amounts are shown with two decimals, formatted through a double.
    const auto tekst = [](Money m) { return QString::number(m.toDouble(), 'f', 2); };
    QStringList regels;
    for (const Journaalverschil &v : uitkomst.verschillen)
        regels << QStringLiteral("Factuur %1: de journaalregels (%2) sluiten niet aan op het factuurbedrag (%3)")
                      .arg(v.factuur)
                      .arg(tekst(v.journaalregels), tekst(v.factuurbedrag));
    // A blank line separates the list of invoices from the question.
    regels << QString() << QStringLiteral("Het verschil boeken op grootboekrekening %1 ?").arg(uitkomst.verschillenrekening);
    return regels.join(QLatin1Char('\n'));
}

void FacturenIntegreren::boekVerschillen(const std::vector<Journaalverschil> &verschillen)
{
    for (const Journaalverschil &v : verschillen) {
        // An earlier agreement for the same invoice is replaced, so each invoice has at most one.
        std::erase_if(m_geaccordeerd, [&](const Journaalverschil &oud) { return oud.factuur == v.factuur; });
        m_geaccordeerd.push_back(v);
    }
}

IntegratieUitkomst FacturenIntegreren::voerUit(const IntegratieBoeking &boeking, const std::vector<qint64> &facturen,
                                               const std::function<void()> &voortgang)
{
    IntegratieUitkomst uitkomst;
    // With nothing to do, no transaction is opened and the outcome stays GeenFacturen.
    if (facturen.empty())
        return uitkomst;
    QStringList logregels;
    // Rolls back, swallowing a failing rollback so the outcome can still be returned. It then
    // fills the outcome as Afgebroken with the log lines gathered so far.
    auto afgebroken = [&](QString melding, QString fouttekst) {
        try {
            if (m_database.inTransaction())
                m_database.rollback();
        } catch (...) {
            // Ending the transaction failed too; the engine undoes it when the connection goes.
        }
        uitkomst.soort = IntegratieUitkomst::Soort::Afgebroken;
        uitkomst.melding = std::move(melding);
        uitkomst.fouttekst = std::move(fouttekst);
        uitkomst.logregels = logregels;
        return uitkomst;
    };
    try {
        m_database.startTransaction();
        int verwerkt = 0;
        int regels = 0;
        {
            // The Run is scoped to this block, so its prepared statements are destroyed before the
            // commit or rollback below.
            Run run(m_database, boeking, m_geaccordeerd);
            int n = 0;
            try {
                for (qint64 factuur : facturen) {
                    if (voortgang)
                        voortgang();
                    // n counts from 1, so an m_foutBij of 0 never matches.
                    if (run.verwerk(factuur, ++n == m_foutBij))
                        ++verwerkt;
                }
            } catch (...) {
                // The log lines are copied before rethrowing, because the Run is gone by the time
                // the outer handlers build the outcome.
                logregels = run.logregels;
                throw;
            }
            logregels = run.logregels;
            regels = run.regels;
            uitkomst.verschillen = run.verschillen;
            uitkomst.verschillenrekening = run.verschillenrekening();
        }
        if (!uitkomst.verschillen.empty()) {
            // The rollback marks the outcome Afgebroken; the next line changes it to Verschillen,
            // with melding and fouttekst left empty.
            afgebroken({}, {});
            uitkomst.soort = IntegratieUitkomst::Soort::Verschillen;
            return uitkomst;
        }
        m_database.commit();
        uitkomst.soort = IntegratieUitkomst::Soort::Gereed;
        uitkomst.facturen = verwerkt;
        uitkomst.regels = regels;
        uitkomst.logregels = logregels;
        return uitkomst;
    } catch (const Afbreken &a) {
        // The catches run from own messages to engine errors, then standard exceptions, then
        // anything else, so no exception leaves voerUit.
        return afgebroken(a.melding, {});
    } catch (const db::Error &e) {
        return afgebroken({}, e.message());
    } catch (const std::exception &e) {
        return afgebroken({}, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return afgebroken({}, QStringLiteral("Onbekende fout"));
    }
}

} // namespace orv
