#pragma once
// Tab "Debiteuren" of "Printen": the debtor card (Debiteurenkaart) for a
// range of debtors, invoices, groups and routes over the 26 weeks up to the
// last invoice date, sorted by number, name, postcode or route, with or
// without the debtors' free texts (a choice kept in the invoicing control
// record). The start button serves every run.

#include <memory>

#include "common/TabSheetForm.h"
#include "masterdata/Debiteurenkaart.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QToolButton;

namespace orv {

class BereikEdit;
namespace ui {
class DateEdit;
class NumEdit;
} // namespace ui

class TTbsPrintenDebiteuren : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsPrintenDebiteuren(QWidget *parent = nullptr);
    ~TTbsPrintenDebiteuren() override;

    QGroupBox *RadioGroupSoortOverzicht = nullptr;
    QGroupBox *RadioGroupVolgorde = nullptr;
    QButtonGroup *Volgorde = nullptr;
    BereikEdit *RzButtonEditDebVan = nullptr;
    BereikEdit *RzButtonEditDebTm = nullptr;
    ui::NumEdit *RzNumericEditFacVan = nullptr;
    ui::NumEdit *RzNumericEditFacTm = nullptr;
    ui::DateEdit *JvDateEditFactuurdatumVan = nullptr;
    ui::DateEdit *JvDateEditFactuurdatumTm = nullptr;
    BereikEdit *RzButtonEditGroepVan = nullptr;
    BereikEdit *RzButtonEditGroepTm = nullptr;
    BereikEdit *RzButtonEditRouteVan = nullptr;
    BereikEdit *RzButtonEditRouteTm = nullptr;
    QCheckBox *CheckBoxVariabeleTeksten = nullptr;
    QToolButton *SpdButtonStart = nullptr;

    void SpdButtonStartClick();
    // Reads the run's rows and shows the card; false when there are none.
    bool MaakDebiteurenkaart(const KaartSelectie &selectie);

    Debiteurenkaart &kaart() { return *m_kaart; }

private:
    void FormCreate();

    std::unique_ptr<Debiteurenkaart> m_kaart;
};

} // namespace orv
