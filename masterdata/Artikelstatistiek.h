#pragma once
// The article sales statistics: per article (marked for statistics) in a
// range of articles and turnover groups, the turnover or the quantity sold
// in up to nine date columns, with subtotals per turnover group and a
// grand total. A run sums each active column once over all articles and
// keeps the articles with their values in a memory dataset
// (JvMemoryDataArtikelen) that the report reads; articles without a
// non-zero value are filtered out.

#include <array>
#include <memory>
#include <optional>

#include <QString>

#include "platform/core/DateTime.h"
#include "platform/report/Report.h"

class QWidget;

namespace orv {

namespace db {
class DataSource;
class Database;
class Dataset;
class MemDataset;
class Query;
} // namespace db
namespace report {
class DataSourcePipeline;
}

inline constexpr int StatistiekKolommen = 9;

struct DatumKolom {
    std::optional<DateTime> van, tm;
};
using DatumKolommen = std::array<DatumKolom, StatistiekKolommen>;

// The columns in blocks of `aantal` months: column 1 ends on `einddatum`,
// each next column ends the day before the previous one begins.
DatumKolommen VulKolommenMaanden(int aantal, DateTime einddatum);
// The same in blocks of 7 x `aantal` days.
DatumKolommen VulKolommenWeken(int aantal, DateTime einddatum);
// The number of active columns: column 1, and each next one as long as the
// to-dates of the columns up to it are filled in.
int ActieveKolommen(const DatumKolommen &kolommen);
// The first column's end date on opening: the end of the current quarter
// (months) or the Sunday of the current week (weeks), but not after the
// end of the invoicing year.
DateTime EersteEinddatum(bool weken, DateTime vandaag, std::optional<DateTime> eindeBoekjaar);

// The setting PrintenArtikelen: 'M' or 'W', the block size as two digits,
// 47 blanks; and back (a size of 0 or none reads as 3).
struct ArtikelInstelling {
    bool weken = false;
    int aantal = 3;
};
QString InstellingPrintenArtikelen(const ArtikelInstelling &instelling);
ArtikelInstelling LeesInstellingArtikelen(const QString &tekst);

// The values of one run.
struct StatistiekSelectie {
    int omzetgroepVan = 0, omzetgroepTm = 9999;
    QString artikelVan = QStringLiteral("0"), artikelTm = QStringLiteral("zzzzzzzzzzzzzz");
    DatumKolommen kolommen;
    bool datumFactuur = false;  // the invoice's date decides the column, not the line's
    bool aantal = false;        // quantities instead of turnover
};

// Whether an article of the memory dataset sold anything in a column.
bool HeeftVerkoop(const db::Dataset &artikel);

class Artikelstatistiek {
public:
    explicit Artikelstatistiek(db::Database *database);
    ~Artikelstatistiek();
    Artikelstatistiek(const Artikelstatistiek &) = delete;
    Artikelstatistiek &operator=(const Artikelstatistiek &) = delete;

    // Fills the memory dataset (filtered) and the report's labels; false
    // when no article remains.
    bool vul(const StatistiekSelectie &selectie);
    // Takes the chosen printer, shows the preview and empties the memory
    // dataset when it closes.
    report::Report::Outcome print(QWidget *ouder);
    void sluit();

    db::Query &QueryArtikelen() { return *m_artikelen; }
    db::MemDataset &JvMemoryDataArtikelen() { return *m_gegevens; }
    report::Report &rapport() { return m_rapport; }

private:
    db::Database *m_database;
    std::unique_ptr<db::Query> m_artikelen;
    std::unique_ptr<db::MemDataset> m_gegevens;
    std::unique_ptr<db::DataSource> m_bron;
    report::Report m_rapport;
    std::unique_ptr<report::DataSourcePipeline> m_regels;
    std::unique_ptr<report::DataSourcePipeline> m_administratie;
};

} // namespace orv
