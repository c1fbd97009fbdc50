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
//
// A print of the whole selection reads the details of all its invoices at
// once instead (LeesSelectiedetails: the lines, the debtors and the orders,
// one query each) and shows those of each invoice in turn through the
// pipelines of Selectiepipelines() (ToonSelectiedetails), with the fields
// and calculated fields of the detail queries and under the same names as
// their pipelines; SluitSelectiedetails() lets them go after the print. The
// packing slip and order confirmation prints show their debtors through
// Debiteurvenster() the same way.

#include <memory>
#include <vector>

#include <QHash>
#include <QObject>

#include "data/FactuurBTWBerekening.h"
#include "data/FactuurBerekening.h"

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
struct Factuurvoet;
}
namespace report {
class Pipeline;
}

class Detailvenster;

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
    // Reads the lines, the debtors and the first orders of every invoice of
    // QueryFacturen.
    void LeesSelectiedetails();
    // Shows those of the current invoice of QueryFacturen, as OpenDetails()
    // opens them.
    void ToonSelectiedetails();
    // "DBPipelineFactuurregels", "DBPipelineDebiteur" and
    // "DBPipelineFactuurOrder" over the details read for the selection.
    std::vector<report::Pipeline *> Selectiepipelines() const;
    void SluitSelectiedetails();
    // "DBPipelineDebiteur" over the debtors of a selection, with the fields
    // and calculated fields of QueryDebiteur.
    Detailvenster &Debiteurvenster() const;
    // Closes the invoice, line and debtor queries when open, and lets the
    // details of the selection go.
    void SluitQueries();

    TStandJet &standJet() const { return m_standJet; }
    TStandFac &standFac() const { return m_standFac; }

private:
    void QueryFacturenCalcFields(db::Dataset &d);
    static void zetVoet(db::Dataset &d, const factuurvelden::Factuurvoet &voet);
    void QueryFactuurregelsCalcFields(db::Dataset &d);
    void QueryDebiteurCalcFields(db::Dataset &d);
    // The delivery address falls back on the addresses of `debiteur`, the
    // invoice's debtor (none when missing).
    void QueryFactuurOrderCalcFields(db::Dataset &d, const db::Dataset *debiteur);
    factuurvelden::Factuurinstellingen instellingen() const;
    // The VAT settings of both control records, as the invoice calculation reads them.
    FactuurInstellingen btwInstellingen() const;
    // How the invoice charged its VAT: its record, or without one today's
    // settings, charged VAT when its stored totals carry any.
    FactuurBTWBerekening btwBerekening(qint64 factuur, const Factuurtotalen &opgeslagen) const;

    TStandJet &m_standJet;
    TStandFac &m_standFac;
    std::unique_ptr<Detailvenster> m_regels;
    std::unique_ptr<Detailvenster> m_debiteuren;
    std::unique_ptr<Detailvenster> m_orders;
    QHash<qint64, qint64> m_eersteOrder;   // per invoice of the selection
};

// The program's instance; nullptr before start-up installed one.
TDataPrintenFacturen *DataPrintenFacturen();
void ZetDataPrintenFacturen(TDataPrintenFacturen *instantie);

} // namespace orv
