#pragma once
// The edit of one end ("van" or "t/m") of a key range on the print and
// processing tabs. Its first button opens the selection dialog by number,
// its second (when there is a dialog by name) the one by name; typing a
// character from 'A' to 'z' opens the dialog by name with that character
// in its search edit instead of typing it. The key of the record chosen
// replaces the edit's text. A read-only edit opens nothing.

#include <optional>

#include "common/FrmSelectie.h"
#include "platform/widgets/ButtonEdit.h"

namespace orv {

class BereikEdit : public ui::ButtonEdit {
    Q_OBJECT
public:
    // data: the lookup queries to use; nullptr means DataQueryOpzoeken at
    // the moment a dialog opens.
    BereikEdit(Selectie opNummer, std::optional<Selectie> opNaam, QWidget *parent = nullptr,
               TDataQueryOpzoeken *data = nullptr);

    // The buttons' hints "Zoek op nummer (F4)" and "Zoek op naam (F5)" and
    // their keys F4 and F5.
    void voegSneltoetsenToe();

    Selectie selectieOpNummer() const { return m_opNummer; }
    std::optional<Selectie> selectieOpNaam() const { return m_opNaam; }

private:
    void kies(Selectie soort, const QString &zoekTekst);

    Selectie m_opNummer;
    std::optional<Selectie> m_opNaam;
    TDataQueryOpzoeken *m_data;
};

} // namespace orv
