#include "documents/BereikEdits.h"

#include <QAction>
#include <QIntValidator>
#include <QShortcut>

#include "common/BereikEdit.h"
#include "platform/widgets/NumEdit.h"

namespace orv {

BereikEdit *maakDebiteurBereikEdit(const QString &objectNaam, const QString &tekst, QWidget *parent)
{
    auto *edit = new BereikEdit(Selectie::DebNummer, Selectie::DebNaam, parent);
    edit->setObjectName(objectNaam);
    edit->setText(tekst);
    edit->setMaxLength(6);
    const char *hints[] = {"Zoek op nummer (F4)", "Zoek op naam (F5)"};
    const Qt::Key toetsen[] = {Qt::Key_F4, Qt::Key_F5};
    for (int knop = 0; knop < 2; ++knop) {
        edit->button(knop)->setToolTip(QString::fromLatin1(hints[knop]));
        auto *sneltoets = new QShortcut(QKeySequence(toetsen[knop]), edit, nullptr, nullptr, Qt::WidgetShortcut);
        QObject::connect(sneltoets, &QShortcut::activated, edit, [edit, knop] { edit->clickButton(knop); });
    }
    return edit;
}

ui::NumEdit *maakOrderBereikEdit(const QString &objectNaam, const QString &tekst, QWidget *parent)
{
    auto *edit = new ui::NumEdit(parent);
    edit->setObjectName(objectNaam);
    edit->setMaxLength(8);
    edit->setValidator(new QIntValidator(0, 99999999, edit));
    edit->setAlignment(Qt::AlignRight);
    edit->setText(tekst);
    return edit;
}

} // namespace orv
