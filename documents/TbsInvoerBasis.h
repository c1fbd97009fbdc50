#pragma once
// The screen that the order and invoice entry tabs share, over a
// Documentinvoer: the debtor with its name line, the document number, the
// five speed buttons, the date, currency and status, the line grid with its
// keys and popup menus, and the page control below, which the document kind
// fills.
//
// States: no entry (Nieuw, Open and both number edits offered, the panels
// hidden); an editable entry; a read-only entry (a final document, or the
// view mode of a viewer: AlleenBekijken). While an entry is open outside the
// view mode the host is told (invoerOpenGewijzigd), so that the tab cannot be
// left.
//
// Choosing the debtor: leaving its edit, the right button or F4 (by number),
// the left button or F5 (by name), or typing a letter, which opens the
// dialog by name with that letter. The number edit: the right button or F4
// (all documents), the left button or F5 (those of the debtor).
//
// The grid: Enter moves on as Tab; '.' becomes ',' in the amount columns;
// F4 and Shift+F4 look up the article by code or by name in the article
// column (a double click too); F5 inserts a free-text line before the
// current one; Ctrl+Del deletes the current line without a question; Down
// on a new line leaves its column first. Down on the last line saves it and
// begins a new one, and so do Tab and Enter on its last cell (elsewhere they
// go to the next cell, from a line's last cell to the first editable cell of the
// next line); a new line that nothing was typed in is dropped when the
// cursor leaves it or the grid is left. Leaving the article column
// fills the line from its article (and skips the read-only name column),
// leaving the quantity applies the article's quantity breaks.
//
// Print and Print direct close the entry, hand the document to its print
// routine and open it again; in view mode they print without closing, and
// only for a user with the right of the print tab.

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "common/FrmSelectie.h"
#include "common/TabSheetForm.h"
#include "platform/widgets/DBGrid.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolButton;

namespace orv {

namespace ui {
class ButtonEdit;
class DBDateEdit;
class DBEdit;
} // namespace ui

class Documentinvoer;
class RegelGrid;

class TTbsInvoerBasis : public TTabSheetForm {
    Q_OBJECT
public:
    struct Instelling {
        QString naam;                 // object name of the form: "TbsMutatiesOrders"
        QString groepDebiteur;        // "GroupBoxDebiteurOrder"
        QString nummerLabel;          // "Orde&r:"
        QString nummerEdit;           // "RzButtonEditOrder"
        QString hintNummer;           // "Zoek op ordernummer (F4)"
        QString hintPerDebiteur;      // "Zoek orders per debiteur (F5)"
        QStringList hintKnoppen;      // the hints of Nieuw, Open, Sluit, Print, Print direct
        Selectie selectieNummer = Selectie::OrdNummer;
        Selectie selectiePerDebiteur = Selectie::OrdDebiteur;
        QString gridNaam;             // "DBGridOrderregels"
        QString artikelnaamVeld;      // the read-only name column: "lookupArtikelnaam"
        QStringList kommaVelden;      // columns where '.' becomes ','
        int printRecht = 0;           // rights position of the print tab (for the view mode)
    };

    // Takes the entry over; it lives as long as the form.
    TTbsInvoerBasis(std::unique_ptr<Documentinvoer> invoer, Instelling instelling, QWidget *parent = nullptr);
    ~TTbsInvoerBasis() override;

    Documentinvoer &invoer() const { return *m_invoer; }

    // View mode of a viewer; set right after creating the form.
    bool AlleenBekijken() const;
    void zetAlleenBekijken(bool aan);
    int HuidigeDebiteur() const;
    qint64 HuidigDocument() const;
    QString VorigeKolom;

    void Nieuw() override;
    void Open() override;
    void Sluit() override;
    void Print() override;
    void PrintDirect() override;

    void SpdNieuwClick();
    void SpdOpenClick();
    void SpdSluitClick();
    void SpdPrintClick();
    void SpdPrintDirectClick();

    void ToonDebiteur(int Debiteur);
    bool SluitInvoer();   // false: refused, the entry stays open
    void RegelInvoegen();
    void HernummerRegels();

    // Popup menu items and the grid's handlers.
    void PopupMenuDBGrid_RegelErtussenClick();
    void PopupMenuDBGrid_RegelVerwijderenClick();
    void PopupMenuArtikel_OpzoekenNummerClick();
    void PopupMenuArtikel_OpzoekenNaamClick();
    void DBGridColExit(int kolom);
    void DBGridColEnter(int kolom);

    QFrame *PanelBoven = nullptr;
    QGroupBox *GroupBoxDebiteur = nullptr;
    QLabel *LabelDebiteur = nullptr;
    ui::ButtonEdit *RzButtonEditDebiteur = nullptr;
    QLineEdit *EditDebiteurnaam = nullptr;
    QLabel *LabelNummer = nullptr;
    ui::ButtonEdit *RzButtonEditNummer = nullptr;   // RzButtonEditOrder / RzButtonEditFactuur
    QToolButton *SpdNieuw = nullptr;
    QToolButton *SpdOpen = nullptr;
    QToolButton *SpdSluit = nullptr;
    QToolButton *SpdPrint = nullptr;
    QToolButton *SpdPrintDirect = nullptr;
    QGroupBox *GroupBoxDatum = nullptr;
    QLabel *LabelDatum = nullptr;
    ui::DBDateEdit *JvDBDateEditDatum = nullptr;
    QLabel *LabelValuta = nullptr;
    ui::DBEdit *DBEditValuta = nullptr;
    QLabel *LabelStatus = nullptr;
    QLabel *LabelStatusTekst = nullptr;
    QFrame *PanelMidden = nullptr;
    RegelGrid *Grid = nullptr;                       // DBGridOrderregels / DBGridFactuurregels
    QFrame *PanelOnder = nullptr;
    QTabWidget *PageControlOnder = nullptr;
    QMenu *PopupMenuDBGrid = nullptr;
    QAction *PopupMenuDBGrid_RegelErtussen = nullptr;
    QAction *PopupMenuDBGrid_RegelVerwijderen = nullptr;
    QMenu *PopupMenuArtikel = nullptr;
    QAction *PopupMenuArtikel_OpzoekenNummer = nullptr;
    QAction *PopupMenuArtikel_OpzoekenNaam = nullptr;

protected:
    // The grid's columns; the popup menus go on the number and article columns.
    void zetKolommen(const std::vector<ui::GridColumn> &kolommen);
    // The header controls that follow the read-only state of an entry.
    virtual QList<QWidget *> kopVelden() const = 0;
    virtual QString statusTekst(int status) const = 0;
    // Hands the document to its print routine.
    virtual void printDocument(bool direct) = 0;
    // What the document kind adds to opening an entry (after the base's steps).
    virtual void bijStartInvoer() {}
    // Keys and double clicks of the document kind in the grid; true: handled.
    virtual bool toetsInGrid(QKeyEvent *) { return false; }
    virtual bool dubbelKlikInGrid(int) { return false; }

    // A key handler of the grid (and of the popup menus) runs only while
    // the grid may be changed.
    bool gridBewerkbaar() const;
    void artikelOpzoeken(Selectie soort);

    void closeEvent(QCloseEvent *event) override;   // FormClose
    void showEvent(QShowEvent *event) override;     // FormShow
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bouw();
    void toonInvoer();
    void verbergInvoer();
    void zetKnoppen(bool invoerOpen);
    void kiesDebiteur(Selectie soort, const QString &zoekTekst);
    void kiesNummer(Selectie soort);
    bool toetsInDebiteur(QKeyEvent *event);
    bool toetsInNummer(QKeyEvent *event);
    bool gridToets(QKeyEvent *event);
    bool gridDubbelKlik(int kolom);
    bool regelOmlaag();
    void volgendeRegel();
    void gridVerlaten();
    void printOfDirect(bool direct);

    std::unique_ptr<Documentinvoer> m_invoer;
    Instelling m_instelling;
    bool m_naarArtikelkolom = false;
    bool m_kdebGeopend = false;
};

} // namespace orv
