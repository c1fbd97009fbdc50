#pragma once
// Tab "Opschonen facturen" of "Diversen": deletes the finished invoices,
// orders and packing slips of a debtor range dated on or before a date
// (Opschonen), after a question. The date cannot lie after GrensDatum, the
// end of the invoicing year two years back: leaving the edit with a later
// date sets it back, and a later date at the start is told. The start
// button serves one run. The status line tells "Opschonen facturen
// debiteuren", then "Opschonen is gereed" (every cursor is read again, so
// nothing shows the deleted documents) or "Verwerking afgebroken", with the
// text of a database error in a message.

#include <QDate>

#include "common/TabSheetForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TStandJet;

namespace orv {

class BereikEdit;
namespace ui {
class DateEdit;
}

class TTbsDivOpsFac : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsDivOpsFac(TStandJet &standJet, QWidget *parent = nullptr);

    QGroupBox *GroupBoxParameters = nullptr;
    BereikEdit *RzButtonEditDebVan = nullptr;
    BereikEdit *RzButtonEditDebTm = nullptr;
    ui::DateEdit *JvDateEditTm = nullptr;
    QCheckBox *CheckBoxFacturen = nullptr;
    QCheckBox *CheckBoxOrders = nullptr;
    QCheckBox *CheckBoxPakbonnen = nullptr;
    QGroupBox *GroupBoxStatus = nullptr;
    QLabel *LabelStatus = nullptr;
    QProgressBar *ProgressBarStatus = nullptr;
    QPushButton *ButtonStart = nullptr;

    QDate GrensDatum;

    void JvDateEditTmExit();
    void ButtonStartClick();

private:
    void FormCreate();

    TStandJet &m_standJet;
};

} // namespace orv
