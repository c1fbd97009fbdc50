#pragma once
// The data of the order confirmation: the selected orders (their SQL is set
// by the print), the lines of the current order, and the calculated fields.
// The debtor block comes from QueryDebiteur of the invoice report data.
//
// The print of a whole selection reads the lines and the debtors of all its
// orders at once instead (LeesSelectiedetails, one query each) and shows
// those of each order in turn through the pipelines of Selectiepipelines()
// (ToonSelectiedetails), with the fields and calculated fields of the
// detail queries and under the names of their pipelines; until
// SluitSelectiedetails() the orders' addresses take the debtors read.

#include <memory>
#include <vector>

#include <QObject>

#include "platform/core/Money.h"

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

class TDataPrintenOrderbevestigingen : public QObject {
    Q_OBJECT
public:
    TDataPrintenOrderbevestigingen(TStandJet &standJet, TStandFac &standFac, TDataPrintenFacturen &facturen,
                                   QObject *parent = nullptr);
    ~TDataPrintenOrderbevestigingen() override;

    db::Query *QueryOrders = nullptr;
    db::Query *QueryOrderregels = nullptr;
    db::DataSource *DataSourceOrders = nullptr;
    db::DataSource *DataSourceOrderregels = nullptr;

    // The line total of a confirmation line: the ordered quantity times the
    // price cut to cents (a cent's hundredth towards the sign added first),
    // less the discount percentage of it cut the same way; a discount
    // outside -100..100 counts as none.
    static Money Regeltotaal(Money besteld, Money prijs, Money korting);

    // Opens the lines and the debtor of the current order of QueryOrders,
    // unless they are already those of that order.
    void OpenDetails();
    // Reads the lines and the debtors of every order of QueryOrders.
    void LeesSelectiedetails();
    // Shows those of the current order of QueryOrders, as OpenDetails()
    // opens them.
    void ToonSelectiedetails();
    // "DBPipelineOrderregels" and "DBPipelineDebiteur" over the details
    // read for the selection.
    std::vector<report::Pipeline *> Selectiepipelines() const;
    void SluitSelectiedetails();
    // Closes the order, line and debtor queries when open, and lets the
    // details of the selection go.
    void SluitQueries();

    TDataPrintenFacturen &facturen() const { return m_facturen; }

private:
    void QueryOrdersCalcFields(db::Dataset &d);
    void QueryOrderregelsCalcFields(db::Dataset &d);
    void OpenDebiteur(qint64 debiteur);

    TDataPrintenFacturen &m_facturen;
    std::unique_ptr<Detailvenster> m_regels;
    bool m_selectieGelezen = false;
};

} // namespace orv
