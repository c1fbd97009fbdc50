#pragma once
// Base of every tab form: a borderless form with five operations that the
// main window's Bewerken menu forwards. They do nothing here; the entry tabs
// override them. The menu, its short-cuts and the form's own buttons start
// an operation through VoerUit: what the focused editor of the form holds
// is handed over first, as leaving it does (its check, then what leaving
// it sets going: totals, lookups); when the editor refuses, the operation
// does not run. An entry tab tells its host when an entry opens and closes
// (invoerOpenGewijzigd); the main window then refuses to leave the tab.

#include <QWidget>

namespace orv {

class TTabSheetForm : public QWidget {
    Q_OBJECT
public:
    explicit TTabSheetForm(QWidget *parent = nullptr);

    enum class Operatie { Nieuw, Open, Sluit, Print, PrintDirect };
    void VoerUit(Operatie operatie);

    virtual void Nieuw() {}
    virtual void Open() {}
    virtual void Sluit() {}
    virtual void Print() {}
    virtual void PrintDirect() {}

    // Asked before the main window leaves the tab: false keeps the tab (the
    // form has told the user why). A form with unsaved work of its own,
    // beyond the main window's current table, answers here.
    virtual bool MagVerlaten() { return true; }

signals:
    void invoerOpenGewijzigd(bool open);
};

} // namespace orv
