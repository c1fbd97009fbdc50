/*
 * The login dialog. The constructor builds and wires the widgets, then FormCreate reopens the
 * users table from the given folder. When the file is missing or opening throws, FormCreate stores
 * a full sentence in m_verbindingsFout, and it proposes the last user from the register.
 * ButtonOkClick finds the typed name in that table and checks the stored hash against the typed
 * password. On a match it keeps the name and normalised rights, saves the typed name and accepts.
 * Every miss shows a message and is counted, and the fourth miss rejects. Callers check
 * verbindingsFout before showing the dialog.
 */
#include "app/Inloggen.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Register.h"
#include "app/Tabbladen.h"
#include "data/StandGeb.h"
#include "data/Wachtwoord.h"
#include "platform/db/Errors.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

namespace {

// The register value under which the last logged-in name is kept.
const QString WaardeLaatsteGebruiker = QStringLiteral("GebruikerO");
// Proposed when the register holds no name; also the edit's first text, which FormCreate
// overwrites.
const QString StandaardGebruiker = QStringLiteral("Factuur");

} // namespace

QString TInloggen::gebruikersBestand(const QString &map)
{
    // A relative folder gives a relative path.
    return QDir(map).filePath(QStringLiteral("OrvantaUsers.mdc"));
}

TInloggen::TInloggen(TStandGeb &standGeb, const QString &map, QWidget *parent)
    : QDialog(parent)
    , m_standGeb(standGeb)
{
    setObjectName(QStringLiteral("Inloggen"));
    setWindowTitle(QStringLiteral("Inloggen"));
    LabelVerklaring = new QLabel(QStringLiteral("Geef uw gebruikersnaam en uw wachtwoord in"), this);
    LabelVerklaring->setObjectName(QStringLiteral("LabelVerklaring"));
    QFont vet = LabelVerklaring->font();
    vet.setBold(true);
    LabelVerklaring->setFont(vet);
    EditGebruiker = new QLineEdit(StandaardGebruiker, this);
    EditGebruiker->setObjectName(QStringLiteral("EditGebruiker"));
    EditGebruiker->setMaxLength(25);
    EditWachtwoord = new QLineEdit(this);
    EditWachtwoord->setObjectName(QStringLiteral("EditWachtwoord"));
    EditWachtwoord->setEchoMode(QLineEdit::Password);
    LabelMelding = new QLabel(QStringLiteral("Melding:"), this);
    LabelMelding->setObjectName(QStringLiteral("LabelMelding"));
    LabelMeldingT = new QLabel(this);
    LabelMeldingT->setObjectName(QStringLiteral("LabelMeldingT"));
    ButtonOk = new QPushButton(QStringLiteral("&Doorgaan"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonOk->setAutoDefault(true);
    ButtonAfsluiten = new QPushButton(QStringLiteral("&Afsluiten"), this);
    ButtonAfsluiten->setObjectName(QStringLiteral("ButtonAfsluiten"));
    // Without auto-default, Enter in a field triggers Doorgaan, never Afsluiten.
    ButtonAfsluiten->setAutoDefault(false);

    auto *velden = new QGridLayout;
    velden->addWidget(new QLabel(QStringLiteral("Gebruiker:"), this), 0, 0);
    velden->addWidget(EditGebruiker, 0, 1);
    velden->addWidget(new QLabel(QStringLiteral("Wachtwoord:"), this), 1, 0);
    velden->addWidget(EditWachtwoord, 1, 1);
    velden->addWidget(LabelMelding, 2, 0);
    velden->addWidget(LabelMeldingT, 2, 1);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(ButtonOk);
    knoppen->addWidget(ButtonAfsluiten);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelVerklaring);
    layout->addLayout(velden);
    layout->addLayout(knoppen);
    // The dialog is fixed at its size hint, but never smaller than 360 by 170.
    setFixedSize(sizeHint().expandedTo(QSize(360, 170)));

    connect(ButtonOk, &QPushButton::clicked, this, ui::guarded(this, [this] { ButtonOkClick(); }));
    connect(ButtonAfsluiten, &QPushButton::clicked, this, &QDialog::reject);

    // Runs last because it writes to and focuses the edits made above.
    FormCreate(map);
}

void TInloggen::FormCreate(const QString &map)
{
    db::Database &database = *m_standGeb.DAODatabaseGebruiker;
    db::Table &tabel = *m_standGeb.TableGeb;
    const QString bestand = gebruikersBestand(map);
    // The table is closed first and then its database, so the reopening below always starts from a
    // closed state.
    tabel.close();
    database.close();
    // Connecting would create a missing file; a users database that is not
    // there ends the program with a clear message instead.
    if (!QFileInfo(bestand).isFile()) {
        m_verbindingsFout = QStringLiteral("Het gebruikersbestand %1 is niet gevonden. Het programma wordt afgesloten.")
                                .arg(QDir::toNativeSeparators(bestand));
    } else {
        try {
            database.open(bestand);
            tabel.open();
        } catch (const db::Error &fout) {
            // Both are closed again, so ButtonOkClick finds the table inactive and every attempt
            // fails instead of reading a half-open table.
            tabel.close();
            database.close();
            m_verbindingsFout =
                QStringLiteral("Het gebruikersbestand %1 kan niet gelezen worden (%2). Het programma wordt afgesloten.")
                    .arg(QDir::toNativeSeparators(bestand), fout.message());
        }
    }
    m_aantalPogingen = 0;
    QString gebruiker;
    LeesLaatsteGebruiker(gebruiker);
    EditGebruiker->setText(gebruiker);
    // LeesLaatsteGebruiker falls back to the standard name, so the name is never empty here and
    // the password field always gets the focus.
    if (!gebruiker.isEmpty())
        EditWachtwoord->setFocus();
}

void TInloggen::LeesLaatsteGebruiker(QString &gebruiker) const
{
    // An empty value, for instance one never written, gives the standard name.
    gebruiker = Register::lees(WaardeLaatsteGebruiker);
    if (gebruiker.isEmpty())
        gebruiker = StandaardGebruiker;
}

void TInloggen::SchrijfLaatsteGebruiker(const QString &gebruiker)
{
    // Stores the name as typed, not the table's Naam field.
    Register::schrijf(WaardeLaatsteGebruiker, gebruiker);
}

void TInloggen::ButtonOkClick()
{
    db::Table &tabel = *m_standGeb.TableGeb;
    bool bekend = false;
    // With the users table inactive, every attempt counts as a failure instead of throwing.
    if (tabel.isActive() && tabel.locate(QStringLiteral("Naam"), EditGebruiker->text())) {
        // The password was stored without its leading and trailing blanks
        // (see Wachtwoord.h); the typed password is checked exactly as typed.
        const QString hash = tabel.fieldByName(QStringLiteral("Wachtwoord")).asString().trimmed();
        bekend = controleerWachtwoord(hash, EditWachtwoord->text());
    }
    if (bekend) {
        // The name is taken from the table, so the session keeps the stored spelling.
        m_gebruiker = tabel.fieldByName(QStringLiteral("Naam")).asString();
        m_rechten = normaliseerRechten(tabel.fieldByName(QStringLiteral("Rechten")).asString());
        SchrijfLaatsteGebruiker(EditGebruiker->text());
        accept();
        return;
    }
    LabelMeldingT->setText(QStringLiteral("Gebruiker en wachtwoord onbekend"));
    // Misses 1 to 3 keep the dialog open; the fourth makes the count 4, which is above 3, and
    // rejects.
    ++m_aantalPogingen;
    if (m_aantalPogingen > 3)
        reject();
}

} // namespace orv
