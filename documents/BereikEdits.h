#pragma once
// The range edits of the processing tabs. Debtor ("Debiteur:" ... "t/m"): at
// most six characters, the first button (F4) chooses by number, the second
// (F5) by name, and typing a letter opens the choice by name with it. Order:
// a whole number from 0 to 99999999.

#include <QString>

class QWidget;

namespace orv {

class BereikEdit;
namespace ui {
class NumEdit;
}

BereikEdit *maakDebiteurBereikEdit(const QString &objectNaam, const QString &tekst, QWidget *parent);
ui::NumEdit *maakOrderBereikEdit(const QString &objectNaam, const QString &tekst, QWidget *parent);

} // namespace orv
