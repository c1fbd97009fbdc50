/*
 * Asks again for the archive password when the one given does not fit an entry. vraag builds the
 * dialog on the stack and runs it modally through the dialogs service. On OK it moves the typed
 * text into the caller's SecretText, and on either outcome it empties the edit before the dialog
 * is destroyed.
 */
#include "admin/ArchiefWachtwoord.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/widgets/Dialogs.h"

namespace orv {

ArchiefWachtwoord::ArchiefWachtwoord(const QString &naam, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ArchiefWachtwoord"));
    setWindowTitle(QStringLiteral("Wachtwoord"));
    LabelMelding = new QLabel(QStringLiteral("Het wachtwoord past niet bij %1. Geef het wachtwoord van het archief:")
                                  .arg(naam),
                              this);
    LabelMelding->setObjectName(QStringLiteral("LabelMelding"));
    // Plain text format, so a file name containing markup characters shows exactly as written.
    LabelMelding->setTextFormat(Qt::PlainText);
    LabelMelding->setWordWrap(true);
    EditWachtwoord = new QLineEdit(this);
    EditWachtwoord->setObjectName(QStringLiteral("EditWachtwoord"));
    EditWachtwoord->setMaxLength(80);
    EditWachtwoord->setEchoMode(QLineEdit::Password);
    ButtonOk = new QPushButton(QStringLiteral("&OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    // OK is the default button, so pressing Enter in the password field accepts.
    ButtonOk->setDefault(true);
    ButtonAnnuleren = new QPushButton(QStringLiteral("&Annuleren"), this);
    ButtonAnnuleren->setObjectName(QStringLiteral("ButtonAnnuleren"));
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonAnnuleren, &QPushButton::clicked, this, &QDialog::reject);

    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(ButtonOk);
    knoppen->addWidget(ButtonAnnuleren);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelMelding);
    layout->addWidget(EditWachtwoord);
    layout->addLayout(knoppen);
    setFixedSize(sizeHint().expandedTo(QSize(360, 120)));
}

bool ArchiefWachtwoord::vraag(QWidget *eigenaar, const QString &naam, zip::SecretText &wachtwoord)
{
    ArchiefWachtwoord dialoog(naam, eigenaar);
    const bool gegeven = ui::dialogs().exec(dialoog) == QDialog::Accepted;
    if (gegeven)
        wachtwoord = zip::SecretText(dialoog.EditWachtwoord->text());
    // The edit is emptied on both paths, so the typed password does not remain in the widget until
    // it is destroyed.
    dialoog.EditWachtwoord->clear();
    return gegeven;
}

} // namespace orv
