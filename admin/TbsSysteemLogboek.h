#pragma once
// Tab "Logboek" of "Systeembeheer": the log book of the open administration
// in a grid (opened on its newest row), its print, and emptying it.
//
// - "Printen logboek" hides the grid and shows the report in the preview.
//   The print holds every row written until then; the preview may also keep
//   it in a report archive. Only when the preview says that it was printed,
//   saved as PDF or kept in an archive is the user asked whether to
//   delete the log book; "Ja" deletes the printed rows and writes "Logboek
//   geprint en verwijderd !!" in one transaction, so the log book is never
//   left empty or half deleted. The rows printed are known by their number
//   together with their user, date and time and text as stored (QueryLog
//   reads them with each row): the engine gives a number again once the
//   newest rows are gone, so a row another workstation writes after the
//   print (after deleting the newest rows itself, or stamped with the very
//   second of the newest printed row) was not printed and stays. The grid
//   shows again whatever happens.
// - A report that cannot be made is told in a message; nothing is deleted.

#include <memory>
#include <vector>

#include <QString>

#include "common/TabSheetForm.h"

class QToolButton;
class TStandJet;

namespace orv {

namespace db {
class DataSource;
class Query;
} // namespace db
namespace report {
class DataSourcePipeline;
class Report;
struct ReportLayout;
} // namespace report
namespace ui {
class DBGrid;
} // namespace ui

class TTbsSysteemLogboek : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsSysteemLogboek(TStandJet &standJet, QWidget *parent = nullptr);
    ~TTbsSysteemLogboek() override;

    // The layout of the log book report.
    static report::ReportLayout logboekLayout();

    db::Query *QueryLog = nullptr;
    db::DataSource *DataSourceQLog = nullptr;
    QWidget *PanelBoven = nullptr;
    QToolButton *SpdPrtLogboek = nullptr;
    ui::DBGrid *DBGridLogboek = nullptr;
    report::Report &ppReportLogboek() { return *m_rapport; }

    void SpdPrtLogboekClick();

private:
    void FormCreate();
    void FormClose();
    // A printed row: its number and its values as stored (empty: "").
    struct GeprinteRij {
        qint64 nummer = 0;
        QString gebruiker;
        QString datumTijd;
        QString tekst;
    };
    // The rows QueryLog holds; leaves it on its last row.
    std::vector<GeprinteRij> GeprinteRijen();
    // Deletes exactly these rows (none: no row was printed).
    void VerwijderLogboek(const std::vector<GeprinteRij> &geprint);

    TStandJet &m_standJet;
    std::unique_ptr<report::DataSourcePipeline> m_pipelineLogboek;
    std::unique_ptr<report::DataSourcePipeline> m_pipelineControlebestand;
    std::unique_ptr<report::Report> m_rapport;
};

} // namespace orv
