#pragma once
// The zip engine's question when the password does not fit an entry of the
// archive: the password edit (at most 80 characters, shown as '*'), "&OK"
// and "&Annuleren". The typed text is taken out of the edit at once.

#include <QDialog>

#include "platform/zip/SecretText.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class ArchiefWachtwoord : public QDialog {
    Q_OBJECT
public:
    ArchiefWachtwoord(const QString &naam, QWidget *parent = nullptr);

    // Runs the question modally; true with the password filled when "&OK"
    // was chosen.
    static bool vraag(QWidget *eigenaar, const QString &naam, zip::SecretText &wachtwoord);

    QLabel *LabelMelding = nullptr;
    QLineEdit *EditWachtwoord = nullptr;
    QPushButton *ButtonOk = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;
};

} // namespace orv
