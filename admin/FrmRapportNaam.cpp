/*
 * Asks for a single name, trimmed, with the title and starting text given by the caller and a
 * length capped by the report store's MaxNaam.
 */
#include "admin/FrmRapportNaam.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "admin/OkAnnuleren.h"
#include "admin/Rapportopslag.h"

namespace orv {

TFrmRapportNaam::TFrmRapportNaam(const QString &titel, const QString &naam, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmRapportNaam"));
    setWindowTitle(titel);
    auto *label = new QLabel(QStringLiteral("Naam:"), this);
    EditNaam = new QLineEdit(naam, this);
    EditNaam->setObjectName(QStringLiteral("EditNaam"));
    EditNaam->setMaxLength(Rapportopslag::MaxNaam);
    // The starting name is selected so that typing replaces it.
    EditNaam->selectAll();
    label->setBuddy(EditNaam);
    auto *knoppen = okAnnuleren(this);
    auto *l = new QVBoxLayout(this);
    l->addWidget(label);
    l->addWidget(EditNaam);
    l->addWidget(knoppen);
    resize(320, sizeHint().height());
}

QString TFrmRapportNaam::naam() const
{
    // Surrounding spaces are dropped, so an entry of only spaces gives an empty name.
    return EditNaam->text().trimmed();
}

} // namespace orv
