#pragma once
// Data module of the debtor labels: the query of the debtors in a number
// range (ParDebVan, ParDebTm) with every column of Debiteuren and the
// composed fields a label layout may print (DebiteurEtiket): calcNaam,
// calcNaamF, the addresses calcAdresF12 .. calcLand12 and calcAdresF21 ..
// calcLand21, calcBankrekening. A label layout reads three pipelines: the
// debtors (DBPipelineDebiteuren), the shared control record
// (DBPipelineControlebestand) and the invoicing control record
// (DBPipelineFactuurControlebestand). One instance lives from start-up to
// exit; DataPrintenDebiteuren() answers it.

#include <memory>
#include <vector>

#include <QObject>

class TStandFac;
class TStandJet;

namespace orv {

namespace db {
class DataSource;
class Query;
}
namespace report {
class DataSourcePipeline;
class Pipeline;
class Report;
}

class TDataPrintenDebiteuren : public QObject {
    Q_OBJECT
public:
    TDataPrintenDebiteuren(TStandJet &standJet, TStandFac &standFac, QObject *parent = nullptr);
    ~TDataPrintenDebiteuren() override;

    db::Query *QueryDebiteuren = nullptr;
    db::DataSource *DataSourceDebiteuren = nullptr;

    // Opens the debtors from van up to and including tm, in number order.
    void open(int van, int tm);
    // Gives the report the three pipelines.
    void koppel(report::Report &rapport);
    // The three pipelines, as koppel() gives them.
    std::vector<report::Pipeline *> pipelines() const;

private:
    void berekenVelden();

    std::unique_ptr<report::DataSourcePipeline> m_debiteuren;
    std::unique_ptr<report::DataSourcePipeline> m_controlebestand;
    std::unique_ptr<report::DataSourcePipeline> m_factuurControlebestand;
};

TDataPrintenDebiteuren *DataPrintenDebiteuren();
void ZetDataPrintenDebiteuren(TDataPrintenDebiteuren *instantie);

} // namespace orv
