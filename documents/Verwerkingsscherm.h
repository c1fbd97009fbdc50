#pragma once
// The screen shared by the processing tabs that make one run: the group
// "Parameters" with its rows of labelled edits ("t/m" between a range's two
// edits), the group "Status" with the status line and progress bar, and the
// start button centred below them.

#include <QDate>
#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QProgressBar;
class QToolButton;
class QWidget;

namespace orv {

namespace db {
class Database;
}

struct Verwerkingsscherm {
    QGroupBox *parameters = nullptr;
    QGridLayout *rijen = nullptr;
    QGroupBox *status = nullptr;
    QLabel *statusregel = nullptr;
    QProgressBar *voortgang = nullptr;
    QToolButton *start = nullptr;
    QWidget *laatste = nullptr;   // the last edit added

    // Adds row r: the label (the edit's buddy), the edit, and "t/m" with the
    // second edit of a range; the edits come next in the tab order.
    void rij(int r, const QString &tekst, QWidget *van, QWidget *tm = nullptr);
};

// Builds the screen on `tab`; the start button reads `startTekst`.
Verwerkingsscherm MaakVerwerkingsscherm(QWidget *tab, const QString &startTekst);
// Today, moved inside the invoicing year of the invoicing control record.
QDate VandaagInFactuurjaar(db::Database &database);

} // namespace orv
