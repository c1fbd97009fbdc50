#pragma once
// The data of the order confirmation: the selected orders (their SQL is set
// by the print), the lines of the current order, and the calculated fields.
// The debtor block comes from QueryDebiteur of the invoice report data.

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

class TDataPrintenFacturen;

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
    // Closes the order, line and debtor queries when open.
    void SluitQueries();

    TDataPrintenFacturen &facturen() const { return m_facturen; }

private:
    void QueryOrdersCalcFields(db::Dataset &d);
    void QueryOrderregelsCalcFields(db::Dataset &d);
    void OpenDebiteur(qint64 debiteur);

    TDataPrintenFacturen &m_facturen;
};

} // namespace orv
