/*
 * Creates the debtor and order range edits with their object name, start text and limits; each is
 * owned by the given parent widget.
 */
#include "documents/BereikEdits.h"

#include <QIntValidator>

#include "common/BereikEdit.h"
#include "platform/widgets/NumEdit.h"

namespace orv {

BereikEdit *maakDebiteurBereikEdit(const QString &objectNaam, const QString &tekst, QWidget *parent)
{
    auto *edit = new BereikEdit(Selectie::DebNummer, Selectie::DebNaam, parent);
    edit->setObjectName(objectNaam);
    edit->setText(tekst);
    edit->setMaxLength(6);
    edit->voegSneltoetsenToe();
    return edit;
}

ui::NumEdit *maakOrderBereikEdit(const QString &objectNaam, const QString &tekst, QWidget *parent)
{
    auto *edit = new ui::NumEdit(parent);
    edit->setObjectName(objectNaam);
    edit->setMaxLength(8);
    // The validator is a child of the edit, so it is deleted with it; its top, 99999999, is the
    // largest number of eight digits.
    edit->setValidator(new QIntValidator(0, 99999999, edit));
    edit->setAlignment(Qt::AlignRight);
    edit->setText(tekst);
    return edit;
}

} // namespace orv
