#pragma once
// The entry of one order without widgets: the header query QueryEenOrder
// and the lines query QueryOrderregels with what is particular to orders.
//
// - A new header takes the debtor's group, route and currency, today's date
//   held inside the invoicing year, and the discount of the debtor's
//   discount class as Orderkorting; a class giving more than 90 % refuses
//   the new order before a number is taken.
// - Freight and order costs typed in the header are rounded half away from
//   zero to cents, as they show.
// - Header rules: Orderkorting within -90 .. 90 ("Orderkorting te groot; "),
//   and a concept order's date within the invoicing year ("Datum niet
//   correct; ").
// - A new line: quantity 1, the header's Orderkorting as discount. A line
//   whose article is unknown is refused ("Artikelnummer niet aanwezig; ").
//   A line whose Aantal or AantalBackorder changes is open for delivery
//   again (KodeVerwerking 0, written even when the line showed 0: another
//   workstation may have closed it meanwhile), so the next completion
//   delivers the difference; an order that was closed meanwhile (status 10
//   in the file) while a line of it is saved open is open again as
//   "Gedeeltelijk verwerkt" (1). A line that was (partly) delivered cannot
//   be deleted.
// - Totals through TelOrderregelOp and HerberekenOrdertotalen of TStandFac.
// - An order with lines, a final order, or one with packing slips or
//   invoices is never deleted when its entry is closed.

#include "documents/Documentinvoer.h"

namespace orv {

class Orderinvoer : public Documentinvoer {
    Q_OBJECT
public:
    Orderinvoer(TStandJet &standJet, TStandFac &standFac, QObject *parent = nullptr);
    ~Orderinvoer() override;

    db::Query *QueryEenOrder = nullptr;
    db::Query *QueryOrderregels = nullptr;

    // The sixteen values OudeRegel keeps of an order line.
    static const QStringList &OudeRegelVelden();
    using Documentinvoer::kortingVanKlasse;

    void berekenRegel() override;
    QString bereikFout(const QString &veld = {}, std::optional<Money> waarde = {}) override;

protected:
    void vulNieuweKop(db::Dataset &kop) override;
    QString kopRegels(db::Dataset &kop) override;
    QString debiteurWeigering() override;
    void vulNieuweRegel(db::Dataset &regel) override;
    QString regelRegels(db::Dataset &regel) override;
    void naRegelOpslaan(db::Dataset &regel) override;
    QString verwijderWeigering(db::Dataset &regel) override;
    void telRegelOp(const Regelwaarden &regel, bool eraf) override;
    bool alleenLezenStatus(int status) const override { return status == 10; }
    bool herberekenBijSluiten(int status) const override { return status != 10; }
    void herberekenTotalen() override;
    bool magKopVerwijderen() override;
    void naSluiten() override;
};

} // namespace orv
