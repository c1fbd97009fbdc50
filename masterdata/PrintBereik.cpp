/*
 * Builds the shared parts of the range print dialogs and corrects the typed range. bouwPrintBereik
 * makes the group with two number edits and an optional check box, then hands the group to
 * bouwStartKnoppen, which lays it out above the two buttons. leesBereik reads the edits through
 * corrigeerBereik and writes the corrected numbers back.
 */
#include "masterdata/PrintBereik.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/BereikEdit.h"
#include "routines/GetalRoutines.h"

namespace orv {

namespace {

// The highest six-digit number, in line with the edits' maximum length of 6.
constexpr int HoogsteNummer = 999999;

BereikEdit *nummerEdit(const PrintBereikOpbouw &o, const QString &kant, const QString &tekst, QWidget *ouder)
{
    // Gives object names such as "RzButtonEditDebVan" from soort and side.
    return maakNummerEdit(o.opNummer, o.opNaam, QStringLiteral("RzButtonEdit") + o.soort + kant, tekst, ouder);
}

} // namespace

BereikEdit *maakNummerEdit(Selectie opNummer, std::optional<Selectie> opNaam, const QString &naam,
                           const QString &tekst, QWidget *ouder)
{
    // The edit belongs to `ouder` through Qt parenting.
    auto *edit = new BereikEdit(opNummer, opNaam, ouder);
    edit->setObjectName(naam);
    edit->setMaxLength(6);
    edit->setText(tekst);
    edit->voegSneltoetsenToe();
    return edit;
}

StartKnoppen bouwStartKnoppen(QDialog *dialoog, QWidget *groep)
{
    StartKnoppen k;
    k.start = new QPushButton(QStringLiteral("&Start printen"), dialoog);
    k.start->setObjectName(QStringLiteral("ButtonStart"));
    // As the default button, Start is triggered by Enter.
    k.start->setDefault(true);
    k.stop = new QPushButton(QStringLiteral("&Annuleren"), dialoog);
    k.stop->setObjectName(QStringLiteral("ButtonStop"));
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(k.start);
    knoppen->addWidget(k.stop);
    // Installs the layout on the dialog itself, so the group and buttons fill it.
    auto *geheel = new QVBoxLayout(dialoog);
    geheel->addWidget(groep);
    geheel->addLayout(knoppen);
    // Only Annuleren is connected here; the dialog connects Start itself.
    QObject::connect(k.stop, &QPushButton::clicked, dialoog, &QDialog::reject);
    return k;
}

PrintBereik bouwPrintBereik(QDialog *dialoog, const PrintBereikOpbouw &o)
{
    PrintBereik b;
    b.groep = new QGroupBox(o.groep, dialoog);
    b.groep->setObjectName(QStringLiteral("GroupBoxGegevens"));
    b.van = nummerEdit(o, QStringLiteral("Van"), o.van, b.groep);
    b.tm = nummerEdit(o, QStringLiteral("Tm"), o.tm, b.groep);
    auto *rooster = new QGridLayout(b.groep);
    auto *label = new QLabel(o.label, b.groep);
    // The label's mnemonic moves focus to the from-edit.
    label->setBuddy(b.van);
    rooster->addWidget(label, 0, 0);
    rooster->addWidget(b.van, 0, 1);
    rooster->addWidget(new QLabel(QStringLiteral("t/m"), b.groep), 0, 2);
    rooster->addWidget(b.tm, 0, 3);
    // The check box goes on row 1, spanning columns 1 to 3 under the edits.
    if (!o.vink.isEmpty()) {
        b.vink = new QCheckBox(o.vink, b.groep);
        b.vink->setObjectName(o.vinkNaam);
        rooster->addWidget(b.vink, 1, 1, 1, 3);
    }

    const StartKnoppen knoppen = bouwStartKnoppen(dialoog, b.groep);
    b.start = knoppen.start;
    b.stop = knoppen.stop;
    return b;
}

Nummerbereik corrigeerBereik(int van, int tm)
{
    // The to-number is fixed first so the from-number is compared with the corrected value. For
    // example, (500, 1000000) gives (500, 999999), (800, 300) gives (300, 300), and (-5, -1) gives
    // (0, 999999).
    if (tm > HoogsteNummer || tm < 0)
        tm = HoogsteNummer;
    if (van > tm)
        van = tm;
    if (van < 0)
        van = 0;
    return {van, tm};
}

Nummerbereik leesBereik(const PrintBereik &bereik)
{
    const Nummerbereik n = corrigeerBereik(TekstNaarGetal(bereik.van->text()), TekstNaarGetal(bereik.tm->text()));
    // Writes the corrected range back so the user sees what will be printed.
    bereik.van->setText(QString::number(n.van));
    bereik.tm->setText(QString::number(n.tm));
    return n;
}

} // namespace orv
