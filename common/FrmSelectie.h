#pragma once
// The modal selection dialogs: a read-only grid over one lookup query of
// TDataQueryOpzoeken and a search edit that moves the grid as the user
// types, either to the record whose number equals the typed number or to
// the first record whose text starts with the typed text, in any case.
//
// One class serves all thirteen dialogs; a table (selectieInstelling)
// gives each its caption, label, query, columns, search field and kind of
// search. The named dialogs (TFrmSelectieDebNummer and so on) are this
// class set up for one entry of the table.
//
// On OK the chosen record is the query's current record; gekozenSleutel()
// gives its key (the first column). "S&electeren" on an empty or closed
// query leaves the dialog open, so no caller ever receives the key of no
// record. The caller owns the dialog.
//
// The article and ledger-account dialogs by number carry "&Nieuw", which
// hosts the fixed-data tab for a new record in TFrmInvGrbDebCre. Those
// tabs and the user's rights are not known here: the program registers
// them with RegistreerNieuwTabblad and RegistreerRechtControle. Without a
// registered tab the host shows TTbsGereserveerd; without a rights check
// every position counts as blocked.

#include <functional>
#include <optional>

#include <QDialog>
#include <QStringList>
#include <QVariant>

#include "data/DataQueryOpzoeken.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace orv {

namespace ui {
class DBGrid;
}
class TTabSheetForm;

enum class Selectie {
    DebNummer, DebNaam, ArtNummer, ArtNaam, GrbNummer, GrbNaam, OmzGrpNummer, RouNummer, GrpNummer,
    FacNummer, FacDebiteur, OrdNummer, OrdDebiteur
};

struct SelectieInstelling {
    QString klasse;         // "TFrmSelectieDebNummer"
    QString titel;          // caption
    QString zoekLabel;      // text above the search edit
    QString query;          // the query's name after "Query"
    QStringList kolommen;   // grid columns; the first is the key
    QString zoekveld;
    bool opNummer = true;   // exact match on the typed number; otherwise a prefix in any case
    int nieuwRecht = 0;     // rights position of "&Nieuw"; 0: no such button
};

const SelectieInstelling &selectieInstelling(Selectie soort);

// The fixed-data tab that "&Nieuw" hosts, made with the given parent, and
// what prepares it for a new record (insert state, search and print off).
using MaakTabblad = std::function<TTabSheetForm *(QWidget *parent)>;
using BereidNieuwVoor = std::function<void(TTabSheetForm &tabblad)>;
void RegistreerNieuwTabblad(Selectie soort, MaakTabblad maak, BereidNieuwVoor voorbereiden);
// Whether the current user may use the sub-tab of a rights position.
void RegistreerRechtControle(std::function<bool(int positie)> toegestaan);
// The registered check; false for every position while none is registered.
bool RechtToegestaan(int positie);

class TFrmSelectie : public QDialog {
    Q_OBJECT
public:
    TFrmSelectie(Selectie soort, QWidget *parent = nullptr, TDataQueryOpzoeken *data = DataQueryOpzoeken);

    Selectie soort() const { return m_soort; }
    db::Query *query() const { return m_query; }
    // The key of the query's current record; invalid when the query is
    // closed or empty.
    QVariant gekozenSleutel() const;

    // Runs the dialog modally (with the search text given) and answers the
    // key of the chosen record; nullopt when nothing was chosen.
    static std::optional<QVariant> Kies(Selectie soort, QWidget *parent = nullptr, const QString &zoekTekst = {},
                                        TDataQueryOpzoeken *data = DataQueryOpzoeken);

    QFrame *PanelBoven = nullptr;
    QLabel *LabelZoekTekst = nullptr;
    QLineEdit *EditZoeken = nullptr;
    ui::DBGrid *DBGrid = nullptr;
    QFrame *PanelOnder = nullptr;
    QPushButton *ButtonSelecteren = nullptr;
    QPushButton *ButtonSluiten = nullptr;
    QPushButton *ButtonNieuw = nullptr;   // only with "&Nieuw"
    QStatusBar *StatusBar = nullptr;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zoekTekstGewijzigd(const QString &tekst);
    void selecteren();
    void nieuw();

    Selectie m_soort;
    TDataQueryOpzoeken *m_data;
    db::Query *m_query = nullptr;
};

// The dialogs by name.
template <Selectie S>
class TFrmSelectieVan : public TFrmSelectie {
public:
    explicit TFrmSelectieVan(QWidget *parent = nullptr, TDataQueryOpzoeken *data = DataQueryOpzoeken)
        : TFrmSelectie(S, parent, data)
    {
    }
};
using TFrmSelectieDebNummer = TFrmSelectieVan<Selectie::DebNummer>;
using TFrmSelectieDebNaam = TFrmSelectieVan<Selectie::DebNaam>;
using TFrmSelectieArtNummer = TFrmSelectieVan<Selectie::ArtNummer>;
using TFrmSelectieArtNaam = TFrmSelectieVan<Selectie::ArtNaam>;
using TFrmSelectieGrbNummer = TFrmSelectieVan<Selectie::GrbNummer>;
using TFrmSelectieGrbNaam = TFrmSelectieVan<Selectie::GrbNaam>;
using TFrmSelectieOmzGrpNummer = TFrmSelectieVan<Selectie::OmzGrpNummer>;
using TFrmSelectieRouNummer = TFrmSelectieVan<Selectie::RouNummer>;
using TFrmSelectieGrpNummer = TFrmSelectieVan<Selectie::GrpNummer>;
using TFrmSelectieFacNummer = TFrmSelectieVan<Selectie::FacNummer>;
using TFrmSelectieFacDebiteur = TFrmSelectieVan<Selectie::FacDebiteur>;
using TFrmSelectieOrdNummer = TFrmSelectieVan<Selectie::OrdNummer>;
using TFrmSelectieOrdDebiteur = TFrmSelectieVan<Selectie::OrdDebiteur>;

} // namespace orv
