#pragma once
// The data of the invoice report: the selected invoices, the lines, debtor
// and first order of the current invoice, and the calculated fields that
// turn them into printable texts and amounts (FactuurRapportVelden). One
// instance lives as long as the program (DataPrintenFacturen()); the
// invoice, packing slip and order confirmation prints share it.
//
// QueryFacturen's SQL is set by the print that uses it; any SQL must deliver
// the columns of FactuurFacturen and Naam, Postcode, UitgesteldFactureren and
// RouteVolgnummer of Debiteuren. The detail queries are opened for the
// current invoice by OpenDetails().

#include <QObject>

class TStandFac;
class TStandJet;

namespace orv {

namespace db {
class DataSource;
class Dataset;
class Query;
} // namespace db

namespace factuurvelden {
struct Factuurinstellingen;
}

class TDataPrintenFacturen : public QObject {
    Q_OBJECT
public:
    TDataPrintenFacturen(TStandJet &standJet, TStandFac &standFac, QObject *parent = nullptr);
    ~TDataPrintenFacturen() override;

    db::Query *QueryFacturen = nullptr;
    db::Query *QueryFactuurregels = nullptr;
    db::Query *QueryDebiteur = nullptr;
    db::Query *QueryFactuurOrder = nullptr;
    db::Query *QueryFacturenPerEmail = nullptr;
    db::DataSource *DataSourceFacturen = nullptr;
    db::DataSource *DataSourceFactuurregels = nullptr;
    db::DataSource *DataSourceDebiteur = nullptr;
    db::DataSource *DataSourceFactuurOrder = nullptr;

    // The stored text of QueryFacturen: every invoice by number.
    static QStringList StandaardFacturenSql();

    // Opens the lines, the debtor and the first order of the current
    // invoice of QueryFacturen, unless the lines and the debtor are already
    // those of that invoice.
    void OpenDetails();
    // Closes the invoice, line and debtor queries when open.
    void SluitQueries();

    TStandJet &standJet() const { return m_standJet; }
    TStandFac &standFac() const { return m_standFac; }

private:
    void QueryFacturenCalcFields(db::Dataset &d);
    void QueryFactuurregelsCalcFields(db::Dataset &d);
    void QueryDebiteurCalcFields(db::Dataset &d);
    void QueryFactuurOrderCalcFields(db::Dataset &d);
    factuurvelden::Factuurinstellingen instellingen() const;

    TStandJet &m_standJet;
    TStandFac &m_standFac;
};

// The program's instance; nullptr before start-up installed one.
TDataPrintenFacturen *DataPrintenFacturen();
void ZetDataPrintenFacturen(TDataPrintenFacturen *instantie);

} // namespace orv
