/*
 * Helpers that make named, parented widgets for the print tabs and place them in rows of a grid.
 * They also read the begin date of the invoicing year and provide a guard that keeps the run's
 * buttons disabled for the lifetime of one scope.
 */
#include "common/PrintVelden.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/BereikEdit.h"
#include "data/StandFac.h"
#include "platform/db/Table.h"
#include "platform/widgets/DateEdit.h"

namespace orv {

BereikEdit *maakBereikEdit(const QString &naam, const QString &tekst, int lengte, Selectie opNummer,
                           std::optional<Selectie> opNaam, QWidget *ouder)
{
    auto *edit = new BereikEdit(opNummer, opNaam, ouder);
    edit->setObjectName(naam);
    edit->setMaxLength(lengte);
    edit->setText(tekst);
    edit->voegSneltoetsenToe();
    return edit;
}

ui::DateEdit *maakDatumEdit(const QString &naam, QWidget *ouder)
{
    auto *edit = new ui::DateEdit(ouder);
    edit->setObjectName(naam);
    return edit;
}

void bereikRij(QGridLayout *rooster, int rij, const QString &tekst, QWidget *van, QWidget *tm)
{
    // This is the grid's parent widget, or null while the grid is not yet set on a widget.
    QWidget *ouder = rooster->parentWidget();
    auto *label = new QLabel(tekst, ouder);
    // The label's mnemonic moves keyboard focus to the `van` edit.
    label->setBuddy(van);
    rooster->addWidget(label, rij, 0);
    rooster->addWidget(van, rij, 1);
    // Each row uses four columns: 0 for the caption, 1 for `van`, 2 for "t/m" and 3 for `tm`.
    rooster->addWidget(new QLabel(QStringLiteral("t/m"), ouder), rij, 2);
    rooster->addWidget(tm, rij, 3);
}

QToolButton *maakKnop(const QString &naam, const QString &tekst, QWidget *ouder)
{
    auto *knop = new QToolButton(ouder);
    knop->setObjectName(naam);
    knop->setText(tekst);
    knop->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return knop;
}

QHBoxLayout *midden(QWidget *knop)
{
    auto *layout = new QHBoxLayout;
    // Equal stretches on both sides keep the button centred whatever the width.
    layout->addStretch();
    layout->addWidget(knop);
    layout->addStretch();
    return layout;
}

QGroupBox *maakRadioGroep(const QString &naam, const QString &titel, const QStringList &items, QButtonGroup *&knoppen,
                          QWidget *ouder)
{
    auto *groep = new QGroupBox(titel, ouder);
    groep->setObjectName(naam);
    // The button group is a child of the group box, so it is destroyed with the box; the caller's
    // pointer receives it through the reference.
    knoppen = new QButtonGroup(groep);
    auto *lijst = new QVBoxLayout(groep);
    for (int i = 0; i < items.size(); ++i) {
        auto *knop = new QRadioButton(items[i], groep);
        // For example, a group named "RadioGroupVolgorde" with three items gives the buttons
        // RadioGroupVolgorde0, RadioGroupVolgorde1 and RadioGroupVolgorde2; each button's id is
        // its index, so checkedId() gives the chosen item.
        knop->setObjectName(naam + QString::number(i));
        knoppen->addButton(knop, i);
        lijst->addWidget(knop);
    }
    // The items list must not be empty, because for an empty list button(0) is null.
    knoppen->button(0)->setChecked(true);
    return groep;
}

QGroupBox *maakVolgordeGroep(const QStringList &items, QButtonGroup *&knoppen, QWidget *ouder)
{
    return maakRadioGroep(QStringLiteral("RadioGroupVolgorde"), QStringLiteral("Volgorde"), items, knoppen, ouder);
}

QDate BegindatumFactuurjaar(const TStandFac &standFac)
{
    const db::Table *ctr = standFac.TableFCtr;
    // Gives an invalid QDate when there is no cursor, or it is closed, or it holds no record, or
    // Begindatum is null.
    if (!ctr || !ctr->isActive() || ctr->isEmpty() || ctr->fieldByName(QStringLiteral("Begindatum")).isNull())
        return {};
    return ctr->fieldByName(QStringLiteral("Begindatum")).asDateTime().date();
}

// Each listed widget is disabled here and enabled again in the destructor, even one that was
// disabled before the guard was made; the list holds plain pointers, so each widget must still
// exist when the guard is destroyed.
KnoppenUit::KnoppenUit(std::initializer_list<QWidget *> knoppen)
    : m_knoppen(knoppen)
{
    for (QWidget *k : m_knoppen)
        k->setEnabled(false);
}

KnoppenUit::~KnoppenUit()
{
    for (QWidget *k : m_knoppen)
        k->setEnabled(true);
}

} // namespace orv
