#pragma once
// The statistics print tabs on a real administration: the fixed data of
// VastFixture with articles marked for statistics or not, and invoices of
// every status around a last invoice date of Tuesday 30 June 2026; the
// tabs chosen with the mouse under "&Printen"; a report's preview written
// to a PDF file and read back with pdftotext.

#include <QToolButton>

#include "VastFixture.h"
#include "data/StandJet.h"
#include "platform/db/Errors.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "report/ReportTestSupport.h"

namespace orv::test {

// The sub-tabs of "&Printen" (main tab 3).
enum PrintTab { PrintDebiteuren = 4, PrintArtikelen = 6 };

inline std::vector<Rij> statistiekRijen()
{
    std::vector<Rij> rijen;
    const auto artikel = [&](const char *nummer, const char *naam, int groep, double prijs0, bool statistiek) {
        rijen.push_back({QStringLiteral("FactuurArtikelen"),
                         {{"Artikelnummer", nummer}, {"Naam", naam}, {"Omzetgroep", groep}, {"Eenheid", "stuk"},
                          {"Prijs0", prijs0}, {"Prijs3", prijs0 - 1.0}, {"Statistiek", statistiek}}});
    };
    artikel("A100", "Kaas jong", 4, 12.5, true);
    artikel("A200", "kaasschaaf", 7, 8.95, true);
    artikel("B300", "Boter", 4, 2.0, false);
    artikel("C400", "Kaasmes", 7, 5.0, true);   // for statistics, never sold
    artikel("D500", "Melk", 12, 1.0, true);     // the same, alone in its group
    // Price list 7: A100 at 9,50; A200 listed at 0.
    rijen.push_back({QStringLiteral("FactuurPrijslijstArtikelen"),
                     {{"Prijslijst", 7}, {"Artikelnummer", "A100"}, {"Prijs", 9.5}}});
    rijen.push_back({QStringLiteral("FactuurPrijslijstArtikelen"),
                     {{"Prijslijst", 7}, {"Artikelnummer", "A200"}, {"Prijs", 0.0}}});

    int regel = 0;
    const auto factuur = [&](int nummer, int debiteur, QDate datum, int status,
                             QList<std::tuple<const char *, double, double>> regels) {
        rijen.push_back({QStringLiteral("FactuurFacturen"),
                         {{"Factuur", nummer}, {"Debiteurennummer", debiteur}, {"Datum", datum},
                          {"KodeVerwerking", status}}});
        regel = 0;
        for (const auto &[art, aantal, totaal] : regels)
            rijen.push_back({QStringLiteral("FactuurFactuurregels"),
                             {{"Factuur", nummer}, {"Regelnummer", ++regel}, {"Artikelnummer", art}, {"Aantal", aantal},
                              {"Regeltotaal", totaal}, {"Datum", datum}}});
    };
    const QDate tm(2026, 6, 30);
    factuur(1, 5, tm, 0, {{"A100", 3, 37.5}, {"A200", 1, 8.95}, {"B300", 5, 10}});
    factuur(2, 5, tm.addDays(-6), 1, {{"A100", 2, 25}});
    factuur(3, 5, tm.addDays(-7), 2, {{"A100", 4, 50}, {"a100", 1, 12.5}});
    factuur(4, 40, tm.addDays(-175), 0, {{"A200", 7, 62.65}});
    factuur(5, 40, QDate(2025, 12, 20), 1, {{"A200", 100, 895}});
    factuur(6, 3, tm.addDays(1), 0, {{"A100", 50, 625}});
    factuur(7, 8, QDate(2026, 3, 10), 2, {{"A100", 1, 12.5}});
    factuur(8, 9, QDate(2026, 4, 2), 0, {{"A200", 2, 17.9}});
    // Invoice 8's line is dated in March.
    for (auto &[veld, waarde] : rijen.back().waarden)
        if (veld == QStringLiteral("Datum"))
            waarde = QDate(2026, 3, 30);
    return rijen;
}

// The fixed data, the invoices above, and the debtors' routes and price
// levels: 5 takes price level 3; 8 and 40 lie on route 4 (8 first).
struct StatistiekOpstelling : VastOpstelling {
    explicit StatistiekOpstelling(bool eerdereVersie = false)
        : VastOpstelling(statistiekRijen(), eerdereVersie)
    {
        db::Database &d = *StandJet()->DAODatabaseHelvora;
        d.execute(QStringLiteral("UPDATE Debiteuren SET AfwijkendePrijs=3 WHERE Nummer=5"));
        d.execute(QStringLiteral("UPDATE Debiteuren SET Route=4, RouteVolgnummer=1 WHERE Nummer=8"));
        d.execute(QStringLiteral("UPDATE Debiteuren SET Route=4, RouteVolgnummer=2 WHERE Nummer=40"));
        d.execute(QStringLiteral("UPDATE Debiteuren SET Vrijetekst1='Levert op dinsdag' WHERE Nummer=5"));
    }

    template <class T>
    T *kiesPrint(PrintTab sub)
    {
        klikTab(scherm.PCHoofd, 3);
        klikTab(scherm.PCSub[3], sub);
        return qobject_cast<T *>(scherm.HuidigTabblad.data());
    }
};

// Counts the posts of a table; refuses them while `weigeren` is set.
struct PostTeller {
    explicit PostTeller(db::Table &tabel)
    {
        tabel.beforePost.add([t = toestand](db::Dataset &) {
            if (t->weigeren)
                throw db::Abort();
            ++t->geschreven;
        });
    }
    int geschreven() const { return toestand->geschreven; }
    void weiger(bool aan) { toestand->weigeren = aan; }

private:
    struct Toestand {
        int geschreven = 0;
        bool weigeren = false;
    };
    std::shared_ptr<Toestand> toestand = std::make_shared<Toestand>();
};

// A run that finds nothing: no preview, the message, the start button
// enabled again.
inline bool geenGegevens(VastOpstelling &o, QToolButton *start, const int &getoond)
{
    const int voor = getoond;
    QTest::mouseClick(start, Qt::LeftButton);
    return getoond == voor && start->isEnabled()
           && o.dialogen.messageTexts().contains(QStringLiteral("Er zijn geen gegevens aanwezig"));
}

// The preview of the next report writes `pdf`; counts the previews shown.
inline void naarPdf(const QString &pdf, int &getoond)
{
    report::Report::setPreviewRunner([&getoond, pdf](report::PreviewDialog &d) {
        ++getoond;
        d.setExportHandler([pdf](const report::RenderedDocument &doc) { return report::writePdf(doc, pdf); });
        d.exportPdf();
    });
}

// The text lines of a PDF (or of one page), blanks simplified.
inline QStringList pdfRegels(const QString &pdf, int pagina = 0)
{
    QStringList tekst;
    for (QString r : report::test::pdfText(pdf, pagina, true).split(u'\n'))
        if (!(r = r.simplified()).isEmpty())
            tekst << r;
    return tekst;
}

} // namespace orv::test
