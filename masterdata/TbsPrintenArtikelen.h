#pragma once
// Tab "Artikelen" of "Printen": the article sales statistics
// (Artikelstatistiek) for a range of articles and turnover groups, the
// turnover or the quantity in up to nine date columns. The column dates can
// be filled in blocks of months or weeks back from the end date of column
// 1; the block's unit and size are kept in the invoicing control record.
// An empty to-date switches its column and the later ones off; a date that
// cannot be read is refused naming its column. The buttons serve every run.

#include <array>
#include <memory>

#include "common/TabSheetForm.h"
#include "masterdata/Artikelstatistiek.h"

class QGroupBox;
class QRadioButton;
class QButtonGroup;
class QSpinBox;
class QToolButton;

namespace orv {

class BereikEdit;
namespace ui {
class DateEdit;
}

class TTbsPrintenArtikelen : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsPrintenArtikelen(QWidget *parent = nullptr);
    ~TTbsPrintenArtikelen() override;

    QGroupBox *GroupBoxParameters = nullptr;
    BereikEdit *RzButtonEditArtVan = nullptr;
    BereikEdit *RzButtonEditArtTm = nullptr;
    BereikEdit *RzButtonEditOmzGrpVan = nullptr;
    BereikEdit *RzButtonEditOmzGrpTm = nullptr;
    std::array<ui::DateEdit *, StatistiekKolommen> JvDateEditDatumVan{};
    std::array<ui::DateEdit *, StatistiekKolommen> JvDateEditDatumTm{};
    QRadioButton *RadioButtonMaand = nullptr;
    QRadioButton *RadioButtonWeek = nullptr;
    QSpinBox *RzSpinEditAantal = nullptr;
    QToolButton *SpdButtonBerekenDatum = nullptr;
    QGroupBox *RadioGroupDatumSelectie = nullptr;
    QButtonGroup *DatumSelectie = nullptr;
    QGroupBox *RadioGroupWaarde = nullptr;
    QButtonGroup *Waarde = nullptr;
    QToolButton *SpdButtonStart = nullptr;

    void SpdButtonBerekenDatumClick();
    void SpdButtonStartClick();
    void VulKolommenMaanden(int aantal, DateTime einddatum);
    void VulKolommenWeken(int aantal, DateTime einddatum);
    // Fills the statistics and shows them; false when no article remains.
    bool MaakArtikelstatistiek(const StatistiekSelectie &selectie);

    Artikelstatistiek &statistiek() { return *m_statistiek; }

private:
    void FormCreate();
    void toonKolommen(const DatumKolommen &kolommen);

    std::unique_ptr<Artikelstatistiek> m_statistiek;
};

} // namespace orv
