#pragma once
// The invoices of one debtor with what the bookkeeping holds for each of
// them in DebiteurenFacturen: the amount, the paid amount and the balance,
// newest first, and their totals. Read only.
//
// QueryFacturen (bound parameter ParDebiteur) carries the invoice fields,
// lookupValutaTekst (the short currency text) and the calculated fields
// calcStatus (the status text of invoice entry), calcBedrag, calcBetaald and calcSaldo. The three amounts come
// from the DebiteurenFacturen row of this debtor and this invoice; an
// invoice without such a row (also one whose number the bookkeeping keeps
// for another debtor) shows 0.

#include <optional>

#include <QObject>
#include <QString>

#include "platform/core/Money.h"

class TStandJet;
class TStandFac;

namespace orv {

namespace db {
class Query;
} // namespace db

struct Debiteurtotalen {
    Money bedrag;
    Money betaald;
    Money saldo;
};

class Debiteurfacturen : public QObject {
    Q_OBJECT
public:
    Debiteurfacturen(TStandJet &standJet, TStandFac &standFac, QObject *parent = nullptr);
    ~Debiteurfacturen() override;

    // The name line of a debtor (name, initials, prefix); nullopt when the
    // debtor does not exist.
    std::optional<QString> debiteurNaam(int debiteur) const;

    // Opens the list of the debtor's invoices on its first row and sums the
    // three amounts exactly.
    Debiteurtotalen open(int debiteur);
    void sluit();
    // The debtor of the open list; 0 while closed.
    int debiteur() const { return m_debiteur; }

    db::Query *QueryFacturen = nullptr;

private:
    void QueryFacturenCalcFields();

    TStandJet &m_jet;
    db::Query *m_bedragen = nullptr;   // the DebiteurenFacturen row of one invoice
    int m_debiteur = 0;
};

} // namespace orv
