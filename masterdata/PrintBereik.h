#pragma once
// What the print dialogs over a range of numbers share: the group with the
// two range edits ("van" and "t/m") and an optional check box, the buttons
// "&Start printen" and "&Annuleren" below it, and the correction of the
// typed numbers.

#include <optional>

#include <QString>

#include "common/FrmSelectie.h"

class QCheckBox;
class QDialog;
class QGroupBox;
class QPushButton;
class QWidget;

namespace orv {

class BereikEdit;

struct PrintBereik {
    QGroupBox *groep = nullptr;
    BereikEdit *van = nullptr;
    BereikEdit *tm = nullptr;
    QCheckBox *vink = nullptr;     // only with a caption for it
    QPushButton *start = nullptr;
    QPushButton *stop = nullptr;
};

struct PrintBereikOpbouw {
    QString groep;        // "Gegevens debiteuren"
    QString label;        // "Debiteur:"
    QString soort;        // "Deb" or "Grb": the edits are RzButtonEdit<soort>Van and ...Tm
    Selectie opNummer;
    std::optional<Selectie> opNaam;
    QString van;
    QString tm;
    QString vink = {};    // the check box's caption; empty: none
    QString vinkNaam = {};
};

// A range edit of a number key: 6 characters, the selection dialogs by
// number (F4) and by name (F5).
BereikEdit *maakNummerEdit(Selectie opNummer, std::optional<Selectie> opNaam, const QString &naam,
                           const QString &tekst, QWidget *ouder);

// The dialog's layout: the group above the buttons "&Start printen" (the
// default button) and "&Annuleren" (rejects the dialog).
struct StartKnoppen {
    QPushButton *start = nullptr;
    QPushButton *stop = nullptr;
};
StartKnoppen bouwStartKnoppen(QDialog *dialoog, QWidget *groep);

// Builds the group and the buttons in the dialog; the dialog connects the
// buttons. "&Annuleren" rejects the dialog.
PrintBereik bouwPrintBereik(QDialog *dialoog, const PrintBereikOpbouw &opbouw);

// A number range as the print dialogs correct it: a to-number above 999999
// or below 0 becomes 999999, a from-number above the to-number becomes the
// to-number, a negative from-number becomes 0.
struct Nummerbereik {
    int van = 0;
    int tm = 999999;
};
Nummerbereik corrigeerBereik(int van, int tm);

// Reads both edits (a text that is no number counts as 0), corrects the
// range and shows the corrected numbers in the edits.
Nummerbereik leesBereik(const PrintBereik &bereik);

} // namespace orv
