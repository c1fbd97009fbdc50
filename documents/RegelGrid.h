#pragma once
// The line grid of the entry tabs: a data grid that also tells when a column
// is left and entered, hands the keys to the form first (also those typed
// in a cell), turns a typed '.' into ',' in the columns named, offers a
// popup menu per column, and says when the user leaves the grid for another
// control of the form.
//
// - kolomVerlaten(kolom) comes before the grid moves on, also when it moves
//   to another row (so the line is still being edited); when a handler makes
//   the grid read its rows again (it added lines), the move ends there and
//   the handler places the cursor.
// - kolomBetreden(kolom) comes after the move.
// - toetsHaak sees every key press first, in the grid and in a cell editor;
//   true means handled.
// - voorRijWissel runs when the cursor is about to leave its row, before the
//   row is saved (a new line that nothing was typed in can be dropped there);
//   when the rows are read again then, the move goes on among them.
// - dubbelKlikHaak sees a double click on a cell first; true means handled
//   (no cell editor opens).
// - naLaatsteCel runs for Tab or Enter on the last cell of the last row
//   (the form begins a new line there, as Down does).
// - celWeigering refuses typed text beyond what the cell's field refuses.
// - verlaten() when the focus goes to another control of the same window
//   (not to a dialog or a menu).

#include <functional>
#include <map>
#include <memory>

#include "platform/widgets/DBGrid.h"

class QLineEdit;
class QMenu;

namespace orv {

class RegelGrid : public ui::DBGrid {
    Q_OBJECT
public:
    explicit RegelGrid(QWidget *parent = nullptr);

    // The field of a column ("" when there is none).
    QString veld(int kolom) const;
    int kolomVan(const QString &veld) const;   // -1 when absent
    QString huidigVeld() const { return veld(currentIndex().column()); }

    // The columns whose fields take a decimal comma for a typed '.'.
    void zetKommaVelden(const QStringList &velden) { m_kommaVelden = velden; }
    void zetPopup(int kolom, QMenu *menu) { m_popups[kolom] = menu; }
    QMenu *popup(int kolom) const;

    std::function<bool(QKeyEvent *)> toetsHaak;
    std::function<bool(int kolom)> dubbelKlikHaak;
    // Runs before the cursor leaves a row (after kolomVerlaten), with that row.
    std::function<void(int rij)> voorRijWissel;
    std::function<void()> naLaatsteCel;
    // Refuses a text typed in a cell beyond what its field refuses (a
    // quantity whose line total would not fit, for one); empty: taken.
    std::function<QString(int kolom, const QString &tekst)> celWeigering;

    // Puts the cursor on a cell of the dataset's current record.
    void gaNaarKolom(int kolom);
    // The next visible cell, as Tab goes; the one before, as Shift+Tab goes.
    void gaNaarVolgendeCel();
    void gaNaarVorigeCel();
    // The column Tab goes to from a column of the current row (the column
    // itself when there is none).
    int kolomNa(int kolom) const;
    // Hands the text of an open cell editor to its field and closes it;
    // false (the editor stays, the reason shown) when the field cannot take it.
    bool legCelVast();
    // Closes an open cell editor without handing its text on.
    void sluitCel();

signals:
    void kolomVerlaten(int kolom);
    void kolomBetreden(int kolom);
    void verlaten();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool atLastCell() override;
    QString cellRefusal(const QModelIndex &index, const QString &text) const override;

private:
    friend class RegelGridDelegate;
    void editorGemaakt(QWidget *editor);
    QKeyEvent *kommaVoorPunt(QKeyEvent *event, std::unique_ptr<QKeyEvent> &vervanging, QLineEdit *editor = nullptr);

    QStringList m_kommaVelden;
    std::map<int, QMenu *> m_popups;
    int m_inlezingen = 0;     // how often the rows were read again
    bool m_verlaten = false;  // kolomVerlaten runs
    bool m_puntAlsKomma = false;   // the comma a typed '.' became is on its way
};

} // namespace orv
