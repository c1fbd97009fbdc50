/*
 * Builds the record-selection dialog from a settings table per Selectie, opening its query in a
 * read-only grid. Search text moves the query's current record, and Kies returns the first
 * column's value once the dialog is accepted on a record. "Nieuw" hosts a registered tab form in
 * TFrmInvGrbDebCre, or a blocked or reserved sheet, and then reopens the kind's number and name
 * queries. The new-record registrations and the right check are process-wide statics set by
 * RegistreerNieuwTabblad and RegistreerRechtControle.
 */
#include "common/FrmSelectie.h"

#include <array>
#include <map>
#include <memory>

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/FormOpbouw.h"
#include "common/FrmInvGrbDebCre.h"
#include "routines/GetalRoutines.h"
#include "common/TbsGeblokkeerd.h"
#include "common/TbsGereserveerd.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

namespace {

// A registered factory for the new-record tab form of one Selectie, plus an optional step run on
// that form before the host dialog opens.
struct NieuwKoppeling {
    MaakTabblad maak;
    BereidNieuwVoor voorbereiden;
};

std::map<Selectie, NieuwKoppeling> &nieuwKoppelingen()
{
    // A function-local static, so it exists on first use whatever the order of static
    // initialisation. It holds one entry per Selectie, and a later registration replaces an
    // earlier one.
    static std::map<Selectie, NieuwKoppeling> koppelingen;
    return koppelingen;
}

std::function<bool(int)> &rechtControle()
{
    // Empty until RegistreerRechtControle is called.
    static std::function<bool(int)> controle;
    return controle;
}

} // namespace

bool RechtToegestaan(int positie)
{
    const auto &controle = rechtControle();
    // With no check registered, every right is refused, so the new-record button opens the blocked
    // sheet.
    return controle && controle(positie);
}

const SelectieInstelling &selectieInstelling(Selectie soort)
{
    // Built once, on the first call. Each row gives class name, title, search label, query, grid
    // columns (the first is the key returned), search field, whether the search is numeric, and
    // the right needed for Nieuw. Only the ArtNummer and GrbNummer rows have a positive right.
    // at() throws std::out_of_range for a value past the table.
    static const std::array<SelectieInstelling, 13> tabel = [] {
        const QString debiteur = QStringLiteral("Selecteren debiteur");
        const QString artikel = QStringLiteral("Selecteren artikel");
        const QString grootboek = QStringLiteral("Selecteren grootboekrekening");
        const QString nummer = QStringLiteral("Geef het nummer:");
        const QString naam = QStringLiteral("Geef (een gedeelte van) de naam:");
        const QString factuur = QStringLiteral("Geef het factuurnummer:");
        const QString order = QStringLiteral("Geef het ordernummer:");
        const QStringList debKolommen{"Nummer", "calcNaam", "Adres", "Postcode", "Plaats"};
        const QStringList artKolommen{"Artikelnummer", "Naam"};
        const QStringList grbKolommen{"Nummer", "Naam"};
        // In the order of Selectie.
        return std::array<SelectieInstelling, 13>{{
            {"TFrmSelectieDebNummer", debiteur, nummer, "DebNummer", debKolommen, "Nummer", true, 0},
            {"TFrmSelectieDebNaam", debiteur, naam, "DebNaam", debKolommen, "Naam", false, 0},
            {"TFrmSelectieArtNummer", artikel, "Geef de code:", "ArtNummer", artKolommen, "Artikelnummer", false,
             31},
            {"TFrmSelectieArtNaam", artikel, naam, "ArtNaam", artKolommen, "Naam", false, 0},
            {"TFrmSelectieGrbNummer", grootboek, nummer, "GrbNummer", grbKolommen, "Nummer", true, 39},
            {"TFrmSelectieGrbNaam", grootboek, naam, "GrbNaam", grbKolommen, "Naam", false, 0},
            {"TFrmSelectieOmzGrpNummer", "Selecteren omzetgroep", "Geef de omzetgroep:", "OmzGrpNummer",
             {"Omzetgroep", "Naam"}, "Omzetgroep", true, 0},
            {"TFrmSelectieRouNummer", "Selecteren route", "Geef de route:", "RouNummer", {"Route", "Naam"}, "Route",
             true, 0},
            {"TFrmSelectieGrpNummer", "Selecteren groep", "Geeft het nummer:", "GrpNummer", {"Groep", "Naam"},
             "Groep", true, 0},
            {"TFrmSelectieFacNummer", "Selecteren factuur", factuur, "FacNummer",
             {"Factuur", "Datum", "Debiteurennummer", "calcNaam"}, "Factuur", true, 0},
            {"TFrmSelectieFacDebiteur", "Selecteren factuur van debiteur", factuur, "FacDebiteur",
             {"Factuur", "Datum"}, "Factuur", true, 0},
            {"TFrmSelectieOrdNummer", "Selecteren order", order, "OrdNummer",
             {"Order", "Datum", "Debiteurennummer", "calcNaam"}, "Order", true, 0},
            {"TFrmSelectieOrdDebiteur", "Selecteren order van debiteur", order, "OrdDebiteur", {"Order", "Datum"},
             "Order", true, 0},
        }};
    }();
    return tabel.at(static_cast<std::size_t>(soort));
}

void RegistreerNieuwTabblad(Selectie soort, MaakTabblad maak, BereidNieuwVoor voorbereiden)
{
    // Replaces any earlier registration for the same kind.
    nieuwKoppelingen()[soort] = {std::move(maak), std::move(voorbereiden)};
}

void RegistreerRechtControle(std::function<bool(int positie)> toegestaan)
{
    rechtControle() = std::move(toegestaan);
}

TFrmSelectie::TFrmSelectie(Selectie soort, QWidget *parent, TDataQueryOpzoeken *data)
    : QDialog(parent), m_soort(soort), m_data(data)
{
    const SelectieInstelling &ins = selectieInstelling(soort);
    // The class name without its first letter: "TFrmSelectieDebNummer" becomes
    // "FrmSelectieDebNummer".
    setObjectName(ins.klasse.mid(1));
    setWindowTitle(ins.titel);
    resize(774, 527);

    PanelBoven = new QFrame(this);
    PanelBoven->setObjectName(QStringLiteral("PanelBoven"));
    LabelZoekTekst = new QLabel(ins.zoekLabel, PanelBoven);
    LabelZoekTekst->setObjectName(QStringLiteral("LabelZoekTekst"));
    EditZoeken = new QLineEdit(PanelBoven);
    EditZoeken->setObjectName(QStringLiteral("EditZoeken"));
    LabelZoekTekst->setBuddy(EditZoeken);
    auto *boven = new QHBoxLayout(PanelBoven);
    boven->addWidget(LabelZoekTekst);
    boven->addWidget(EditZoeken, 1);

    DBGrid = new ui::DBGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setReadOnly(true);
    DBGrid->installEventFilter(this);

    PanelOnder = new QFrame(this);
    PanelOnder->setObjectName(QStringLiteral("PanelOnder"));
    const auto knop = [this](const char *tekst, const char *naam, const char *hint) {
        auto *k = new QPushButton(QString::fromUtf8(tekst), PanelOnder);
        k->setObjectName(QString::fromLatin1(naam));
        k->setToolTip(QString::fromUtf8(hint));
        // No button is auto-default, so Enter in the search edit triggers only ButtonSelecteren.
        k->setAutoDefault(false);
        return k;
    };
    // ButtonNieuw stays null for kinds without a right, and the layout loop below skips it.
    if (ins.nieuwRecht > 0) {
        ButtonNieuw = knop("&Nieuw", "ButtonNieuw", "Hiermee kunt u een nieuw nummer aanmaken");
        connect(ButtonNieuw, &QPushButton::clicked, this, ui::guarded(this, [this] { nieuw(); }));
    }
    ButtonSelecteren = knop("S&electeren", "ButtonSelecteren", "Hiermee selecteert u een record");
    ButtonSelecteren->setDefault(true);
    ButtonSluiten = knop("&Sluiten", "ButtonSluiten", "Hiermee sluit u het formulier");
    auto *onder = new QHBoxLayout(PanelOnder);
    onder->addStretch();
    for (QPushButton *k : {ButtonNieuw, ButtonSelecteren, ButtonSluiten}) {
        if (k)
            onder->addWidget(k);
    }

    StatusBar = formopbouw::maakStatusBar(this);
    formopbouw::stapelPanelen(this, {PanelBoven, DBGrid, PanelOnder, StatusBar}, DBGrid);

    std::vector<ui::GridColumn> kolommen;
    for (const QString &veld : ins.kolommen) {
        ui::GridColumn k;
        k.field = veld;
        k.title = veld == QLatin1String("calcNaam") ? QStringLiteral("Naam") : veld;
        k.readOnly = true;
        kolommen.push_back(k);
    }
    DBGrid->setColumns(kolommen);
    // Without lookup data there is no query: searching does nothing, selecteren never accepts, and
    // the dialog can only be closed.
    if (m_data) {
        m_query = m_data->query(ins.query);
        DBGrid->setDataSource(m_data->dataSource(ins.query));
        // An active query starts on its first record, so Selecteren without search text picks that
        // record.
        if (m_query && m_query->isActive())
            m_query->first();
    }

    connect(EditZoeken, &QLineEdit::textChanged, this,
            ui::guarded(this, [this](const QString &tekst) { zoekTekstGewijzigd(tekst); }));
    connect(ButtonSelecteren, &QPushButton::clicked, this, ui::guarded(this, [this] { selecteren(); }));
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, ui::guarded(this, [this] { selecteren(); }));
    connect(ButtonSluiten, &QPushButton::clicked, this, &QDialog::reject);
}

QVariant TFrmSelectie::gekozenSleutel() const
{
    // An invalid QVariant means there is nothing to choose: no query, a closed one, or no rows.
    if (!m_query || !m_query->isActive() || m_query->isEmpty())
        return {};
    // The key is the first grid column of the current record, for example "Nummer" for DebNummer
    // or "Artikelnummer" for ArtNummer.
    return m_query->fieldByName(selectieInstelling(m_soort).kolommen.front()).value();
}

std::optional<QVariant> TFrmSelectie::Kies(Selectie soort, QWidget *parent, const QString &zoekTekst,
                                           TDataQueryOpzoeken *data)
{
    TFrmSelectie dialoog(soort, parent, data);
    // Set before exec, so textChanged has already located the record when the dialog shows.
    if (!zoekTekst.isEmpty())
        dialoog.EditZoeken->setText(zoekTekst);
    // Closing, or accepting without a valid key, gives std::nullopt.
    if (ui::dialogs().exec(dialoog) != QDialog::Accepted)
        return std::nullopt;
    QVariant sleutel = dialoog.gekozenSleutel();
    if (!sleutel.isValid())
        return std::nullopt;
    return sleutel;
}

void TFrmSelectie::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    EditZoeken->setFocus();
}

void TFrmSelectie::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // Showing a dialog gives its focus widget a focus event that selects an
    // edit's whole text; the search text stays unselected with the caret at
    // its end, so typing goes on after it.
    if (visible) {
        EditZoeken->deselect();
        EditZoeken->setCursorPosition(EditZoeken->text().size());
    }
}

bool TFrmSelectie::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return or Enter in the grid selects and is consumed, so the grid does not handle it;
        // other keys pass on.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(this, [this] { selecteren(); })();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmSelectie::zoekTekstGewijzigd(const QString &tekst)
{
    if (!m_query || !m_query->isActive())
        return;
    const SelectieInstelling &ins = selectieInstelling(m_soort);
    // Number kinds locate the converted number as an exact key. The other kinds, ArtNummer
    // included, locate the typed text case-insensitively as a partial key.
    if (ins.opNummer)
        m_query->locate(ins.zoekveld, QVariant(TekstNaarGetal(tekst)));
    else
        m_query->locate(ins.zoekveld, QVariant(tekst), {.caseInsensitive = true, .partialKey = true});
}

void TFrmSelectie::selecteren()
{
    if (gekozenSleutel().isValid())
        accept();
}

void TFrmSelectie::nieuw()
{
    const SelectieInstelling &ins = selectieInstelling(m_soort);
    // Only ArtNummer and GrbNummer carry a right, so any kind that is not an article here is a
    // ledger account.
    const bool artikel = m_soort == Selectie::ArtNummer;
    TFrmInvGrbDebCre host(this);
    std::unique_ptr<TTabSheetForm> tabblad;
    bool vastTabblad = false;
    const auto koppeling = nieuwKoppelingen().find(m_soort);
    // The right is checked before the tab form exists, so a blocked user
    // never causes any of its work.
    if (!RechtToegestaan(ins.nieuwRecht)) {
        tabblad = std::make_unique<TTbsGeblokkeerd>(host.sheet());
    } else if (koppeling != nieuwKoppelingen().end() && koppeling->second.maak) {
        tabblad.reset(koppeling->second.maak(host.sheet()));
        vastTabblad = tabblad != nullptr;
    }
    if (!tabblad)
        tabblad = std::make_unique<TTbsGereserveerd>(host.sheet());
    // Parented into the host's sheet for display while the unique_ptr keeps ownership. It is not
    // passed to zetTabbladFormulier, so it keeps its own size at the top left.
    tabblad->setParent(host.sheet());
    tabblad->move(0, 0);
    tabblad->show();
    // The title and the preparation step apply only to a registered form, not to the blocked or
    // reserved sheets.
    if (vastTabblad) {
        host.setWindowTitle(artikel ? QStringLiteral("Invoeren artikel")
                                    : QStringLiteral("Invoeren grootboekrekening"));
        if (koppeling->second.voorbereiden)
            koppeling->second.voorbereiden(*tabblad);
    }
    ui::dialogs().exec(host);
    // Closed and deleted after the dialog runs and before the host goes, as the host requires.
    tabblad->close();
    tabblad.reset();

    // Both the number and the name query of the kind are reopened, so a record the form may have
    // added shows up in either dialog.
    if (m_data) {
        m_data->HeropenQuery(*(artikel ? m_data->QueryArtNummer : m_data->QueryGrbNummer));
        m_data->HeropenQuery(*(artikel ? m_data->QueryArtNaam : m_data->QueryGrbNaam));
    }
}

} // namespace orv
