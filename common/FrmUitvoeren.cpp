/*
 * Builds the job dialog in one constructor: three named panels stacked from top to bottom above a
 * status bar, with the parameter box given all spare height and the progress bar starting empty.
 * Only Annuleren is connected here; ButtonOK is left unconnected and ButtonHelp hidden, for the
 * descendant to deal with.
 */
#include "common/FrmUitvoeren.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/FormOpbouw.h"

namespace orv {

namespace {

// Gives the frame its object name and hands it to the parent, which owns and deletes it.
QFrame *maakPaneel(const QString &naam, QWidget *parent)
{
    auto *paneel = new QFrame(parent);
    paneel->setObjectName(naam);
    return paneel;
}

// The ampersand in a caption such as "&Annuleren" makes Alt plus that letter the button's
// shortcut; the tooltip holds the hint text.
QPushButton *maakKnop(const QString &naam, const QString &tekst, const QString &hint, QWidget *parent)
{
    auto *knop = new QPushButton(tekst, parent);
    knop->setObjectName(naam);
    knop->setToolTip(hint);
    return knop;
}

} // namespace

TFrmUitvoeren::TFrmUitvoeren(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmUitvoeren"));
    // Closing, whether through Annuleren or the window's close button, destroys the object, so any
    // pointer a caller kept is dangling after close.
    setAttribute(Qt::WA_DeleteOnClose);
    // The user cannot resize the dialog; the layout below shares out this fixed 571 by 505 among
    // the panels.
    setFixedSize(571, 505);

    PanelBoven = maakPaneel(QStringLiteral("PanelBoven"), this);
    GroupBoxParameters = new QGroupBox(QStringLiteral("Parameters"), PanelBoven);
    GroupBoxParameters->setObjectName(QStringLiteral("GroupBoxParameters"));
    (new QVBoxLayout(PanelBoven))->addWidget(GroupBoxParameters);

    PanelMidden = maakPaneel(QStringLiteral("PanelMidden"), this);
    GroupBoxStatus = new QGroupBox(QStringLiteral("Status"), PanelMidden);
    GroupBoxStatus->setObjectName(QStringLiteral("GroupBoxStatus"));
    LabelStatus = new QLabel(GroupBoxStatus);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    ProgressBarStatus = new QProgressBar(GroupBoxStatus);
    ProgressBarStatus->setObjectName(QStringLiteral("ProgressBarStatus"));
    // A range of 0 to 100 lets a descendant set a percentage directly; the bar starts at 0.
    ProgressBarStatus->setRange(0, 100);
    ProgressBarStatus->setValue(0);
    auto *status = new QVBoxLayout(GroupBoxStatus);
    status->addWidget(LabelStatus);
    status->addWidget(ProgressBarStatus);
    (new QVBoxLayout(PanelMidden))->addWidget(GroupBoxStatus);

    PanelOnder = maakPaneel(QStringLiteral("PanelOnder"), this);
    ButtonOK = maakKnop(QStringLiteral("ButtonOK"), QStringLiteral("OK"), QStringLiteral("Functie uitvoeren"), PanelOnder);
    ButtonAnnuleren = maakKnop(QStringLiteral("ButtonAnnuleren"), QStringLiteral("&Annuleren"),
                               QStringLiteral("Formulier sluiten"), PanelOnder);
    ButtonHelp = maakKnop(QStringLiteral("ButtonHelp"), QStringLiteral("&Help"),
                          QStringLiteral("Hiermee roept u de help-functie op"), PanelOnder);
    // The button is hidden but keeps its place in the row, so a descendant that shows it gets it
    // to the right of Annuleren.
    ButtonHelp->setVisible(false);
    auto *knoppen = new QHBoxLayout(PanelOnder);
    knoppen->addStretch();
    knoppen->addWidget(ButtonOK);
    knoppen->addWidget(ButtonAnnuleren);
    knoppen->addWidget(ButtonHelp);
    // Annuleren closes the dialog, and because of WA_DeleteOnClose this also deletes it.
    connect(ButtonAnnuleren, &QPushButton::clicked, this, &QDialog::close);

    StatusBar = formopbouw::maakStatusBar(this);
    RzStatusPane1 = new QLabel(StatusBar);
    RzStatusPane1->setObjectName(QStringLiteral("RzStatusPane1"));
    // A stretch of 1 makes the single pane take the full width of the status bar.
    StatusBar->addWidget(RzStatusPane1, 1);

    auto *layout = new QVBoxLayout(this);
    // Zero margins let the panels and the status bar reach the dialog's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 on PanelBoven only: extra height goes to the parameters, while the status and
    // button panels keep their size hints.
    layout->addWidget(PanelBoven, 1);
    layout->addWidget(PanelMidden);
    layout->addWidget(PanelOnder);
    layout->addWidget(StatusBar);
}

} // namespace orv
