#pragma once
// The main window: toolbar, Bestand/Help menus, status bar with clock, the
// two-level tab host, and the opening, checking and closing of an
// administration.
//
// - An administration opens whole or not at all: when any step fails
//   (connect, a cursor that cannot open, the default invoicing control
//   record), everything opened so far is closed again and the error travels
//   on to the application error handler.
// - The tab host creates exactly one tab form, for the selected sub-tab,
//   while an administration is open. Its rights position is checked before
//   the form is made; a refused position shows TTbsGeblokkeerd, also when
//   the user's rights hide every tab of the page control it lies on.
// - The Bewerken menu is merged only while a real entry tab form shows.
// - Leaving a tab, closing the administration, opening another and closing
//   the program are refused while an entry is open, while the table of a
//   fixed-data tab is being edited, or while the tab form runs a long job
//   (it then carries the property named by VerwerkingBezigEigenschap).
// - The user's name and rights are fixed at login (ZetGebruiker) and kept
//   for the whole session.
// - Archiving and restoring (Bestand menu and toolbar) are offered only to a
//   user with the archive right, and only while no administration is open.
// - The status bar shows the hint (status tip, else tooltip) of the control
//   under the mouse, in this window and in every dialog of the program.

#include <array>

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolButton;

namespace orv {

namespace db {
class Dataset;
}
class TTabSheetForm;

class TOrvantaHoofdScherm : public QMainWindow {
    Q_OBJECT
public:
    // argumenten: the command line ("/B=" + path names an administration).
    explicit TOrvantaHoofdScherm(const QStringList &argumenten = {}, QWidget *parent = nullptr);
    ~TOrvantaHoofdScherm() override;

    // Dynamic property a tab form sets to true while it runs a long job.
    static constexpr const char *VerwerkingBezigEigenschap = "verwerkingBezig";

    // The logged-in user; the rights are kept as 50 characters.
    void ZetGebruiker(const QString &naam, const QString &rechten);

    bool OpenAdministratie(const QString &pad);
    bool SluitAdministratie();
    bool ControleerAdministratie(const QString &pad);
    void ActiveerTabellen(bool Actief);
    void VernieuwBestanden();

    void LeesDirectory(QString &map) const;
    void SchrijfDirectory(const QString &map);
    void LeesRapportbestand(QString &pad) const;

    void ZetTabbladZichtbaarheid();
    void KiesZichtbareTabbladen();
    void OpenTabbladFormulier();
    void SluitTabbladFormulier();
    // True when the current tab may be left (shows why not otherwise). The
    // focused edit is left first, as by a click elsewhere; closing the
    // window and the administration go through here too. The tab bars hand
    // the edit over before a tab is chosen (ui::guardTabChanges).
    bool PCHoofdChanging();

    // Commands of the toolbar and the menus.
    void SpdOpenClick();
    void SpdSluitClick();
    void SpdCalcClick();
    void SpdPrinterClick();
    void SpdArchiefInClick();
    void SpdArchiefUitClick();
    void Help_InhoudClick();
    void Help_IndexClick();
    void Help_InfoClick();
    void Help_SysteemInfoClick();
    void Bewerken_NieuwClick();
    void Bewerken_OpenClick();
    void Bewerken_SluitClick();
    void Bewerken_PrintClick();
    void Bewerken_PrintDirectClick();

    // State that the tab forms and other windows read or set.
    QString HuidigeGebruiker;
    QString HuidigeRechten;
    QString Administratiebestand;
    QString Schermtitel;
    QString Programmamap;
    QString HelpBestand;
    bool AdministratieOpen = false;
    bool InvoerOpen = false;
    int DaoVersie = 36;
    QPointer<TTabSheetForm> HuidigTabblad;
    QPointer<db::Dataset> HuidigeTabel;
    QPointer<QMenu> SamengevoegdMenu;

    // Page controls: PCHoofd, then one per main sheet in tab order.
    QTabWidget *PCHoofd = nullptr;
    std::array<QTabWidget *, 8> PCSub{};

    QWidget *PanelBoven = nullptr;
    QWidget *PanelOnder = nullptr;
    QToolButton *SpdOpen = nullptr;
    QToolButton *SpdSluit = nullptr;
    QToolButton *SpdCalc = nullptr;
    QToolButton *SpdStoppen = nullptr;
    QToolButton *SpdPrinter = nullptr;
    QToolButton *SpdHelp = nullptr;
    QToolButton *SpdArchiefIn = nullptr;
    QToolButton *SpdArchiefUit = nullptr;
    QLabel *RzStatusMelding = nullptr;
    QLabel *RzClockStatus = nullptr;
    QLabel *RzKeyStatusCaps = nullptr;
    QLabel *RzKeyStatusNum = nullptr;

    QMenu *Bestand = nullptr;
    QMenu *Help = nullptr;
    QAction *Bestand_Openen = nullptr;
    QAction *Bestand_Sluiten = nullptr;
    QAction *Bestand_ArchiefIn = nullptr;
    QAction *Bestand_ArchiefUit = nullptr;
    QAction *Bestand_Afsluiten = nullptr;
    QAction *Help_Inhoud = nullptr;
    QAction *Help_Index = nullptr;
    QAction *Help_Info = nullptr;
    QAction *Help_SysteemInfo = nullptr;

    // The Bewerken menu merged while an entry tab is shown.
    QMenu *MainMenuMutatiesFacturen = nullptr;
    QAction *Bewerken_Nieuw = nullptr;
    QAction *Bewerken_Open = nullptr;
    QAction *Bewerken_Sluit = nullptr;
    QAction *Bewerken_Print = nullptr;
    QAction *Bewerken_PrintDirect = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormActivate();
    void bouwWerkbalk();
    void bouwMenus();
    void bouwStatusbalk();
    void bouwTabbladen();
    void paginaGewijzigd(int pagina, int index);
    void zetActief(int pagina, int index);
    void zetKnoppen();
    bool archiefToegestaan() const;
    void herstelGesloten() noexcept;
    void toonNietTeOpenen(const QString &pad, const QString &reden);
    void voegMenuSamen(QMenu *menu);
    void haalMenuWeg();
    void ToonHint(const QString &hint);
    void werkKlokBij();

    QStringList m_argumenten;
    bool m_eersteActivering = true;
    std::array<int, 9> m_actief{};     // active sheet per page control (0 = PCHoofd)
    QTimer *m_klok = nullptr;
};

// The main window of the running program; nullptr when there is none.
TOrvantaHoofdScherm *OrvantaHoofdScherm();

} // namespace orv
