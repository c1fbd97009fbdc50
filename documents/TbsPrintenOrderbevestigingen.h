#pragma once
// Tab "Orderbevestigingen" of "Printen": prints the order confirmations of a
// debtor range and an order range through a layout file, with a preview.
//
// - Only new orders (status 0) when asked; three sort orders.
// - The layout used is remembered in Opdrachtbonlayout of the invoicing
//   control record; an empty or missing name prints with
//   "Orderbevestiging.rtm" of the program folder and is remembered empty. A
//   layout that cannot be read is told and logged and nothing is printed.
// - "Printcode bijwerken" moves the printed orders from status 0 to 1, only
//   when the preview reports that they were printed or saved as PDF (or the
//   printer took them), in one transaction.
// Order entry prints its order through PrintOrderbevestigingen
// (Orderbevestigingen.h), which never changes a status.

#include <memory>
#include <vector>

#include "common/TabSheetForm.h"
#include "documents/Printscherm.h"
#include "documents/Orderbevestigingen.h"
#include "platform/report/Report.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QSpinBox;
class QToolButton;
class TStandFac;
class TStandJet;

namespace orv {

class BereikEdit;
class TDataPrintenFacturen;
class TDataPrintenOrderbevestigingen;
namespace report {
class DataSourcePipeline;
}
namespace ui {
class ButtonEdit;
class NumEdit;
} // namespace ui

class TTbsPrintenOrderbevestigingen : public TTabSheetForm, public OrderbevestigingParameters {
    Q_OBJECT
public:
    TTbsPrintenOrderbevestigingen(TStandJet &standJet, TStandFac &standFac, TDataPrintenFacturen &facturen,
                                  QString programmamap, QWidget *parent = nullptr);
    ~TTbsPrintenOrderbevestigingen() override;

    QGroupBox *GroupBoxParameters = nullptr;
    BereikEdit *RzButtonEditDebVan = nullptr;
    BereikEdit *RzButtonEditDebTm = nullptr;
    ui::NumEdit *RzNumericEditOrdVan = nullptr;
    ui::NumEdit *RzNumericEditOrdTm = nullptr;
    QCheckBox *CheckBoxAlleenNieuw = nullptr;
    QCheckBox *CheckBoxPrintcodeBijwerken = nullptr;
    QSpinBox *RzSpinEditAantalOrderbevestigingen = nullptr;
    ui::ButtonEdit *RzButtonEditOrderbevestiginglayout = nullptr;
    QGroupBox *RadioGroupVolgorde = nullptr;
    QButtonGroup *KnoppenVolgorde = nullptr;
    QToolButton *SpdButtonStart = nullptr;

    // The items of "Volgorde", in order.
    static const QStringList &Volgorden();
    // The SQL of the selection for the parameters.
    static QStringList SelectieSql(const OrderbevestigingParameters &parameters);
    // The pipelines a confirmation layout reads, over the data of a confirmation print.
    static Pipelinebronnen Pipelines(TDataPrintenOrderbevestigingen &data);

    // Selects, loads the layout and prints by the public parameters: true
    // when at least one order was selected and a layout was loaded. The
    // selection stays open in QueryOrders of the data.
    bool PrintOrderbevestigingen();
    report::Report::Outcome LaatsteUitkomst() const { return m_uitkomst; }
    bool LayoutMislukt() const { return m_layoutMislukt; }
    report::Report &ppReportOrderbevestiging() { return *m_rapport; }
    TDataPrintenOrderbevestigingen &data() const { return *m_data; }

    void SpdButtonStartClick();
    void RzButtonEditOrderbevestiginglayoutButtonClick();
    void ppDetailBand1BeforeGenerate();

private:
    void FormCreate();
    void WerkPrintcodeBij();

    TStandJet &m_standJet;
    TStandFac &m_standFac;
    std::unique_ptr<TDataPrintenOrderbevestigingen> m_data;
    QString m_programmamap;
    std::unique_ptr<report::Report> m_rapport;
    std::vector<std::unique_ptr<report::DataSourcePipeline>> m_pipelines;
    report::Report::Outcome m_uitkomst = report::Report::Outcome::Closed;
    bool m_layoutMislukt = false;
};

} // namespace orv
