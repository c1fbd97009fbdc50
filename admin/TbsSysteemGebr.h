#pragma once
// Tab "Gebruikers" of "Systeembeheer": the users of the program with their
// password and rights, on a cursor of its own over the users table (the
// login's cursor and the session's user and rights never move with it).
//
// - Every move of the cursor (navigator, search, delete, cancel, refresh,
//   after a post) shows the user's rights in the check boxes and empties
//   both password edits; a new user starts with every box checked.
// - Clicking a box or typing a password starts an edit of the shown user,
//   so that the post button becomes available; the name is edited after
//   "Wijzigen" or "Toevoegen".
// - The rights and a new password are written by the same post as the name
//   (see Gebruikersrechten.h and Gebruikersbeheer.h for the rules); a
//   refused post keeps what was typed.
// - "Verwijderen" refuses the logged-in user and the last user with the
//   right to maintain users, and asks before it deletes.
// - The search finds the first user whose name begins with the text, in
//   any case.

#include <map>

#include "common/TabSheetForm.h"
#include "platform/widgets/DBNavigator.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QToolButton;
class TStandGeb;

namespace orv {

namespace db {
class Table;
} // namespace db
namespace ui {
class DBEdit;
} // namespace ui

class TTbsSysteemGebr : public TTabSheetForm {
    Q_OBJECT
public:
    // ingelogdeGebruiker: the name the session logged in with.
    TTbsSysteemGebr(TStandGeb &standGeb, const QString &ingelogdeGebruiker, QWidget *parent = nullptr);
    ~TTbsSysteemGebr() override;

    // The check box of a rights position; nullptr for a position without one.
    QCheckBox *vakje(int positie) const;

    db::Table *TableGeb = nullptr;
    db::DataSource *DataSourceGeb = nullptr;

    QWidget *PanelBoven = nullptr;
    QLineEdit *EditZoeken = nullptr;
    QToolButton *SpdBZoeken = nullptr;
    ui::DBNavigator *DBNavigatorGeb = nullptr;
    QGroupBox *GroupBoxAlg = nullptr;
    ui::DBEdit *DBEditNaam = nullptr;
    QLineEdit *EditWachtwoord1 = nullptr;
    QLineEdit *EditWachtwoord2 = nullptr;

private:
    void bouwScherm();
    void FormCreate();
    void ToonRechten();
    void ZetAlleRechten();
    void SlaRechtenOp(db::Dataset &tabel);
    void recordGewijzigd();
    void EditZoekenChange();
    void SpdBZoekenClick();
    bool DBNavigatorGebBeforeAction(ui::DBNavigator::Button knop);
    void VerwijderGebruiker();
    void CheckBoxMutInvFacClick();

    TStandGeb &m_standGeb;
    QString m_ingelogde;
    std::map<int, QCheckBox *> m_vakjes;
};

} // namespace orv
