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

#include <QObject>

class TStandFac;
class TStandJet;

namespace orv {

namespace db {
class DataSource;
class Dataset;
class Query;
} // namespace db

class TDataPrintenFacturen;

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
    // Closes the slip, line, order and debtor queries when open.
    void SluitQueries();

    TDataPrintenFacturen &facturen() const { return m_facturen; }

private:
    void QueryPakbonnenCalcFields(db::Dataset &d);
    void QueryPakbonregelsCalcFields(db::Dataset &d);
    void QueryOrderCalcFields(db::Dataset &d);

    TDataPrintenFacturen &m_facturen;
};

// The program's instance; nullptr before start-up installed one.
TDataPrintenPakbonnen *DataPrintenPakbonnen();
void ZetDataPrintenPakbonnen(TDataPrintenPakbonnen *instantie);

} // namespace orv
