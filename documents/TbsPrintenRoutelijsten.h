#pragma once
// Tab "Routelijsten" of "Printen": per delivery route, the total quantity
// per article that the selected packing slips deliver, grouped by turnover
// group. Only articles marked for the route list are listed; packing slips
// of any status count; the route and debtor are those of the slip's order.
// The report is built here (no layout file) and nothing is written back.

#include <memory>

#include <QDate>

#include "common/TabSheetForm.h"
#include "platform/report/Report.h"

class QGroupBox;
class QToolButton;
class TStandFac;
class TStandJet;

namespace orv {

class BereikEdit;
namespace db {
class DataSource;
class Query;
} // namespace db
namespace report {
class DataSourcePipeline;
}
namespace ui {
class DateEdit;
class NumEdit;
} // namespace ui

class TTbsPrintenRoutelijsten : public TTabSheetForm {
    Q_OBJECT
public:
    struct Parameters {
        int DebVan = 0;
        int DebTm = 999999;
        int PakVan = 0;
        int PakTm = 99999999;
        QDate PkDVan;
        QDate PkDTm;
        int RouVan = 0;
        int RouTm = 255;
    };

    TTbsPrintenRoutelijsten(TStandJet &standJet, TStandFac &standFac, QWidget *parent = nullptr);
    ~TTbsPrintenRoutelijsten() override;

    QGroupBox *GroupBoxParameters = nullptr;
    BereikEdit *RzButtonEditDebVan = nullptr;
    BereikEdit *RzButtonEditDebTm = nullptr;
    ui::NumEdit *RzNumericEditPakVan = nullptr;
    ui::NumEdit *RzNumericEditPakTm = nullptr;
    ui::DateEdit *JvDateEditPakbondatumVan = nullptr;
    ui::DateEdit *JvDateEditPakbondatumTm = nullptr;
    BereikEdit *RzButtonEditRouteVan = nullptr;
    BereikEdit *RzButtonEditRouteTm = nullptr;
    QToolButton *SpdButtonStart = nullptr;

    db::Query *QueryRoutelijst = nullptr;
    db::DataSource *DataSourceRoutelijst = nullptr;

    // What PrintRoutelijst selects by; the start button fills it.
    Parameters parameters;

    // The text of QueryRoutelijst.
    static QStringList RoutelijstSql();
    // Opens QueryRoutelijst for the parameters; true when it has a row.
    bool OpenRoutelijst();
    // Opens the query and shows the report: false when there is nothing to list.
    bool PrintRoutelijst();
    report::Report &ppReportRoutelijst() { return *m_rapport; }
    report::Report::Outcome LaatsteUitkomst() const { return m_uitkomst; }

    void SpdButtonStartClick();

private:
    TStandJet &m_standJet;
    std::unique_ptr<report::Report> m_rapport;
    std::unique_ptr<report::DataSourcePipeline> m_regels;
    std::unique_ptr<report::DataSourcePipeline> m_administratie;
    report::Report::Outcome m_uitkomst = report::Report::Outcome::Closed;
};

} // namespace orv
