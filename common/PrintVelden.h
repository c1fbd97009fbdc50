#pragma once
// The range and date edits, the sort order group and the start button of
// the print tabs, named and filled.

#include <initializer_list>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "common/FrmSelectie.h"

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QToolButton;
class QWidget;
class TStandFac;

namespace orv {

class BereikEdit;
namespace ui {
class DateEdit;
}

// A range edit with its selection dialogs (F4, and F5 by name when given).
BereikEdit *maakBereikEdit(const QString &naam, const QString &tekst, int lengte, Selectie opNummer,
                           std::optional<Selectie> opNaam, QWidget *ouder);
ui::DateEdit *maakDatumEdit(const QString &naam, QWidget *ouder);
// A row of the parameters: the caption (the buddy of `van`), `van`, "t/m", `tm`.
void bereikRij(QGridLayout *rooster, int rij, const QString &tekst, QWidget *van, QWidget *tm);
// A text button, and a layout that centres it.
QToolButton *maakKnop(const QString &naam, const QString &tekst, QWidget *ouder);
QHBoxLayout *midden(QWidget *knop);
// A radio group: a group box with one radio button per item (named after the
// group with the item's index), in `knoppen` by index; the first chosen.
QGroupBox *maakRadioGroep(const QString &naam, const QString &titel, const QStringList &items, QButtonGroup *&knoppen,
                          QWidget *ouder);
// The group box "Volgorde" (RadioGroupVolgorde) with a radio button per
// item (RadioGroupVolgorde0, 1, ...), in `knoppen` by index; the first chosen.
QGroupBox *maakVolgordeGroep(const QStringList &items, QButtonGroup *&knoppen, QWidget *ouder);
// Begindatum of the invoicing control record; invalid when there is none.
QDate BegindatumFactuurjaar(const TStandFac &standFac);

// Disables the buttons of a run and enables them again however it ends.
class KnoppenUit {
public:
    explicit KnoppenUit(std::initializer_list<QWidget *> knoppen);
    ~KnoppenUit();
    KnoppenUit(const KnoppenUit &) = delete;
    KnoppenUit &operator=(const KnoppenUit &) = delete;

private:
    std::vector<QWidget *> m_knoppen;
};

} // namespace orv
