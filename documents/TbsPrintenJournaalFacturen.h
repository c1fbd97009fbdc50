#pragma once
// Tab "Journaal facturen" of "Printen": a list of the invoices of a debtor
// range, an invoice range and an invoice date range (both dates included),
// with debtor, number, date, amount, currency and status, and under it the
// total of every currency. By default it leaves out the integrated invoices,
// so it serves as a check before integration. The report is built here (no
// layout file) and nothing is written back. The selection, the status texts
// and the totals are in documents/Factuurjournaal.h.

#include <memory>

#include "common/TabSheetForm.h"
#include "documents/Factuurjournaal.h"
#include "platform/report/Report.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QToolButton;
class TStandFac;
class TStandJet;

namespace orv {

class BereikEdit;
namespace db {
class DataSource;
class Dataset;
class MemDataset;
class Query;
} // namespace db
namespace report {
class DataSourcePipeline;
}
namespace ui {
class DateEdit;
class NumEdit;
} // namespace ui

class TTbsPrintenJournaalFacturen : public TTabSheetForm {
    Q_OBJECT
public:
    TTbsPrintenJournaalFacturen(TStandJet &standJet, TStandFac &standFac, QWidget *parent = nullptr);
    ~TTbsPrintenJournaalFacturen() override;

    QGroupBox *GroupBoxParameters = nullptr;
    BereikEdit *RzButtonEditDebVan = nullptr;
    BereikEdit *RzButtonEditDebTm = nullptr;
    ui::NumEdit *RzNumericEditFacVan = nullptr;
    ui::NumEdit *RzNumericEditFacTm = nullptr;
    ui::DateEdit *JvDateEditFactuurdatumVan = nullptr;
    ui::DateEdit *JvDateEditFactuurdatumTm = nullptr;
    QCheckBox *CheckBoxAlleenNieuw = nullptr;
    QGroupBox *RadioGroupVolgorde = nullptr;
    QButtonGroup *KnoppenVolgorde = nullptr;
    QToolButton *SpdButtonStart = nullptr;

    db::Query *QueryFacturen = nullptr;
    db::DataSource *DataSourceFacturen = nullptr;

    // What PrintJournaalFacturen selects by; the start button fills it.
    JournaalSelectie parameters;

    // Opens the query and shows the report: false when there is nothing to list.
    bool PrintJournaalFacturen();
    report::Report &ppReportJournaalFacturen() { return *m_rapport; }
    report::Report::Outcome LaatsteUitkomst() const { return m_uitkomst; }
    // The totals per currency of the last print.
    const std::vector<Valutatotaal> &Totalen() const { return m_totalen; }

    void SpdButtonStartClick();
    void QueryFacturenCalcFields(db::Dataset &d);

private:
    JournaalInvoer invoer() const;

    std::unique_ptr<db::MemDataset> m_totalenData;
    std::unique_ptr<db::DataSource> m_totalenBron;
    std::unique_ptr<report::Report> m_rapport;
    std::vector<std::unique_ptr<report::DataSourcePipeline>> m_pipelines;
    std::vector<Valutatotaal> m_totalen;
    report::Report::Outcome m_uitkomst = report::Report::Outcome::Closed;
};

} // namespace orv
