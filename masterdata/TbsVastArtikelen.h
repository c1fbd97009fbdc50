#pragma once
// Fixed data: the articles (FactuurArtikelen), one at a time: number, name
// and invoice lines; turnover group, VAT code (with the percentages of the
// shared control record), price and discount switches, weights; the sale
// prices, the quantity breaks, location and supplier. A search text that
// begins with "$" goes to the first article whose name begins with the rest;
// any other text goes to the article with exactly that number.
//
// The article selection dialog's "&Nieuw" shows this tab in "Invoeren
// artikel" on a new record (bereidNieuwVoor).

#include <QString>

#include "masterdata/TbsVast.h"

class QGroupBox;

namespace orv {

namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
}

class TTbsVastArtikelen : public TTbsVast {
    Q_OBJECT
public:
    explicit TTbsVastArtikelen(QWidget *parent = nullptr);

    QToolButton *SpdPrint = nullptr;
    QGroupBox *GroupBoxNummer = nullptr;
    QGroupBox *GroupBoxAansturingen = nullptr;
    QGroupBox *GroupBoxVerkoopprijzen = nullptr;
    QGroupBox *GroupBoxStaffelprijzen = nullptr;
    QGroupBox *GroupBoxLokatie = nullptr;
    ui::DBEdit *DBEditArtikelnummer = nullptr;
    ui::DBLookupComboBox *JvDBLookupComboOmzetgroep = nullptr;
    ui::DBComboBox *JvDBComboBoxBTWKode = nullptr;
    ui::DBComboBox *DBComboBoxVariabel = nullptr;
    ui::DBCheckBox *DBCheckBoxMaatberekening = nullptr;
    ui::DBLookupComboBox *JvDBLookupComboLeverancierVast = nullptr;

    void SpdPrintClick();

private:
    void zoek(const QString &tekst);
};

} // namespace orv
