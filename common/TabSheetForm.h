#pragma once
// Base of every tab form: a borderless form with five operations that the
// main window's Bewerken menu forwards. They do nothing here; the entry tabs
// override them.

#include <QWidget>

namespace orv {

class TTabSheetForm : public QWidget {
    Q_OBJECT
public:
    explicit TTabSheetForm(QWidget *parent = nullptr);

    virtual void Nieuw() {}
    virtual void Open() {}
    virtual void Sluit() {}
    virtual void Print() {}
    virtual void PrintDirect() {}
};

} // namespace orv
