#pragma once
// Fixed data: the articles of one price list (FactuurPrijslijstArtikelen).
// The user chooses a price list and opens it ("Gegevens inlezen"); its rows
// are then edited with the navigator: per article a deviating price, four
// invoice lines, the debtor's article number and five quantity breaks.
// Leaving the article number of a new row copies the article's price,
// invoice lines and quantity breaks into each of the three groups that is
// still empty. A new row for an article that is already in the list, or for
// an article that does not exist, is refused. The search goes to the first
// row whose article number begins with the text.
//
// The rows are edited through the tab's own query, not through the main
// window's current table; so leaving the tab, or closing the price list,
// with a row not saved asks whether to save it first.

#include <QPointer>
#include <QString>

#include "common/TabSheetForm.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace orv {

namespace db {
class DataSource;
class Query;
}
namespace ui {
class DBButtonEdit;
class DBEdit;
class DBNavigator;
}

class TTbsVastAfwPrijslijstartikelen : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsVastAfwPrijslijstartikelen(QWidget *parent = nullptr);
    ~TTbsVastAfwPrijslijstartikelen() override;

    static QString opslaanVraag();

    QFrame *PanelBoven = nullptr;
    QComboBox *JvDBLookupComboPrijslijst = nullptr;
    QToolButton *SpdOpen = nullptr;
    QToolButton *SpdSluit = nullptr;
    QFrame *PanelMidden = nullptr;
    QLineEdit *EditZoeken = nullptr;
    QToolButton *SpdBZoeken = nullptr;
    QToolButton *SpdBLeeg = nullptr;
    ui::DBNavigator *DBNavigatorVast = nullptr;
    QToolButton *SpdPrint = nullptr;
    QLabel *LabelValuta = nullptr;
    QFrame *PanelOnder = nullptr;
    ui::DBButtonEdit *RzDBButtonEditArtikelnummer = nullptr;
    ui::DBEdit *DBEditNaam = nullptr;

    db::Query *QueryPrlArt = nullptr;
    db::DataSource *DataSourcePrlArt = nullptr;
    db::Query *QueryCheckAanwezigPrlArt = nullptr;
    db::Query *QueryArtikel = nullptr;   // the article of a new row

    int huidigePrijslijst() const { return HuidigePrijslijst; }

    void SpdOpenClick();
    void SpdSluitClick();
    void EditZoekenChange();
    void SpdBLeegClick();
    void SpdBZoekenClick();
    // Button 0 "Zoeken op nummer", 1 "Zoeken op naam"; only on a new row.
    void RzDBButtonEditArtikelnummerButtonClick(int knop);
    void RzDBButtonEditArtikelnummerExit();
    void SpdPrintClick();

    bool MagVerlaten() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void QueryPrlArtBeforePost();
    void vulPrijslijsten();
    // A row not saved: asks whether to save it; yes posts (false when the
    // post was refused), no drops it.
    bool bewaarWijziging();
    void zetArtikelInvoerbaar();
    // Opens QueryArtikel on the article of that number, in any case; false
    // when there is no such article.
    bool zoekArtikel(const QString &nummer);

    int HuidigePrijslijst = 0;
};

} // namespace orv
