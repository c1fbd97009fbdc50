#pragma once
// What the two archive dialogs share: a fixed window of rows (a label and a
// field), the start button beside "&Annuleren", the status pane at the foot,
// and the zip engine of the dialog with its progress going to that pane and
// its password question going to ArchiefWachtwoord.

#include <QDialog>
#include <QStyle>

#include "platform/zip/ZipArchive.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

namespace ui {
class ButtonEdit;
}

class ArchiefDialoog : public QDialog {
    Q_OBJECT
public:
    QPushButton *SpdButtonAnnuleren = nullptr;
    QLabel *RzStatusPane1 = nullptr;

protected:
    ArchiefDialoog(const QString &titel, QWidget *parent);

    // A field with a button inside its right edge, in a new row.
    ui::ButtonEdit *voegKeuzeToe(const char *naam, const QString &label, QStyle::StandardPixmap pictogram);
    // A password field (at most 80 characters, shown as '*'), in a new row.
    QLineEdit *voegWachtwoordToe(const char *naam, const QString &label);
    // The start button (disabled) and "&Annuleren" under the rows; finishes the window.
    QPushButton *voegKnoppenToe(const char *naam, const QString &tekst);

    // Runs the open dialog in folder; a chosen file that exists goes into
    // the edit, a chosen name that does not empties it.
    void kiesBestaandBestand(ui::ButtonEdit *edit, const QString &map, const QString &filter);

    // Shows the text in the status pane at once.
    void ToonStatus(const QString &tekst);

    // The archive proposed at first: Backup.zip in the folder of the
    // administrations (the home folder when there is none).
    static QString voorgesteldArchief(const QString &directory);
    // The name with ".extensie" added when it has no extension.
    static QString metExtensie(const QString &naam, const QString &extensie);
    static bool bestaat(const QString &pad);

    zip::ZipArchive &zipEngine() { return m_zip; }

private:
    QGridLayout *m_velden = nullptr;
    zip::ZipArchive m_zip;
};

} // namespace orv
