#pragma once
// The "OK" and "Annuleren" buttons of the report generator's small dialogs,
// accepting and rejecting the dialog.

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace orv {

inline QDialogButtonBox *okAnnuleren(QDialog *dialoog)
{
    auto *knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialoog);
    knoppen->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    knoppen->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuleren"));
    QObject::connect(knoppen, &QDialogButtonBox::accepted, dialoog, &QDialog::accept);
    QObject::connect(knoppen, &QDialogButtonBox::rejected, dialoog, &QDialog::reject);
    return knoppen;
}

} // namespace orv
