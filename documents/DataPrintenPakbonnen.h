#pragma once
// The data of the packing slip report: the selected packing slips with the
// totals of their lines, the lines and the order of the current slip, and
// the calculated fields that make them printable. The debtor of the slip is
// the debtor query of the invoice report data (QueryDebiteur), so the slip
// prints the same name and address fields as an invoice. One instance lives
// as long as the program (DataPrintenPakbonnen()).
//
// QueryPakbonnen's SQL is set by the print (TTbsPrintenPakbonnen); any SQL
// must deliver the columns of FactuurPakbonnen. OpenDetails() opens the
// lines, the debtor and the order of the current slip.
//
// The print of a whole selection reads the lines, the debtors, the orders
// and the line totals of all its slips at once instead
// (LeesSelectiedetails, one query each) and shows those of each slip in
// turn through the pipelines of Selectiepipelines() (ToonSelectiedetails),
// with the fields and calculated fields of the detail queries and under the
// names of their pipelines; until SluitSelectiedetails() the totals of the
// slips come from what was read.

#include <array>
#include <memory>
#include <vector>

#include <QHash>
#include <QObject>

class TStandFac;
class TStandJet;

namespace orv {

namespace db {
class DataSource;
class Dataset;
class Query;
} // namespace db

class Detailvenster;
class TDataPrintenFacturen;
namespace report {
class Pipeline;
}

class TDataPrintenPakbonnen : public QObject {
    Q_OBJECT
public:
    TDataPrintenPakbonnen(TStandJet &standJet, TStandFac &standFac, TDataPrintenFacturen &facturen,
                          QObject *parent = nullptr);
    ~TDataPrintenPakbonnen() override;

    db::Query *QueryPakbonnen = nullptr;
    db::Query *QueryPakbonRegelsTotalen = nullptr;
    db::Query *QueryPakbonregels = nullptr;
    db::Query *QueryOrder = nullptr;
    db::DataSource *DataSourcePakbonnen = nullptr;
    db::DataSource *DataSourcePakbonregels = nullptr;
    db::DataSource *DataSourceOrder = nullptr;

    // Opens the lines, the debtor and the order of the current slip of
    // QueryPakbonnen, unless the lines and the debtor are already its own.
    void OpenDetails();
    // Reads the lines, debtors, orders and line totals of every slip of
    // QueryPakbonnen.
    void LeesSelectiedetails();
    // Shows those of the current slip of QueryPakbonnen, as OpenDetails()
    // opens them.
    void ToonSelectiedetails();
    // "DBPipelinePakbonregels", "DBPipelineOrder" and "DBPipelineDebiteur"
    // over the details read for the selection.
    std::vector<report::Pipeline *> Selectiepipelines() const;
    void SluitSelectiedetails();
    // Closes the slip, line, order and debtor queries when open, and lets
    // the details of the selection go.
    void SluitQueries();

    TDataPrintenFacturen &facturen() const { return m_facturen; }

private:
    void QueryPakbonnenCalcFields(db::Dataset &d);
    void QueryPakbonregelsCalcFields(db::Dataset &d);
    // The delivery address falls back on the addresses of `debiteur`, the
    // slip's debtor (none when missing).
    void QueryOrderCalcFields(db::Dataset &d, const db::Dataset *debiteur);

    TDataPrintenFacturen &m_facturen;
    std::unique_ptr<Detailvenster> m_regels;
    std::unique_ptr<Detailvenster> m_orders;
    QHash<qint64, std::array<double, 4>> m_totalen;   // per slip of the selection
    bool m_totalenGelezen = false;
};

// The program's instance; nullptr before start-up installed one.
TDataPrintenPakbonnen *DataPrintenPakbonnen();
void ZetDataPrintenPakbonnen(TDataPrintenPakbonnen *instantie);

} // namespace orv
