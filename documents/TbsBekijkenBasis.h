#pragma once
// The screen that the viewers of invoices, orders and packing slips share.
// Upper panel: the debtor range ("Debite&ur:", F4 by number, F5 by name, a
// typed letter opens the choice by name with it), the document-number
// range, "Volgorde", ascending or descending, for invoices and orders a
// status, and "&Opbouwen overzicht". Lower panel: the list, hidden until one
// has been built.
//
// Building the list: range texts that are no whole numbers are refused with
// a message; the numbers are bound, never pasted into the SQL. A database
// error goes on to the application's error handler (shown and logged); the
// list then stays hidden. A double click on a row whose document number is
// not 0 opens that document; nothing here writes to the database.

#include <vector>

#include <QStringList>

#include "common/TabSheetForm.h"
#include "documents/Documentlijst.h"
#include "platform/db/FieldDef.h"
#include "platform/widgets/DBGrid.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QToolButton;
class TStandJet;

namespace orv {

class BereikEdit;
namespace db {
class DataSource;
class Query;
} // namespace db
namespace ui {
class NumEdit;
} // namespace ui

class TTbsBekijkenBasis : public TTabSheetForm {
    Q_OBJECT
public:
    TTbsBekijkenBasis(TStandJet &standJet, Documentlijst soort, QWidget *parent = nullptr);
    ~TTbsBekijkenBasis() override;

    Documentlijst soort() const { return m_soort; }

    QWidget *PanelBoven = nullptr;
    BereikEdit *RzButtonEditDebiteurVan = nullptr;
    BereikEdit *RzButtonEditDebiteurTm = nullptr;
    ui::NumEdit *NummerVan = nullptr;   // RzNumericEditFactuurVan, ...OrderVan, ...PakbonVan
    ui::NumEdit *NummerTm = nullptr;
    QGroupBox *RadioGroupVolgorde = nullptr;
    QButtonGroup *Volgorde = nullptr;   // ids: the items in order
    QComboBox *ComboBoxOplopend = nullptr;
    QComboBox *ComboBoxStatus = nullptr;   // ComboBoxFacturen, ComboBoxOrders; none for packing slips
    QToolButton *SpdStarten = nullptr;
    QWidget *PanelOnder = nullptr;
    ui::DBGrid *Grid = nullptr;         // DBGridFacturen, ...
    db::Query *Lijst = nullptr;         // QueryFacturen, ...
    db::DataSource *DataSourceLijst = nullptr;

    void SpdStartenClick();
    // When the current row's document number is not 0: OpenDocument.
    void DBGridDblClick();

    // The current row's debtor and document number; 0 without a list.
    int HuidigeDebiteur() const;
    qint64 HuidigDocument() const;

protected:
    // Opens the document of the current row (OpenFactuur, OpenOrder, OpenPakbon).
    virtual void OpenDocument() = 0;

private:
    void FormCreate();
    void LijstCalcFields();

    Documentlijst m_soort;
};

} // namespace orv
