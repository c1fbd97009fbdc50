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
//   verwerkOrderkosten).
// - Every save of a concept invoice's header writes this entry's changes
//   onto the header as the file holds it when the header is written, in the
//   same write transaction, and rebuilds its totals from that: the file's
//   lines (a completion's included); the costs, the discount percentage and
//   each code's typed correction merged three ways (as read, as typed here,
//   as the file holds them now: Kopsamenvoeging.h). A value both this clerk
//   and another workstation changed, differently, is asked (vrager: Ja
//   keeps the value typed here, Nee takes the file's) before anything is
//   written; the save is then refused and the entry stays open with the
//   value chosen, which the next save writes. Lines another workstation
//   added show in the grid after the save (unless a line is being edited).
// - Manual VAT (BTWHandmatigToegestaan): a VAT amount typed over the amount
//   shown changes the correction of that code (the VAT amount less the VAT
//   the calculation gives) by as much; leaving the amount saves the header.
//   Every total then is the calculation plus the correction: a line or a
//   cost changed, the discount percentage, a completion onto the invoice
//   each add the VAT change the calculation gives and the correction stays.
//   It is recorded with the invoice (FactuurBTWBerekening) at every save.
//   It lives only while it has its reason: the code has a basis, the debtor
//   is charged VAT, VAT may be typed by hand; otherwise it is dropped. A VAT
//   amount typed on a code without a basis is refused with a message.
//   Unticking btwHandmatig, or closing without it ticked, drops it.
// - A line added takes the next free line number of the file when it is
//   saved, so lines another workstation added meanwhile keep theirs.
// - A new line: quantity 1, the header's Orderkorting and Datum. Line rules:
//   an order of another debtor ("Order niet aanwezig; "), an unknown article
//   ("Artikelnummer niet aanwezig; ").
// - Totals through TelFactuurbedragOp and HerberekenFactuurtotalen of TStandFac.

#include <functional>
#include <set>
#include <vector>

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

    // CheckBoxBTWHandmatig: cleared at every opening. Unticked, a
    // correction typed by hand is dropped (zetBTWHandmatig).
    bool btwHandmatig = false;
    void zetBTWHandmatig(bool aan);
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
    std::set<qint64> regelnummers();
    bool handmatigToegestaan() const;
    BTWCorrectie btwBedragen() const;   // the header's VAT amounts per code
    void onthoudGetoondeBTW();
    // A VAT amount typed over what the entry showed changes the correction.
    void neemGetypteBTW();
    void laatCorrectieVervallen();
    // Asks the clerk, per value both changed, whether to keep the value
    // typed here or take the file's, and shows what was chosen.
    void laatKiezen(const std::vector<Kopconflict> &conflicten);
    // Runs a calculation on the header's totals without the correction and
    // adds it to what the calculation gives.
    void metCorrectie(const std::function<void()> &berekening);
    void naKopOpslaan();
    void beeindigTransactie(bool vastleggen);
    bool orderVanDebiteur(qint64 order) const;

    // The costs and discount percentage as read and as booked into the
    // totals, and the correction typed by hand.
    TStandFac::Factuurstand m_stand;
    // The VAT amounts as the entry last showed them: what is typed over them
    // changes the correction.
    BTWCorrectie m_getoondeBTW{};
    // The file holds lines of the invoice that the lines query does not show
    // yet (added by another workstation).
    bool m_vreemdeRegels = false;
    bool m_eigenTransactie = false;   // volgTotalen started the transaction of the header's save
    QVariant m_datumBijOpenen;
};

} // namespace orv
