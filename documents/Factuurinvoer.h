#pragma once
// The entry of one invoice without widgets: the header query QueryEenFactuur
// and the lines query QueryFactuurregels with what is particular to invoices.
//
// - A new header takes from the debtor its invoice debtor, group, route,
//   payment terms, currency and invoice discount, today's date held inside
//   the invoicing year, the discount of the debtor's discount class as
//   Orderkorting, the currency's rate as Omrekenfaktor (1 without a rate)
//   and GPercentage of the control record.
// - Header rules: Orderkorting within -90 .. 90 ("Orderkorting te groot; "),
//   the date within the invoicing year for a concept invoice or a changed
//   date ("Datum niet correct; "), FactuurkortingPercentage within 0 .. 50
//   ("Factuurkorting niet juist; "); Factuurkode 0 clears GBasisbedrag.
// - Only a concept invoice (status 0) can be changed; a final one can still
//   get another e-mail attachment.
// - Freight, order costs and VAT amounts typed in the header are rounded
//   half away from zero to cents, as they show.
// - Freight and order costs: a changed amount takes the amount last booked
//   out of the totals and books the new one (verwerkVrachtkosten,
//   verwerkOrderkosten); with btwHandmatig set the VAT amounts typed by hand
//   move by the VAT of the change, so the costs carry their VAT and a typed
//   correction stays.
// - Every save of a concept invoice's header rebuilds its subtotal, bases,
//   invoice discount, weights and invoice amount from the costs and the lines
//   as the file holds them when the header is written, in the same write
//   transaction: lines and costs that another workstation added meanwhile
//   (a completion extending the invoice) are taken along, while a cost
//   changed in this entry keeps the value typed here. The VAT amounts are
//   computed too, unless the control record allows typing them
//   (BTWHandmatigToegestaan): then they keep what was typed, moved by the
//   VAT of the costs and lines the totals did not hold yet, and the invoice
//   amount is the subtotal less the invoice discount plus the five VAT
//   amounts. Lines another workstation added show in the grid after the
//   save (unless a line is being edited then).
// - Manual VAT: leaving a VAT amount saves the header; the amounts survive
//   the close only when btwHandmatig is set then, otherwise all totals are
//   rebuilt from the costs and the lines.
// - A new line: quantity 1, the header's Orderkorting and Datum. Line rules:
//   an order of another debtor ("Order niet aanwezig; "), an unknown article
//   ("Artikelnummer niet aanwezig; ").
// - Totals through TelFactuurbedragOp and HerberekenFactuurtotalen of TStandFac.

#include <map>

#include "data/StandFac.h"
#include "documents/Documentinvoer.h"

namespace orv {

class Factuurinvoer : public Documentinvoer {
    Q_OBJECT
public:
    static constexpr int MaxBijlagePad = 100;   // EmailBijlageFactuur

    Factuurinvoer(TStandJet &standJet, TStandFac &standFac, QObject *parent = nullptr);
    ~Factuurinvoer() override;

    db::Query *QueryEenFactuur = nullptr;
    db::Query *QueryFactuurregels = nullptr;

    // The twenty values OudeRegel keeps of an invoice line.
    static const QStringList &OudeRegelVelden();
    // "Concept", "Definitief en geprint", ...
    static QString statusTekst(int status);

    void berekenRegel() override;
    QString bereikFout(const QString &veld = {}, std::optional<Money> waarde = {}) override;

    // Leaving the freight or order costs edit.
    void verwerkVrachtkosten();
    void verwerkOrderkosten();
    Money vorigeVrachtkosten() const { return m_stand.geboekteVrachtkosten; }
    Money vorigeOrderkosten() const { return m_stand.geboekteOrderkosten; }

    // CheckBoxBTWHandmatig: cleared at every opening.
    bool btwHandmatig = false;
    // Leaving a VAT amount edit; false when the header rules refused the save.
    bool verwerkHandmatigeBTW();

    // The chosen e-mail attachment; a path longer than the field is refused
    // with a message. A final invoice's header is saved at once. Refused
    // in view mode.
    bool zetEmailBijlage(const QString &pad);

protected:
    void vulNieuweKop(db::Dataset &kop) override;
    QString kopRegels(db::Dataset &kop) override;
    void vulNieuweRegel(db::Dataset &regel) override;
    QString regelRegels(db::Dataset &regel) override;
    void telRegelOp(const Regelwaarden &regel, bool eraf) override;
    bool alleenLezenStatus(int status) const override { return status != 0; }
    bool herberekenBijSluiten(int status) const override { return status == 0; }
    void herberekenTotalen() override;
    bool magKopVerwijderen() override;
    void verwijderBijlagen(qint64 factuur) override;
    void vulArtikelVelden(db::Dataset &regel, const Regelprijs &prijs) override;
    void naSluiten() override;

private:
    void verwerkKosten(const QString &veld, Money &vorige, const QString &btwKodeVeld, const QString &kortingVeld);
    QString volgTotalen(db::Dataset &kop);
    std::map<qint64, Factuurbedrag> bekendeRegels();
    void naKopOpslaan();
    void beeindigTransactie(bool vastleggen);
    bool orderVanDebiteur(qint64 order) const;

    // The costs as read and as booked into the totals, and the lines the totals hold.
    TStandFac::Factuurstand m_stand;
    // Lines of the invoice in the file that the lines query does not show
    // yet (added by another workstation), by Regelnummer.
    std::map<qint64, Factuurbedrag> m_vreemdeRegels;
    bool m_eigenTransactie = false;   // volgTotalen started the transaction of the header's save
    QVariant m_datumBijOpenen;
};

} // namespace orv
