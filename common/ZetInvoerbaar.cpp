#include "common/ZetInvoerbaar.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBSpinEdit.h"
#include "platform/widgets/NumEdit.h"

namespace orv {

namespace {

void zetKleur(QWidget *control, bool invoerbaar)
{
    const QPalette standaard = QApplication::palette(control);
    QPalette palet = control->palette();
    palet.setColor(QPalette::Base, standaard.color(invoerbaar ? QPalette::Base : QPalette::Button));
    control->setPalette(palet);
}

// The read-only colour of the spin, button and numeric edits.
void zetAlleenLezenKleur(QWidget *control, bool invoerbaar)
{
    const QPalette standaard = QApplication::palette(control);
    control->setProperty("readOnlyColor", standaard.color(invoerbaar ? QPalette::ToolTipBase : QPalette::Button));
}

} // namespace

void ZetInvoerbaar(QWidget *control, bool invoerbaar)
{
    if (!control)
        return;
    const bool alleenLezen = !invoerbaar;
    // The edits with a read-only colour derive from the plain edit here, so
    // they are tested before it.
    if (auto *knop = qobject_cast<ui::ButtonEdit *>(control)) {            // (data-aware) button and date edits
        zetKleur(knop, invoerbaar);
        zetAlleenLezenKleur(knop, invoerbaar);
        knop->setReadOnly(alleenLezen);
    } else if (auto *getal = qobject_cast<ui::NumEdit *>(control)) {       // numeric edit
        zetKleur(getal, invoerbaar);
        zetAlleenLezenKleur(getal, invoerbaar);
        getal->setReadOnly(alleenLezen);
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {          // plain, masked and data-aware edits
        zetKleur(edit, invoerbaar);
        edit->setReadOnly(alleenLezen);
    } else if (auto *combo = qobject_cast<ui::DBComboBox *>(control)) {    // data-aware (lookup) combo boxes
        zetKleur(combo, invoerbaar);
        combo->setReadOnly(alleenLezen);
    } else if (auto *spin = qobject_cast<ui::DBSpinEdit *>(control)) {     // data-aware spin edit
        zetKleur(spin, invoerbaar);
        zetAlleenLezenKleur(spin, invoerbaar);
        spin->setReadOnly(alleenLezen);
    } else if (auto *dbCheck = qobject_cast<ui::DBCheckBox *>(control)) {  // data-aware check box
        dbCheck->setReadOnly(alleenLezen);
    } else if (auto *check = qobject_cast<QCheckBox *>(control)) {         // plain check box
        check->setEnabled(invoerbaar);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {     // data-aware and plain memo
        zetKleur(memo, invoerbaar);
        memo->setReadOnly(alleenLezen);
    } else if (auto *tekst = qobject_cast<QTextEdit *>(control)) {
        zetKleur(tekst, invoerbaar);
        tekst->setReadOnly(alleenLezen);
    }
}

} // namespace orv
