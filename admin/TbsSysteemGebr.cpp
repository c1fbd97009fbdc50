/*
 * Maintains the users on a cursor of its own, TableGeb. The rights check boxes are built from
 * rechtGroepen(), kept in m_vakjes by rights position and placed in the three columns of Kolommen.
 * On every record change recordGewijzigd refills the boxes from the Rechten field, or checks them
 * all for an insert. Before a post SlaRechtenOp checks the password edits and writes the rights
 * and the hashed password into the record. Clicking a box or typing a password puts the cursor
 * into edit, and the navigator's delete is taken over by VerwijderGebruiker.
 */
#include "admin/TbsSysteemGebr.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/Gebruikersbeheer.h"
#include "admin/Gebruikersrechten.h"
#include "common/Meldingen.h"
#include "data/Cursors.h"
#include "data/RegelKoppeling.h"
#include "data/StandGeb.h"
#include "data/Wachtwoord.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

namespace {

const QString Naam = QStringLiteral("Naam");
const QString Wachtwoord = QStringLiteral("Wachtwoord");
const QString Rechten = QStringLiteral("Rechten");

// The group boxes column by column, top to bottom.
const std::vector<std::vector<const char *>> Kolommen = {
    {"GroupBoxAlg", "GroupBoxMut", "GroupBoxVwk", "GroupBoxBek"},
    {"GroupBoxPrt", "GroupBoxDiv", "GroupBoxSys"},
    {"GroupBoxVast", "GroupBoxRapportgenerator"},
};

} // namespace

TTbsSysteemGebr::TTbsSysteemGebr(TStandGeb &standGeb, const QString &ingelogdeGebruiker, QWidget *parent)
    : TTabSheetForm(parent)
    , m_standGeb(standGeb)
    , m_ingelogde(ingelogdeGebruiker)
{
    setObjectName(QStringLiteral("TbsSysteemGebr"));
    TableGeb = maakCursor(this, standGeb.DAODatabaseGebruiker, QStringLiteral("TableGeb"),
                          QStringLiteral("Gebruikers"));
    DataSourceGeb = maakDataSource(this, QStringLiteral("DataSourceGeb"), TableGeb, false);
    // The rule of the users table (a name is required, a name is taken only
    // once) comes first; the rights and the password follow in the same post.
    standGeb.Regels().koppel(*TableGeb);
    standGeb.Regels().registreer(*standGeb.TableGeb);
    // Runs on each post of TableGeb. It can refuse the post by throwing.
    TableGeb->beforePost.add(this, [this](db::Dataset &tabel) { SlaRechtenOp(tabel); });
    bouwScherm();
    FormCreate();
}

TTbsSysteemGebr::~TTbsSysteemGebr()
{
    // A change not posted is dropped with the tab; the screen no longer
    // follows the cursor while the form goes.
    disconnect(DataSourceGeb, nullptr, this, nullptr);
    TableGeb->close();
}

void TTbsSysteemGebr::bouwScherm()
{
    PanelBoven = new QWidget(this);
    PanelBoven->setObjectName(QStringLiteral("PanelBoven"));
    auto *boven = new QHBoxLayout(PanelBoven);
    EditZoeken = new QLineEdit(PanelBoven);
    EditZoeken->setObjectName(QStringLiteral("EditZoeken"));
    EditZoeken->setToolTip(QStringLiteral("Geef hier een zoektekst in"));
    // The search text is at most 25 characters.
    EditZoeken->setMaxLength(25);
    SpdBZoeken = new QToolButton(PanelBoven);
    SpdBZoeken->setObjectName(QStringLiteral("SpdBZoeken"));
    SpdBZoeken->setToolTip(QStringLiteral("Zoek record op grond van zoektekst"));
    SpdBZoeken->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpdBZoeken->setAutoRaise(true);
    // Stays off until EditZoekenChange sees search text.
    SpdBZoeken->setEnabled(false);
    DBNavigatorGeb = new ui::DBNavigator(PanelBoven);
    DBNavigatorGeb->setObjectName(QStringLiteral("DBNavigatorGeb"));
    DBNavigatorGeb->setHints({QStringLiteral("Eerste"), QStringLiteral("Vorige"), QStringLiteral("Volgende"),
                              QStringLiteral("Laatste"), QStringLiteral("Toevoegen"), QStringLiteral("Verwijderen"),
                              QStringLiteral("Wijzigen"), QStringLiteral("Wijzigingen verwerken"),
                              QStringLiteral("Wijzigingen laten vervallen"), QStringLiteral("Verversen")});
    DBNavigatorGeb->setDataSource(DataSourceGeb);
    boven->addWidget(new QLabel(QStringLiteral("Zoeken:"), PanelBoven));
    boven->addWidget(EditZoeken);
    boven->addWidget(SpdBZoeken);
    boven->addStretch();
    boven->addWidget(DBNavigatorGeb);

    GroupBoxAlg = new QGroupBox(QStringLiteral("Naam en wachtwoord"), this);
    GroupBoxAlg->setObjectName(QStringLiteral("GroupBoxAlg"));
    auto *alg = new QFormLayout(GroupBoxAlg);
    DBEditNaam = new ui::DBEdit(GroupBoxAlg);
    DBEditNaam->setObjectName(QStringLiteral("DBEditNaam"));
    DBEditNaam->setDataSource(DataSourceGeb);
    DBEditNaam->setDataField(Naam);
    // textEdited fires only on typing, so the clear() in ToonRechten does not start an edit.
    const auto wachtwoordEdit = [this](const char *naam) {
        auto *edit = new QLineEdit(GroupBoxAlg);
        edit->setObjectName(QString::fromLatin1(naam));
        edit->setEchoMode(QLineEdit::Password);
        connect(edit, &QLineEdit::textEdited, this, ui::guarded(this, [this] { CheckBoxMutInvFacClick(); }));
        return edit;
    };
    EditWachtwoord1 = wachtwoordEdit("EditWachtwoord1");
    EditWachtwoord2 = wachtwoordEdit("EditWachtwoord2");
    alg->addRow(QStringLiteral("Naam:"), DBEditNaam);
    alg->addRow(QStringLiteral("Wachtwoord:"), EditWachtwoord1);
    alg->addRow(QStringLiteral("Bevestiging wachtwoord:"), EditWachtwoord2);

    // GroupBoxAlg is in the map so that Kolommen can place it with the rights boxes. at() throws
    // when Kolommen names a box no group made.
    std::map<QString, QGroupBox *> groepen{{GroupBoxAlg->objectName(), GroupBoxAlg}};
    for (const RechtGroep &groep : rechtGroepen()) {
        auto *box = new QGroupBox(QString::fromUtf8(groep.titel), this);
        box->setObjectName(QString::fromLatin1(groep.naam));
        auto *lijst = new QVBoxLayout(box);
        lijst->setSpacing(2);
        for (const RechtVakje &v : groep.vakjes) {
            auto *vakje = new QCheckBox(QString::fromUtf8(v.titel), box);
            vakje->setObjectName(QString::fromLatin1(v.naam));
            // clicked, unlike toggled, does not fire on setChecked, so refilling the boxes leaves
            // the cursor state alone.
            connect(vakje, &QCheckBox::clicked, this, ui::guarded(this, [this] { CheckBoxMutInvFacClick(); }));
            lijst->addWidget(vakje);
            // Keyed by rights position; a second box with the same position would replace the
            // first in the map.
            m_vakjes[v.positie] = vakje;
        }
        groepen[box->objectName()] = box;
    }
    auto *raster = new QHBoxLayout;
    for (const auto &kolom : Kolommen) {
        auto *lijst = new QVBoxLayout;
        for (const char *naam : kolom)
            lijst->addWidget(groepen.at(QString::fromLatin1(naam)));
        lijst->addStretch();
        // Each column gets an equal share of the width.
        raster->addLayout(lijst, 1);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PanelBoven);
    layout->addLayout(raster, 1);

    // Not guarded: it only switches the search button on or off.
    connect(EditZoeken, &QLineEdit::textChanged, this, [this] { EditZoekenChange(); });
    connect(SpdBZoeken, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdBZoekenClick(); }));
    // Returning false stops the navigator's own action for that button.
    DBNavigatorGeb->setBeforeAction([this](ui::DBNavigator::Button knop) { return DBNavigatorGebBeforeAction(knop); });
    connect(DataSourceGeb, &db::DataSource::recordChanged, this, ui::guarded(this, [this] { recordGewijzigd(); }));
}

void TTbsSysteemGebr::FormCreate()
{
    TableGeb->open();
    // Fills the boxes for the record the cursor opened on.
    ToonRechten();
}

QCheckBox *TTbsSysteemGebr::vakje(int positie) const
{
    const auto it = m_vakjes.find(positie);
    return it == m_vakjes.end() ? nullptr : it->second;
}

void TTbsSysteemGebr::recordGewijzigd()
{
    // An edit re-reads its record: the boxes then keep what was clicked.
    switch (TableGeb->state()) {
    // A new user starts with every box checked and empty password edits.
    case db::Dataset::State::Insert:
        ZetAlleRechten();
        break;
    // In Browse (after a move, post, cancel or refresh) the boxes show the stored rights; other
    // states leave them as they are.
    case db::Dataset::State::Browse:
        ToonRechten();
        break;
    default:
        break;
    }
}

void TTbsSysteemGebr::ToonRechten()
{
    // With the cursor closed no position counts as checked, so every box is cleared.
    const std::set<int> aangevinkt =
        TableGeb->isActive() ? aangevinkteVakjes(TableGeb->fieldByName(Rechten).asString()) : std::set<int>{};
    for (const auto &[positie, vakje] : m_vakjes)
        vakje->setChecked(aangevinkt.contains(positie));
    EditWachtwoord1->clear();
    EditWachtwoord2->clear();
}

void TTbsSysteemGebr::ZetAlleRechten()
{
    for (const auto &[positie, vakje] : m_vakjes)
        vakje->setChecked(true);
    EditWachtwoord1->clear();
    EditWachtwoord2->clear();
}

void TTbsSysteemGebr::SlaRechtenOp(db::Dataset &tabel)
{
    // A stored password of only spaces counts as empty for the refusal rules.
    const bool opgeslagenLeeg = tabel.fieldByName(Wachtwoord).asString().trimmed().isEmpty();
    const QString weigering = wachtwoordWeigering(EditWachtwoord1->text(), EditWachtwoord2->text(), opgeslagenLeeg);
    // A refusal leaves the password edits and boxes as typed, because nothing here clears them.
    if (!weigering.isEmpty()) {
        // A new user is posted under the write lock: the box waits for it.
        tabel.database()->afterTransaction([weigering] { ToonInformatie(weigering); });
        // Throwing db::Abort cancels the post, so neither the rights nor the password are written.
        throw db::Abort();
    }
    std::set<int> aangevinkt;
    for (const auto &[positie, vakje] : m_vakjes)
        if (vakje->isChecked())
            aangevinkt.insert(positie);
    // The rights text is built from the checked positions and the name as it stands in the record
    // being posted.
    tabel.fieldByName(Rechten).setAsString(rechtenVanVakjes(aangevinkt, tabel.fieldByName(Naam).asString()));
    // An empty first edit keeps the stored password; only the hash of a new one is written.
    if (!EditWachtwoord1->text().isEmpty())
        tabel.fieldByName(Wachtwoord).setAsString(hashWachtwoord(EditWachtwoord1->text()));
}

void TTbsSysteemGebr::EditZoekenChange()
{
    SpdBZoeken->setEnabled(!EditZoeken->text().isEmpty());
}

void TTbsSysteemGebr::SpdBZoekenClick()
{
    if (EditZoeken->text().isEmpty())
        return;
    // The cursor moves only when a user is found.
    TableGeb->locate(Naam, EditZoeken->text(), {.caseInsensitive = true, .partialKey = true});
}

bool TTbsSysteemGebr::DBNavigatorGebBeforeAction(ui::DBNavigator::Button knop)
{
    // Only Delete is taken over; every other button keeps its own action.
    if (knop != ui::DBNavigator::Delete)
        return true;
    VerwijderGebruiker();
    return false;
}

void TTbsSysteemGebr::VerwijderGebruiker()
{
    // The current record is the one to delete, taken out of edit first.
    TableGeb->checkBrowseMode();
    // With no users there is nothing to delete and nothing is told.
    if (TableGeb->isEmpty())
        return;
    // An empty reason means the delete is allowed. Answering no to the question then ends without
    // a message.
    QString reden = verwijderWeigering(*TableGeb, m_ingelogde);
    if (reden.isEmpty()) {
        const QString naam = TableGeb->fieldByName(Naam).asString().trimmed();
        if (!VraagBevestiging(QStringLiteral("Wilt u de gebruiker %1 verwijderen ?").arg(naam)))
            return;
        // Checked once more, with the file as it is when the record goes.
        reden = verwijderGebruiker(*TableGeb, m_ingelogde);
    }
    // A refusal from either check is shown.
    if (!reden.isEmpty())
        ToonInformatie(reden);
}

// An edit starts only from Browse, so an insert or edit in progress is left alone. A closed cursor
// is ignored.
void TTbsSysteemGebr::CheckBoxMutInvFacClick()
{
    if (TableGeb->isActive() && TableGeb->state() == db::Dataset::State::Browse)
        TableGeb->edit();
}

} // namespace orv
