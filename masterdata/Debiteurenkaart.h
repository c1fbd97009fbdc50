#pragma once
// The debtor card: for a range of debtors one page per debtor with every
// article (marked for statistics) the debtor bought in a window of 26
// weeks, with the price the debtor pays, the total quantity and the
// quantity per week. A run reads the articles per debtor once
// (QueryDebiteurArtikel) and the quantities per debtor, article and
// invoice date once, and keeps every printed row, its price and its 26
// week quantities, in a memory dataset that the report reads; nothing is
// read again while the preview pages back and forth.

#include <array>
#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "platform/core/DateTime.h"
#include "platform/core/Money.h"
#include "platform/report/Report.h"

class QWidget;

namespace orv {

namespace db {
class DataSource;
class Database;
class MemDataset;
class Query;
} // namespace db
namespace report {
class DataSourcePipeline;
}

inline constexpr int KaartWeken = 26;

// The values of one run.
struct KaartSelectie {
    int debiteurVan = 0, debiteurTm = 999999;
    int factuurVan = 0, factuurTm = 99999999;
    int groepVan = 0, groepTm = 255;
    int routeVan = 0, routeTm = 255;
    int volgorde = 0;            // 0 number, 1 name, 2 postcode, 3 route
    DateTime datumVan, datumTm;
    bool vrijeTeksten = false;
};

// The window's first day: the last day stepped back six months, each step
// keeping the day or taking the shorter month's last day.
DateTime KaartDatumVan(DateTime datumTm);
// The week column (1 .. 26) of an invoice dated `datum`: the last 7 days up
// to `datumTm` are column 26, every day 175 or more before it column 1.
int KaartWeekKolom(DateTime datumTm, DateTime datum);
// The ISO week numbers over the 26 columns, the last that of `datumTm`.
std::array<int, KaartWeken> KaartWeekLabels(DateTime datumTm);

// What decides the price a debtor pays for an article.
struct KaartPrijsGegevens {
    Money prijs0;
    bool debiteurGevonden = false;
    int afwijkendePrijs = 0;                // the debtor's price level, 1 .. 5
    bool artikelGevonden = false;
    std::array<Money, 5> prijzen{};         // the article's Prijs1 .. Prijs5
    int prijslijst = 0;                     // the debtor's price list
    std::optional<Money> prijslijstPrijs;   // the article in that list, when listed
};
// The article's price; a deviating price level replaces it, a non-zero
// price of the debtor's price list replaces both.
Money KaartArtikelprijs(const KaartPrijsGegevens &g);

// The name with the initials and prefixes, each after a single blank.
QString KaartNaam(const QString &naam, const QString &voorletters, const QString &voorvoegsels);

// The setting PrintenDebiteuren: 'J' or 'N' and 49 blanks; and back.
QString InstellingPrintenDebiteuren(bool vrijeTeksten);
bool VrijeTekstenUitInstelling(const QString &instelling);

// The query's text for a sort order (0 .. 3; another counts as 0), with
// the run's ranges and dates as parameters.
QStringList DebiteurArtikelSql(int volgorde);
// The text of the quantities per debtor, article and invoice date, with the
// same parameters.
QStringList WeekaantallenSql();

class Debiteurenkaart {
public:
    explicit Debiteurenkaart(db::Database *database);
    ~Debiteurenkaart();
    Debiteurenkaart(const Debiteurenkaart &) = delete;
    Debiteurenkaart &operator=(const Debiteurenkaart &) = delete;

    // Reads the rows of a run into the memory dataset and sets the report's
    // labels; false when there are none.
    bool vul(const KaartSelectie &selectie);
    // Takes the chosen printer and shows the preview.
    report::Report::Outcome print(QWidget *ouder);

    db::Query &QueryDebiteurArtikel() { return *m_query; }
    db::MemDataset &gegevens() { return *m_gegevens; }
    report::Report &rapport() { return m_rapport; }

private:
    void leesWeken(const KaartSelectie &selectie);
    void zetParameters(db::Query &query, const KaartSelectie &selectie) const;

    db::Database *m_database;
    std::unique_ptr<db::Query> m_query;
    std::unique_ptr<db::Query> m_weken;
    std::unique_ptr<db::MemDataset> m_gegevens;
    std::unique_ptr<db::DataSource> m_bron;
    report::Report m_rapport;
    std::unique_ptr<report::DataSourcePipeline> m_regels;
    std::unique_ptr<report::DataSourcePipeline> m_administratie;
    struct Weken;
    std::unique_ptr<Weken> m_aantallen;
};

} // namespace orv
