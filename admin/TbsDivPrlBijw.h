#pragma once
// Tab "Prijslijst bijwerken" of "Diversen": recomputes the prices of a range
// of price lists (0 is the standard article prices) and articles
// (PrijslijstBijwerken, BerekenPrijs) after the question about a back-up.
// The parameters are read when the run starts; a value that is no number or
// lies outside its range, and a first price list above the last, are told
// and start nothing. The status line tells the price list at work, then
// "Prijslijsten bijwerken is gereed" or "Verwerking afgebroken"; the
// messages of the run (a missing currency) are told and logged when it has
// ended, a database error with its text. The start button is enabled again
// after every run.

#include <optional>

#include "admin/PrijslijstBijwerken.h"
#include "common/TabSheetForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QToolButton;
class TStandJet;

namespace orv {

class BereikEdit;
namespace ui {
class NumEdit;
}

class TTbsDivPrlBijw : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsDivPrlBijw(TStandJet &standJet, QWidget *parent = nullptr);

    QGroupBox *GroupBoxParameters = nullptr;
    QComboBox *JvDBLookupComboPrijslijstVan = nullptr;
    QComboBox *JvDBLookupComboPrijslijstTm = nullptr;
    BereikEdit *RzButtonEditArtVan = nullptr;
    BereikEdit *RzButtonEditArtTm = nullptr;
    QCheckBox *CheckBoxOverschrijven = nullptr;
    QCheckBox *CheckBoxArtToevoegen = nullptr;
    ui::NumEdit *CurrencyEditFactorVermenigvuldigen = nullptr;
    ui::NumEdit *CurrencyEditFactorDelen = nullptr;
    ui::NumEdit *CurrencyEditPercentageVerhogen = nullptr;
    ui::NumEdit *CurrencyEditBedragMinimum = nullptr;
    ui::NumEdit *CurrencyEditBedragMaximum = nullptr;
    ui::NumEdit *CurrencyEditAfrondenOp = nullptr;
    QComboBox *ComboBoxAfrondenSoort = nullptr;
    QGroupBox *GroupBoxStatus = nullptr;
    QLabel *LabelStatus = nullptr;
    QProgressBar *ProgressBarStatus = nullptr;
    QToolButton *SpdButtonStart = nullptr;

    void SpdButtonStartClick();

private:
    void FormCreate();
    // The parameters as the run takes them; nullopt after telling what is wrong.
    std::optional<PrijslijstKeuze> keuze();
    void bijwerken(const PrijslijstKeuze &keuze);

    TStandJet &m_standJet;
};

} // namespace orv
