#include "app/OrvantaHoofdScherm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/FrmArchiefIn.h"
#include "admin/FrmArchiefUit.h"
#include "app/DocumentTabbladen.h"
#include "app/FrmSysteemInfo.h"
#include "app/FrmUitvoerenConversieDatabase.h"
#include "app/InfoBox.h"
#include "app/ProgrammaVersie.h"
#include "app/Rekenmachine.h"
#include "app/Register.h"
#include "app/Tabbladen.h"
#include "app/VasteGegevensTabbladen.h"
#include "app/VerwerkingTabbladen.h"
#include "common/FoutAfhandeling.h"
#include "common/FrmSelectie.h"
#include "common/HuidigeTabel.h"
#include "common/Logboek.h"
#include "common/Meldingen.h"
#include "common/TabSheetForm.h"
#include "common/TbsGeblokkeerd.h"
#include "common/TbsGereserveerd.h"
#include "data/CursorLijst.h"
#include "data/Openingscontrole.h"
#include "data/Schema.h"
#include "data/StandFac.h"
#include "data/StandGeb.h"
#include "data/StandJet.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/report/PrinterChoiceDialog.h"
#include "platform/widgets/DialogPlacement.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/EditHandOver.h"
#include "platform/widgets/Mnemonic.h"

namespace orv {

namespace {

QPointer<TOrvantaHoofdScherm> g_hoofdScherm;

const QString WaardeDirectory = QStringLiteral("Directory");
const QString WaardeRapportbestand = QStringLiteral("Rapportbestand");
const QString LeegSjabloon = QStringLiteral("ADMINISTRATIE LEEG.MDB");
// The right that archiving and restoring ask, as the archive sub-tab does.
constexpr int PositieArchief = 46;

QString metSlash(const QString &map)
{
    return map.endsWith(u'/') ? map : map + u'/';
}

bool isLeegSjabloon(const QString &pad)
{
    return QFileInfo(pad).fileName().toUpper() == LeegSjabloon;
}

} // namespace

TOrvantaHoofdScherm *OrvantaHoofdScherm()
{
    return g_hoofdScherm.data();
}

TOrvantaHoofdScherm::TOrvantaHoofdScherm(const QStringList &argumenten, QWidget *parent)
    : QMainWindow(parent)
    , m_argumenten(argumenten)
{
    g_hoofdScherm = this;
    setObjectName(QStringLiteral("OrvantaHoofdScherm"));
    // Every dialog opens over its window, inside the screen.
    ui::DialogPlacement::install();
    bouwWerkbalk();
    bouwMenus();
    bouwStatusbalk();
    bouwTabbladen();

    auto *midden = new QWidget(this);
    auto *layout = new QVBoxLayout(midden);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelBoven);
    layout->addWidget(PanelOnder, 1);
    setCentralWidget(midden);
    QSize maat(960, 634 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());

    // The designed size, centred, is the size the window takes when it is
    // restored; never larger than the screen gives room for (what does not
    // fit scrolls inside its sheet). It first opens maximised: the largest
    // tab forms need more than the designed size to show all their buttons
    // and fields.
    const QScreen *scherm = QGuiApplication::primaryScreen();
    if (scherm)
        maat = maat.boundedTo(scherm->availableGeometry().size());
    resize(maat);
    if (scherm)
        move(scherm->availableGeometry().center() - rect().center());
    setWindowState(Qt::WindowMaximized);

    // The regional formats are the program's own (platform/core/Format.h),
    // so no system setting can change them while the program runs.
    setWindowTitle(QStringLiteral("Orvanta ") + programmaVersie());
    Schermtitel = windowTitle();
    Programmamap = metSlash(QDir::currentPath());
    KiesZichtbareTabbladen();
    installeerFoutAfhandeling();
    // "&Nieuw" of the selection dialogs asks the same rights as the tab host.
    RegistreerRechtControle([](int positie) {
        const TOrvantaHoofdScherm *scherm = OrvantaHoofdScherm();
        return scherm && rechtToegestaan(scherm->HuidigeRechten, positie);
    });
    // The fixed-data tabs join the tab host and name the table they edit.
    RegistreerVasteGegevensTabbladen();
    // The entry and processing tabs of the sales documents join the tab host.
    RegistreerDocumentTabbladen();
    RegistreerVerwerkingTabbladen();
    RegistreerHuidigeTabel([](db::Dataset *tabel) {
        if (TOrvantaHoofdScherm *scherm = OrvantaHoofdScherm())
            scherm->HuidigeTabel = tabel;
    });
    InvoerOpen = false;
    zetKnoppen();
    // The hint of whatever control the mouse enters, in any window of the
    // program, goes to the status bar.
    qApp->installEventFilter(this);
}

TOrvantaHoofdScherm::~TOrvantaHoofdScherm()
{
    if (HuidigTabblad)
        delete HuidigTabblad.data();
}

// ---- Building -----------------------------------------------------------

void TOrvantaHoofdScherm::bouwWerkbalk()
{
    PanelBoven = new QWidget(this);
    PanelBoven->setObjectName(QStringLiteral("PanelBoven"));
    auto *layout = new QHBoxLayout(PanelBoven);
    layout->setContentsMargins(4, 2, 4, 2);
    const auto knop = [this, layout](const char *naam, const QString &tekst, const QString &hint,
                                     QStyle::StandardPixmap pictogram, void (TOrvantaHoofdScherm::*actie)()) {
        auto *k = new QToolButton(PanelBoven);
        k->setObjectName(QString::fromLatin1(naam));
        k->setAutoRaise(true);
        k->setText(tekst);
        k->setIcon(style()->standardIcon(pictogram));
        k->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        k->setToolTip(hint);
        k->setStatusTip(hint);
        if (actie)
            connect(k, &QToolButton::clicked, this, ui::guarded(this, [this, actie] { (this->*actie)(); }));
        layout->addWidget(k);
        return k;
    };
    SpdOpen = knop("SpdOpen", QStringLiteral("Openen"), QStringLiteral("Boekhouding openen"),
                   QStyle::SP_DialogOpenButton, &TOrvantaHoofdScherm::SpdOpenClick);
    SpdSluit = knop("SpdSluit", QStringLiteral("Sluiten"), QStringLiteral("Boekhouding sluiten"),
                    QStyle::SP_DialogCloseButton, &TOrvantaHoofdScherm::SpdSluitClick);
    SpdCalc = knop("SpdCalc", QStringLiteral("Calculator"), QStringLiteral("Calculator"),
                   QStyle::SP_ComputerIcon, &TOrvantaHoofdScherm::SpdCalcClick);
    SpdStoppen = knop("SpdStoppen", QStringLiteral("Stoppen"), QStringLiteral("Programma afsluiten"),
                      QStyle::SP_BrowserStop, nullptr);
    SpdPrinter = knop("SpdPrinter", QStringLiteral("Printer"), QStringLiteral("Printer instellen"),
                      QStyle::SP_FileDialogDetailedView, &TOrvantaHoofdScherm::SpdPrinterClick);
    SpdHelp = knop("SpdHelp", QStringLiteral("Help"), QStringLiteral("Help"), QStyle::SP_DialogHelpButton,
                   &TOrvantaHoofdScherm::Help_InhoudClick);
    SpdArchiefIn = knop("SpdArchiefIn", QStringLiteral("Archiveren"), QStringLiteral("Boekhouding archiveren"),
                        QStyle::SP_DialogSaveButton, &TOrvantaHoofdScherm::SpdArchiefInClick);
    SpdArchiefUit = knop("SpdArchiefUit", QStringLiteral("Terugplaatsen"),
                         QStringLiteral("Boekhouding uit archief terugplaatsen"), QStyle::SP_ArrowBack,
                         &TOrvantaHoofdScherm::SpdArchiefUitClick);
    layout->addStretch();
}

void TOrvantaHoofdScherm::bouwMenus()
{
    QMenuBar *balk = menuBar();
    balk->setObjectName(QStringLiteral("MainMenu1"));
    const auto actie = [this](QMenu *menu, const char *naam, const QString &tekst, const QKeySequence &toets,
                              void (TOrvantaHoofdScherm::*doe)()) {
        auto *a = menu->addAction(tekst);
        a->setObjectName(QString::fromLatin1(naam));
        if (!toets.isEmpty())
            a->setShortcut(toets);
        if (doe)
            connect(a, &QAction::triggered, this, ui::guarded(this, [this, doe] { (this->*doe)(); }));
        return a;
    };
    Bestand = balk->addMenu(QStringLiteral("&Bestand"));
    Bestand->setObjectName(QStringLiteral("Bestand"));
    Bestand_Openen = actie(Bestand, "Bestand_Openen", QStringLiteral("Boekhouding &Openen"),
                           QKeySequence(Qt::CTRL | Qt::Key_O), &TOrvantaHoofdScherm::SpdOpenClick);
    Bestand_Sluiten = actie(Bestand, "Bestand_Sluiten", QStringLiteral("Boekhouding &Sluiten"), {},
                            &TOrvantaHoofdScherm::SpdSluitClick);
    Bestand_ArchiefIn = actie(Bestand, "Bestand_ArchiefIn", QStringLiteral("Boekhouding Ar&chiveren"), {},
                              &TOrvantaHoofdScherm::SpdArchiefInClick);
    Bestand_ArchiefUit = actie(Bestand, "Bestand_ArchiefUit", QStringLiteral("Boekhouding &Uit archief terugplaatsen"),
                               {}, &TOrvantaHoofdScherm::SpdArchiefUitClick);
    Bestand->addSeparator();
    Bestand_Afsluiten = actie(Bestand, "Bestand_Afsluiten", QStringLiteral("&Afsluiten"),
                              QKeySequence(Qt::ALT | Qt::Key_F4), nullptr);
    connect(Bestand_Afsluiten, &QAction::triggered, this, &QWidget::close);
    connect(SpdStoppen, &QToolButton::clicked, this, &QWidget::close);

    Help = balk->addMenu(QStringLiteral("&Help"));
    Help->setObjectName(QStringLiteral("Help"));
    Help_Inhoud = actie(Help, "Help_Inhoud", QStringLiteral("I&nhoud"), {}, &TOrvantaHoofdScherm::Help_InhoudClick);
    Help_Index = actie(Help, "Help_Index", QStringLiteral("Inde&x"), {}, &TOrvantaHoofdScherm::Help_IndexClick);
    Help_Info = actie(Help, "Help_Info", QStringLiteral("&Info"), {}, &TOrvantaHoofdScherm::Help_InfoClick);
    Help_SysteemInfo = actie(Help, "Help_SysteemInfo", QStringLiteral("Systeeminformatie"), {},
                             &TOrvantaHoofdScherm::Help_SysteemInfoClick);

    // Not in the menu bar until an entry tab is shown.
    MainMenuMutatiesFacturen = new QMenu(QStringLiteral("Be&werken"), this);
    MainMenuMutatiesFacturen->setObjectName(QStringLiteral("Bewerken"));
    Bewerken_Nieuw = actie(MainMenuMutatiesFacturen, "Bewerken_Nieuw", QStringLiteral("Nieuw"),
                           QKeySequence(Qt::CTRL | Qt::Key_F1), &TOrvantaHoofdScherm::Bewerken_NieuwClick);
    Bewerken_Open = actie(MainMenuMutatiesFacturen, "Bewerken_Open", QStringLiteral("Open"),
                          QKeySequence(Qt::CTRL | Qt::Key_F2), &TOrvantaHoofdScherm::Bewerken_OpenClick);
    Bewerken_Sluit = actie(MainMenuMutatiesFacturen, "Bewerken_Sluit", QStringLiteral("Sluit"),
                           QKeySequence(Qt::CTRL | Qt::Key_F3), &TOrvantaHoofdScherm::Bewerken_SluitClick);
    Bewerken_Print = actie(MainMenuMutatiesFacturen, "Bewerken_Print", QStringLiteral("Print"),
                           QKeySequence(Qt::CTRL | Qt::Key_F4), &TOrvantaHoofdScherm::Bewerken_PrintClick);
    Bewerken_PrintDirect = actie(MainMenuMutatiesFacturen, "Bewerken_PrintDirect", QStringLiteral("Print direct"),
                                 QKeySequence(Qt::CTRL | Qt::Key_F5), &TOrvantaHoofdScherm::Bewerken_PrintDirectClick);
    MainMenuMutatiesFacturen->setEnabled(false);
    for (QAction *a : MainMenuMutatiesFacturen->actions())
        a->setEnabled(false);
}

void TOrvantaHoofdScherm::bouwStatusbalk()
{
    QStatusBar *balk = statusBar();
    const auto paneel = [balk](const char *naam, int breedte) {
        auto *label = new QLabel(balk);
        label->setObjectName(QString::fromLatin1(naam));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        if (breedte > 0)
            label->setMinimumWidth(breedte);
        return label;
    };
    RzStatusMelding = paneel("RzStatusMelding", 0);
    balk->addWidget(RzStatusMelding, 1);
    RzClockStatus = paneel("RzClockStatus", 140);
    RzKeyStatusCaps = paneel("RzKeyStatusCaps", 40);
    RzKeyStatusCaps->setText(QStringLiteral("CAPS"));
    RzKeyStatusNum = paneel("RzKeyStatusNum", 40);
    RzKeyStatusNum->setText(QStringLiteral("NUM"));
    balk->addPermanentWidget(RzClockStatus);
    balk->addPermanentWidget(RzKeyStatusCaps);
    balk->addPermanentWidget(RzKeyStatusNum);
    m_klok = new QTimer(this);
    m_klok->setInterval(1000);
    connect(m_klok, &QTimer::timeout, this, ui::guarded(this, [this] { werkKlokBij(); }));
    m_klok->start();
    werkKlokBij();
}

void TOrvantaHoofdScherm::werkKlokBij()
{
    RzClockStatus->setText(fmt::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), DateTime::now()));
}

void TOrvantaHoofdScherm::bouwTabbladen()
{
    PanelOnder = new QWidget(this);
    PanelOnder->setObjectName(QStringLiteral("PanelOnder"));
    auto *layout = new QVBoxLayout(PanelOnder);
    layout->setContentsMargins(0, 0, 0, 0);
    PCHoofd = new QTabWidget(PanelOnder);
    PCHoofd->setObjectName(QStringLiteral("PCHoofd"));
    layout->addWidget(PCHoofd);
    const auto &indeling = tabbladIndeling();
    for (std::size_t h = 0; h < indeling.size(); ++h) {
        const HoofdTabblad &hoofd = indeling[h];
        auto *blad = new QWidget(PCHoofd);
        blad->setObjectName(QString::fromLatin1(hoofd.naam));
        auto *bladLayout = new QVBoxLayout(blad);
        bladLayout->setContentsMargins(0, 0, 0, 0);
        auto *pagina = new QTabWidget(blad);
        pagina->setObjectName(QString::fromLatin1(hoofd.pagina));
        bladLayout->addWidget(pagina);
        for (const SubTabblad &sub : hoofd.subs) {
            auto *subBlad = new QWidget(pagina);
            subBlad->setObjectName(QString::fromLatin1(sub.naam));
            auto *subLayout = new QVBoxLayout(subBlad);
            subLayout->setContentsMargins(0, 0, 0, 0);
            // A tab form that needs more room than the window has scrolls
            // inside its sheet: the tab rows above it stay in view, and the
            // window never grows past the screen to make room for it.
            auto *schuifvlak = new QScrollArea(subBlad);
            schuifvlak->setObjectName(QStringLiteral("Schuifvlak") + QString::fromLatin1(sub.naam));
            schuifvlak->setFrameShape(QFrame::NoFrame);
            schuifvlak->setWidgetResizable(true);
            // Only a holder: a click on a tab, a button or an empty spot of a
            // tab form must not give it the focus, which would take the focus
            // from the edit being typed in outside the hand-over that guards
            // the action.
            schuifvlak->setFocusPolicy(Qt::NoFocus);
            subLayout->addWidget(schuifvlak);
            pagina->addTab(subBlad, QString::fromUtf8(sub.titel));
        }
        PCHoofd->addTab(blad, QString::fromUtf8(hoofd.titel));
        PCSub[h] = pagina;
        const int nummer = static_cast<int>(h) + 1;
        ui::guardTabChanges(pagina);
        connect(pagina, &QTabWidget::currentChanged, this,
                ui::guarded(this, [this, nummer](int index) { paginaGewijzigd(nummer, index); }));
    }
    ui::guardTabChanges(PCHoofd);
    connect(PCHoofd, &QTabWidget::currentChanged, this,
            ui::guarded(this, [this](int index) { paginaGewijzigd(0, index); }));
}

// ---- Session ------------------------------------------------------------

void TOrvantaHoofdScherm::ZetGebruiker(const QString &naam, const QString &rechten)
{
    HuidigeGebruiker = naam;
    HuidigeRechten = normaliseerRechten(rechten);
    zetLogboekGebruiker(HuidigeGebruiker);
    zetKnoppen();
}

void TOrvantaHoofdScherm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_eersteActivering)
        QTimer::singleShot(0, this, ui::guarded(this, [this] { FormActivate(); }));
}

void TOrvantaHoofdScherm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_eersteActivering) {
        try {
            FormActivate();
        } catch (...) {
            ui::handleError(this, std::current_exception());
        }
    }
}

void TOrvantaHoofdScherm::FormActivate()
{
    HelpBestand = Programmamap + QStringLiteral("Orvanta.hlp");
    ZetTabbladZichtbaarheid();
    if (!m_eersteActivering)
        return;
    // The administration named on the command line is opened once, at the
    // first activation; later activations follow modal dialogs.
    m_eersteActivering = false;
    QString pad;
    for (const QString &argument : m_argumenten)
        if (argument.startsWith(QLatin1String("/B=")))
            pad = argument.mid(3, 80);
    // A missing file is passed over; something else at the path (a folder,
    // a pipe) gets the check's reason.
    if (pad.isEmpty() || !QFileInfo::exists(pad))
        return;
    if (isLeegSjabloon(pad)) {
        ToonInformatie(QStringLiteral("Administratie leeg.mdb kan niet geopend worden"));
        return;
    }
    if (ControleerAdministratie(pad))
        OpenAdministratie(pad);
}

bool TOrvantaHoofdScherm::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // Leaving a control clears its status tip; the event filter has
        // already shown the hint of the control under the mouse then.
        if (const QString tip = static_cast<QStatusTipEvent *>(event)->tip(); !tip.isEmpty())
            ToonHint(tip);
        return true;
    }
    return QMainWindow::event(event);
}

namespace {

// A control's hint: its status tip or else its tooltip; a control without
// one shows the hint of the control it lies on, within its window.
QString hintVan(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (!widget->statusTip().isEmpty())
            return widget->statusTip();
        if (!widget->toolTip().isEmpty())
            return widget->toolTip();
        if (widget->isWindow())
            break;
    }
    return {};
}

} // namespace

bool TOrvantaHoofdScherm::eventFilter(QObject *watched, QEvent *event)
{
    // A mnemonic typed in the tab form goes to the form's own control first,
    // and only then to the tab bars and menus of the window: the form takes
    // the key instead of the window's shortcuts, then acts on it.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && watched == QApplication::focusWidget() && HuidigTabblad
        && HuidigTabblad->isAncestorOf(static_cast<QWidget *>(watched))) {
        const QKeySequence key = ui::mnemonicKey(*static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::ShortcutOverride) {
            if (!ui::mnemonicTargets(HuidigTabblad, key).empty()) {
                event->accept();
                return true;
            }
        } else if (ui::triggerMnemonic(HuidigTabblad, key)) {
            return true;
        }
    }
    if ((event->type() == QEvent::Enter || event->type() == QEvent::Leave) && watched->isWidgetType()) {
        // Entering goes from the window inwards, so the last Enter is the
        // control under the mouse; leaving a control returns to the one it
        // lies on.
        const auto *widget = static_cast<QWidget *>(watched);
        ToonHint(hintVan(event->type() == QEvent::Enter ? widget : widget->parentWidget()));
    }
    return QMainWindow::eventFilter(watched, event);
}

void TOrvantaHoofdScherm::ToonHint(const QString &hint)
{
    RzStatusMelding->setText(hint);
}

void TOrvantaHoofdScherm::closeEvent(QCloseEvent *event)
{
    try {
        if (AdministratieOpen && !SluitAdministratie()) {
            event->ignore();
            return;
        }
        if (TStandGeb *geb = StandGeb()) {
            geb->TableGeb->close();
            geb->DAODatabaseGebruiker->close();
        }
    } catch (...) {
        event->ignore();
        ui::handleError(this, std::current_exception());
        return;
    }
    m_klok->stop();
    event->accept();
}

// ---- Registry -----------------------------------------------------------

void TOrvantaHoofdScherm::LeesDirectory(QString &map) const
{
    map = Register::lees(WaardeDirectory);
}

void TOrvantaHoofdScherm::SchrijfDirectory(const QString &map)
{
    Register::schrijf(WaardeDirectory, map);
}

void TOrvantaHoofdScherm::LeesRapportbestand(QString &pad) const
{
    pad = Register::lees(WaardeRapportbestand);
}

// ---- Administration -----------------------------------------------------

bool TOrvantaHoofdScherm::ControleerAdministratie(const QString &pad)
{
    const auto controle = std::make_unique<TFrmUitvoerenConversieDatabase>(this);
    if (const QString reden = controle->RedenNietTeOpenen(pad); !reden.isEmpty()) {
        toonNietTeOpenen(pad, reden);
        return false;
    }
    bool versieCorrect = false;
    try {
        versieCorrect = controle->DatabaseVersieCorrect(pad, schema::VersieDatabase);
    } catch (const db::DatabaseError &fout) {
        // Locked or spoilt since the first check.
        const QString reden = TFrmUitvoerenConversieDatabase::RedenBijFout(fout);
        toonNietTeOpenen(pad, reden.isEmpty() ? fout.message() : reden);
        return false;
    }
    if (!versieCorrect) {
        ui::dialogs().message(ui::MessageKind::Warning, Schermtitel,
                              QStringLiteral("Database moet geconverteerd worden via Helvora"), this);
        return false;
    }
    return true;
}

void TOrvantaHoofdScherm::SpdOpenClick()
{
    if (!PCHoofdChanging())
        return;
    QString map;
    LeesDirectory(map);
    const QString bestand = ui::dialogs().openFileName(this, QStringLiteral("Selecteer een bestaande boekhouding"),
                                                       map, QStringLiteral("Boekhouding (*.mdb)"));
    if (bestand.isEmpty())
        return;
    if (isLeegSjabloon(bestand)) {
        ToonInformatie(QStringLiteral("Administratie leeg.mdb kan niet geopend worden"));
        return;
    }
    if (ControleerAdministratie(bestand) && OpenAdministratie(bestand))
        SchrijfDirectory(metSlash(QFileInfo(bestand).absolutePath()));
}

bool TOrvantaHoofdScherm::OpenAdministratie(const QString &pad)
{
    if (!QFileInfo(pad).isFile())
        return false;
    if (AdministratieOpen && !SluitAdministratie())
        return false;
    TStandJet *jet = StandJet();
    TStandFac *fac = StandFac();
    if (!jet || !fac)
        return false;
    // Every statement of the opening stops at the check's time limit, and
    // a lock another program takes meanwhile is waited for no longer.
    jet->DAODatabaseHelvora->setDeadline(QDeadlineTimer(openingscontrole::Tijdslimiet));
    const auto zonderTijdslimiet = qScopeGuard([jet] { jet->DAODatabaseHelvora->setDeadline(QDeadlineTimer::Forever); });
    try {
        Administratiebestand = pad;
        jet->DAODatabaseHelvora->close();
        jet->DAODatabaseHelvora->open(pad);
        schema::vulEigenTabellenAan(*jet->DAODatabaseHelvora);   // a file of an earlier version
        schema::vulIndexenAan(*jet->DAODatabaseHelvora);
        AdministratieOpen = true;
        ActiveerTabellen(true);
        koppelLogboek(jet->TableALog);
        zetLogboekGebruiker(HuidigeGebruiker);
        zetKnoppen();
        SchrijfLogboek(QStringLiteral("Bestanden geopend"));
        fac->InitialiseerControlebestand();
        db::Table &ctr = *jet->TableACtr;
        ctr.first();
        setWindowTitle(Schermtitel + QStringLiteral("  ")
                       + ctr.fieldByName(QStringLiteral("Licentienaam")).asString().trimmed()
                       + QStringLiteral(" te ") + ctr.fieldByName(QStringLiteral("Licentieplaats")).asString());
        KiesZichtbareTabbladen();
        OpenTabbladFormulier();
    } catch (const db::DatabaseError &fout) {
        herstelGesloten();
        // What a user can meet on opening (another workstation holds the
        // file, it is read-only or damaged, the disk is full) is told in
        // words, with the path, like the checks before opening do.
        const QString reden = TFrmUitvoerenConversieDatabase::RedenBijFout(fout);
        if (reden.isEmpty())
            throw;
        toonNietTeOpenen(pad, reden);
        return false;
    } catch (...) {
        herstelGesloten();
        throw;
    }
    return true;
}

void TOrvantaHoofdScherm::toonNietTeOpenen(const QString &pad, const QString &reden)
{
    ToonInformatie(QDir::toNativeSeparators(pad) + QStringLiteral(" kan niet geopend worden: ") + reden);
}

void TOrvantaHoofdScherm::herstelGesloten() noexcept
{
    try {
        haalMenuWeg();
        if (HuidigTabblad)
            delete HuidigTabblad.data();
        HuidigTabblad = nullptr;
        HuidigeTabel = nullptr;
    } catch (...) {
    }
    try {
        ActiveerTabellen(false);
    } catch (...) {
    }
    koppelLogboek(nullptr);
    if (TStandJet *jet = StandJet())
        jet->DAODatabaseHelvora->close();
    AdministratieOpen = false;
    InvoerOpen = false;
    Administratiebestand.clear();
    try {
        zetKnoppen();
        setWindowTitle(Schermtitel);
        KiesZichtbareTabbladen();
    } catch (...) {
    }
}

bool TOrvantaHoofdScherm::SluitAdministratie()
{
    if (!AdministratieOpen)
        return true;
    if (!PCHoofdChanging())
        return false;
    std::exception_ptr fout;
    try {
        SchrijfLogboek(QStringLiteral("Bestanden gesloten"));
    } catch (...) {
        fout = std::current_exception();   // closing goes on; the error is reported afterwards
    }
    SluitTabbladFormulier();
    herstelGesloten();
    if (fout)
        std::rethrow_exception(fout);
    return true;
}

void TOrvantaHoofdScherm::ActiveerTabellen(bool Actief)
{
    TStandJet *jet = StandJet();
    if (!jet)
        return;
    jet->Cursors().ActiveerTabellen(Actief);
    if (Actief && jet->TableALog->isActive())
        jet->TableALog->last();
}

void TOrvantaHoofdScherm::VernieuwBestanden()
{
    TStandJet *jet = StandJet();
    if (!jet)
        return;
    jet->Cursors().VernieuwBestanden();
    if (jet->TableALog->isActive() && !jet->TableALog->isEditing())
        jet->TableALog->last();
}

void TOrvantaHoofdScherm::zetKnoppen()
{
    SpdSluit->setEnabled(AdministratieOpen);
    Bestand_Sluiten->setEnabled(AdministratieOpen);
    // Archiving and restoring are offered only to a user with the archive
    // right, and only while no administration is open.
    const bool archief = rechtToegestaan(HuidigeRechten, PositieArchief);
    for (QWidget *k : {static_cast<QWidget *>(SpdArchiefIn), static_cast<QWidget *>(SpdArchiefUit)}) {
        k->setVisible(archief);
        k->setEnabled(!AdministratieOpen);
    }
    for (QAction *a : {Bestand_ArchiefIn, Bestand_ArchiefUit}) {
        a->setVisible(archief);
        a->setEnabled(!AdministratieOpen);
    }
}

bool TOrvantaHoofdScherm::archiefToegestaan() const
{
    return !AdministratieOpen && rechtToegestaan(HuidigeRechten, PositieArchief);
}

void TOrvantaHoofdScherm::SpdSluitClick()
{
    SluitAdministratie();
}

// ---- Tab host -----------------------------------------------------------

void TOrvantaHoofdScherm::ZetTabbladZichtbaarheid()
{
    const QSignalBlocker stil(PCHoofd);
    const auto &indeling = tabbladIndeling();
    for (std::size_t h = 0; h < indeling.size(); ++h) {
        const QSignalBlocker stilSub(PCSub[h]);
        const auto &subs = indeling[h].subs;
        for (std::size_t s = 0; s < subs.size(); ++s)
            PCSub[h]->setTabVisible(static_cast<int>(s), subTabbladZichtbaar(subs[s], HuidigeRechten));
        PCHoofd->setTabVisible(static_cast<int>(h), hoofdTabbladZichtbaar(indeling[h], HuidigeRechten));
    }
    // Hiding the current tab moves a tab bar on by itself; the host keeps
    // its own choice until KiesZichtbareTabbladen.
    for (int p = 0; p < static_cast<int>(m_actief.size()); ++p)
        zetActief(p, m_actief[static_cast<std::size_t>(p)]);
}

void TOrvantaHoofdScherm::zetActief(int pagina, int index)
{
    QTabWidget *pc = pagina == 0 ? PCHoofd : PCSub[static_cast<std::size_t>(pagina - 1)];
    m_actief[static_cast<std::size_t>(pagina)] = index;
    const QSignalBlocker stil(pc);
    if (pc->isTabVisible(index))
        pc->setCurrentIndex(index);
    // The pages are switched directly as well: the tab bar may already stand
    // on this tab while an earlier page shows (hiding the current tab moves
    // the bar on, not the pages), and it cannot choose a hidden tab, which
    // is chosen only when no tab of its page control shows (a user without
    // any right there; the blocked form is then seen instead of an empty
    // window).
    if (auto *bladen = pc->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        bladen->setCurrentIndex(index);
        if (QWidget *blad = bladen->widget(index))
            blad->setVisible(true);
    }
}

void TOrvantaHoofdScherm::KiesZichtbareTabbladen()
{
    const auto &indeling = tabbladIndeling();
    int hoofd = 0;
    for (std::size_t h = 0; h < indeling.size(); ++h) {
        if (hoofdTabbladZichtbaar(indeling[h], HuidigeRechten)) {
            hoofd = static_cast<int>(h);
            break;
        }
    }
    for (std::size_t h = 0; h < indeling.size(); ++h) {
        const auto &subs = indeling[h].subs;
        int sub = 0;
        if (hoofdTabbladZichtbaar(indeling[h], HuidigeRechten)) {
            sub = static_cast<int>(subs.size()) - 1;
            for (std::size_t s = 0; s < subs.size(); ++s) {
                if (subTabbladZichtbaar(subs[s], HuidigeRechten)) {
                    sub = static_cast<int>(s);
                    break;
                }
            }
        }
        zetActief(static_cast<int>(h) + 1, sub);
    }
    zetActief(0, hoofd);
}

void TOrvantaHoofdScherm::paginaGewijzigd(int pagina, int index)
{
    if (index < 0)
        return;
    const int vorige = m_actief[static_cast<std::size_t>(pagina)];
    if (index == vorige)
        return;
    if (!PCHoofdChanging()) {
        zetActief(pagina, vorige);
        return;
    }
    m_actief[static_cast<std::size_t>(pagina)] = index;
    // Only the sheets on the way to the form matter: a sub page control of
    // another main sheet changes nothing that is shown.
    if (pagina != 0 && pagina != m_actief[0] + 1)
        return;
    SluitTabbladFormulier();
    OpenTabbladFormulier();
}

bool TOrvantaHoofdScherm::PCHoofdChanging()
{
    // The focused edit is left first: its refusal keeps the tab, and what
    // it hands over can put its record in edit.
    if (!ui::handOverFocusedEdit(PanelOnder))
        return false;
    if (HuidigTabblad && HuidigTabblad->property(VerwerkingBezigEigenschap).toBool()) {
        ToonInformatie(QStringLiteral("Verwerking is nog bezig"));
        return false;
    }
    if (InvoerOpen) {
        ToonInformatie(QStringLiteral("Invoer moet eerst worden afgesloten"));
        return false;
    }
    if (HuidigeTabel && HuidigeTabel->isEditing()) {
        ToonInformatie(QStringLiteral("Wijziging is nog niet opgeslagen"));
        return false;
    }
    return !HuidigTabblad || HuidigTabblad->MagVerlaten();
}

void TOrvantaHoofdScherm::OpenTabbladFormulier()
{
    if (!AdministratieOpen)
        return;
    const int hoofd = m_actief[0];
    const int sub = m_actief[static_cast<std::size_t>(hoofd) + 1];
    QTabWidget *pagina = PCSub[static_cast<std::size_t>(hoofd)];
    QWidget *blad = pagina->widget(sub);

    const SubTabblad *def = zoekSubTabblad(hoofd, sub);
    QString logTekst;
    bool samenvoegen = false;
    TTabSheetForm *form = nullptr;
    // A '0' refuses the sheet, and so does any other character but '1': such
    // a sheet's tab is hidden, and it is chosen only when its page control
    // shows no tab at all.
    if (def && !rechtToegestaan(HuidigeRechten, def->positie)) {
        // Refused before the form is made, so its set-up never runs.
        form = new TTbsGeblokkeerd(this);
        logTekst = QString::fromUtf8(def->logTekst) + QStringLiteral(" (geblokkeerd)");
    } else {
        if (def) {
            logTekst = QString::fromUtf8(def->logTekst);
            form = maakTabbladFormulier(QString::fromLatin1(def->klasse), this);
            // Only a real entry tab answers the Bewerken commands; the page
            // of one that is not built yet does not get the menu.
            samenvoegen = def->invoer && form;
        }
        if (!form) {
            auto *gereserveerd = new TTbsGereserveerd(this);
            gereserveerd->LabelNummer->setText(QString::number(hoofd) + u' ' + QString::number(sub));
            form = gereserveerd;
        }
    }
    HuidigTabblad = form;
    // An entry tab says when its entry opens and closes.
    connect(form, &TTabSheetForm::invoerOpenGewijzigd, this, [this](bool open) { InvoerOpen = open; });
    SchrijfLogboek(QStringLiteral("Tabblad: ") + logTekst + QStringLiteral(" geselecteerd"));
    VernieuwBestanden();
    if (samenvoegen)
        voegMenuSamen(MainMenuMutatiesFacturen);
    // The sheet's scroll area holds the form, and shows it.
    blad->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly)->setWidget(form);
}

void TOrvantaHoofdScherm::SluitTabbladFormulier()
{
    if (!AdministratieOpen)
        return;
    haalMenuWeg();
    if (HuidigTabblad) {
        TTabSheetForm *form = HuidigTabblad.data();
        HuidigTabblad = nullptr;
        form->close();
        delete form;
    }
    HuidigeTabel = nullptr;
    InvoerOpen = false;
}

void TOrvantaHoofdScherm::voegMenuSamen(QMenu *menu)
{
    SamengevoegdMenu = menu;
    menuBar()->insertMenu(Help->menuAction(), menu);
    menu->setEnabled(true);
    for (QAction *a : menu->actions())
        a->setEnabled(true);
}

void TOrvantaHoofdScherm::haalMenuWeg()
{
    if (!SamengevoegdMenu)
        return;
    menuBar()->removeAction(SamengevoegdMenu->menuAction());
    SamengevoegdMenu->setEnabled(false);
    for (QAction *a : SamengevoegdMenu->actions())
        a->setEnabled(false);
    SamengevoegdMenu = nullptr;
}

void TOrvantaHoofdScherm::Bewerken_NieuwClick()
{
    if (HuidigTabblad)
        HuidigTabblad->VoerUit(TTabSheetForm::Operatie::Nieuw);
}

void TOrvantaHoofdScherm::Bewerken_OpenClick()
{
    if (HuidigTabblad)
        HuidigTabblad->VoerUit(TTabSheetForm::Operatie::Open);
}

void TOrvantaHoofdScherm::Bewerken_SluitClick()
{
    if (HuidigTabblad)
        HuidigTabblad->VoerUit(TTabSheetForm::Operatie::Sluit);
}

void TOrvantaHoofdScherm::Bewerken_PrintClick()
{
    if (HuidigTabblad)
        HuidigTabblad->VoerUit(TTabSheetForm::Operatie::Print);
}

void TOrvantaHoofdScherm::Bewerken_PrintDirectClick()
{
    if (HuidigTabblad)
        HuidigTabblad->VoerUit(TTabSheetForm::Operatie::PrintDirect);
}

// ---- Other commands -----------------------------------------------------

void TOrvantaHoofdScherm::SpdCalcClick()
{
    Rekenmachine rekenmachine(this);
    ui::dialogs().exec(rekenmachine);
}

void TOrvantaHoofdScherm::SpdPrinterClick()
{
    // Only the choice of the printer; every report then takes it
    // (ZetRapportPrinter).
    report::PrinterChoiceDialog::choose(this, QStringLiteral("PrinterSetupDialog"));
}

namespace {

// Shows an archive dialog modally, starting in the folder of the last
// opened administration.
template <class Dialoog>
void toonArchiefDialoog(TOrvantaHoofdScherm &scherm)
{
    QString map;
    scherm.LeesDirectory(map);
    Dialoog dialoog(map, &scherm);
    ui::dialogs().exec(dialoog);
}

} // namespace

void TOrvantaHoofdScherm::SpdArchiefInClick()
{
    if (archiefToegestaan())
        toonArchiefDialoog<TFrmArchiefIn>(*this);
}

void TOrvantaHoofdScherm::SpdArchiefUitClick()
{
    if (archiefToegestaan())
        toonArchiefDialoog<TFrmArchiefUit>(*this);
}

void TOrvantaHoofdScherm::Help_InhoudClick()
{
    const int hoofd = m_actief[0];
    ToonInformatie(helpTekst(hoofd, m_actief[static_cast<std::size_t>(hoofd) + 1], AdministratieOpen));
}

void TOrvantaHoofdScherm::Help_IndexClick()
{
    ToonInformatie(helpIndex(AdministratieOpen));
}

void TOrvantaHoofdScherm::Help_InfoClick()
{
    TInfoBox info(this);
    ui::dialogs().exec(info);
}

void TOrvantaHoofdScherm::Help_SysteemInfoClick()
{
    const TStandJet *jet = StandJet();
    TFrmSysteemInfo info(jet ? jet->DAODatabaseHelvora : nullptr, this);
    ui::dialogs().exec(info);
}

} // namespace orv
