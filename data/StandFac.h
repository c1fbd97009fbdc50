#pragma once
// Data module of the invoicing tables: one cursor on each of the 14 tables
// (control record, articles, turnover groups, groups, routes, currency
// codes, price lists and their articles, orders, packing slips, invoices and
// their lines), each with its data source, and its own duplicate-key probe.
// Its cursors live on the connection of StandJet and join StandJet's list
// of cursors that open and close with the administration.
//
// Created once at start-up after StandJet and kept until exit; tests create
// their own. StandFac() answers the instance start-up installed.

#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <QObject>
#include <QString>

#include "data/FactuurBerekening.h"
#include "data/Kopsamenvoeging.h"
#include "data/OrderBerekening.h"
#include "platform/core/Money.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

class TStandJet;
namespace orv::regels {
class Regelbinding;
}

class TStandFac : public QObject {
    Q_OBJECT
public:
    explicit TStandFac(TStandJet &standJet, QObject *parent = nullptr);
    ~TStandFac() override;

    orv::db::Table *TableFCtr = nullptr;     // FactuurControlebestand
    orv::db::Table *TableFArt = nullptr;     // FactuurArtikelen
    orv::db::Table *TableFFac = nullptr;     // FactuurFacturen
    orv::db::Table *TableFFacReg = nullptr;  // FactuurFactuurregels
    orv::db::Table *TableFOmzGrp = nullptr;  // FactuurOmzetgroepen
    orv::db::Table *TableFOrd = nullptr;     // FactuurOrders
    orv::db::Table *TableFOrdReg = nullptr;  // FactuurOrderregels
    orv::db::Table *TableFPrl = nullptr;     // FactuurPrijslijst
    orv::db::Table *TableFPrlArt = nullptr;  // FactuurPrijslijstArtikelen
    orv::db::Table *TableFRou = nullptr;     // FactuurRoutes
    orv::db::Table *TableFVal = nullptr;     // FactuurValutakode
    orv::db::Table *TableFGrp = nullptr;     // Groepen
    orv::db::Table *TableFPak = nullptr;     // FactuurPakbonnen
    orv::db::Table *TableFPakReg = nullptr;  // FactuurPakbonregels

    orv::db::DataSource *DataSourceFCtr = nullptr;
    orv::db::DataSource *DataSourceFArt = nullptr;
    orv::db::DataSource *DataSourceFFac = nullptr;
    orv::db::DataSource *DataSourceFFacReg = nullptr;
    orv::db::DataSource *DataSourceFOmzGrp = nullptr;
    orv::db::DataSource *DataSourceFOrd = nullptr;
    orv::db::DataSource *DataSourceFOrdReg = nullptr;
    orv::db::DataSource *DataSourceFPrl = nullptr;
    orv::db::DataSource *DataSourceFPrlArt = nullptr;
    orv::db::DataSource *DataSourceFRou = nullptr;
    orv::db::DataSource *DataSourceFVal = nullptr;
    orv::db::DataSource *DataSourceFGrp = nullptr;
    orv::db::DataSource *DataSourceFPak = nullptr;
    orv::db::DataSource *DataSourceFPakReg = nullptr;

    orv::db::Query *QueryCheckAanwezig = nullptr;

    // Invoice and order calculations (StandFacBerekening.cpp). BTWBerekenen of
    // the document's debtor comes from the flag or the positioned debtor record
    // the caller passes (a pointer would silently turn into the flag, so it does
    // not compile). A VAT code outside 0..5 raises DatabaseError and writes nothing.
    using Geld = orv::Money;
    using DS = orv::db::Dataset;
    bool BerekenFactuurregel(DS &Regel);
    void TelFactuurbedragOp(DS &Factuur, int BTWKode, Geld Bedrag, Geld Aantal, Geld GewichtBruto,
                            Geld GewichtNetto, Geld KortingBedrag, bool Factuurkorting, bool BTWBerekenen);
    void TelFactuurbedragOp(DS &Factuur, int BTWKode, Geld Bedrag, Geld Aantal, Geld GewichtBruto,
                            Geld GewichtNetto, Geld KortingBedrag, bool Factuurkorting, const DS &Debiteur);
    void TelFactuurbedragOp(DS &, int, Geld, Geld, Geld, Geld, Geld, bool, const DS *) = delete;
    // A cost amount of the header replaced: Vorig taken out, Nieuw added,
    // both or neither (VervangFactuurbedrag); with HandmatigeBTW the VAT
    // amounts stay as they stand.
    void VervangFactuurbedrag(DS &Factuur, int BTWKode, Geld Vorig, Geld Nieuw, bool Factuurkorting,
                              const DS &Debiteur, bool HandmatigeBTW);
    void HerberekenFactuurtotalen(DS &Factuur, DS &Regels, bool BTWBerekenen);
    void HerberekenFactuurtotalen(DS &Factuur, DS &Regels, const DS &Debiteur);
    void HerberekenFactuurtotalen(DS &, DS &, const DS *) = delete;
    // What an invoice header being edited was read as and holds, for
    // VolgFactuurtotalen.
    struct Factuurstand {
        // The costs, discount percentage and correction typed by hand as the
        // file held them when last read or written.
        orv::Kopwaarden gelezen;
        Geld geboekteVrachtkosten;  // the costs the totals hold
        Geld geboekteOrderkosten;
        orv::BTWCorrectie correctie{};   // the correction typed by hand the VAT amounts hold
        std::set<qint64> regelsInBestand;   // set: the line numbers the file held
    };
    // The totals of an invoice header in edit or insert state rebuilt from
    // the header as the file holds it now with the changes of this entry:
    // the lines of the file (FactuurFactuurregels of its Factuur); the
    // costs, the discount percentage and (when HandmatigeBTW, manual VAT
    // allowed) each code's correction typed by hand merged three ways
    // (Kopsamenvoeging.h): as read (Stand.gelezen), as this entry holds them
    // (the header's fields, Stand.correctie) and as the file holds them now.
    // A value both changed differently is a conflict: Conflicten lists them,
    // the result is refused and nothing is written. The VAT amounts are the
    // calculation's plus the correction as far as it has a reason
    // (GeldigeBTWCorrectie); that correction is recorded with the invoice
    // (FactuurBTWBerekening), a correction without one cleared. Costs,
    // percentage and totals are written into the header, which is not
    // posted: call it while posting inside the write transaction, so that
    // nothing comes between reading the file and writing the header. Then
    // Stand holds what was written. A refusal writes nothing.
    orv::Berekeningsresultaat VolgFactuurtotalen(DS &Factuur, bool BTWBerekenen, bool HandmatigeBTW,
                                                 Factuurstand &Stand, std::vector<orv::Kopconflict> &Conflicten);
    bool BerekenMaatOrderregel(DS &Regel);
    void TelOrderregelOp(DS &Order, Geld Aantal, Geld AantalBackorder, Geld Prijs, Geld Korting,
                         Geld MaatBerekend, Geld GewichtBruto, Geld GewichtNetto);
    void HerberekenOrdertotalen(DS &Order, DS &Regels);

    // The checks of an entry line before it is saved (or a value typed into
    // it), writing nothing: the line's own amount, and the header's totals
    // with the line's old contribution replaced by its new one, stay within
    // the money range. The line's sizes are computed from Maat1 and Maat2 by
    // its article (Nieuw's MaatBerekend is not used).
    orv::Berekeningsresultaat ToetsFactuurregel(const DS &Factuur, const QString &Artikelnummer,
                                                const orv::FactuurregelInvoer &Regel, Geld GewichtBruto,
                                                Geld GewichtNetto, bool Factuurkorting,
                                                const orv::Factuurbedrag &Oud, bool BTWBerekenen);
    orv::Berekeningsresultaat ToetsOrderregel(const DS &Order, const QString &Artikelnummer, Geld Maat1, Geld Maat2,
                                              const orv::Orderregel &Nieuw, const orv::Orderregel &Oud);

    // As TStandJet::CheckAanwezig.
    bool CheckAanwezig(const QString &Tabel, const QString &Veld, const QString &Waarde);

    TStandJet &standJet() const { return m_standJet; }

    // The table rules on the cursors; its melder shows their refusals and its
    // log book receives the entry of InitialiseerControlebestand.
    orv::regels::Regelbinding &Regels() { return *m_regels; }
    // Writes the default invoicing control record when the table has none.
    void InitialiseerControlebestand();

private:
    // Records how the totals of invoice `Factuur` were just computed (the
    // FactuurBTWBerekening of the invoice), where those totals are written.
    void LegBTWBerekeningVast(const DS &Factuur, const orv::FactuurInstellingen &Instellingen, bool BTWBerekenen);

    TStandJet &m_standJet;
    std::unique_ptr<orv::regels::Regelbinding> m_regels;
};

TStandFac *StandFac();
void ZetStandFac(TStandFac *instantie);
