#pragma once
// "Printen etiketten pakbonregels": one label per row of the packing slip
// line labels (TDataPrintenPakbonregels, filled by the packing slip viewer
// before the dialog is shown), printed through a label layout file with a
// preview on the printer chosen for the run. The layout chosen is
// remembered in Overiglayout2 of the invoicing control record; an empty
// choice, or a file that is no longer there, takes "Etiket pakbonregel.rtm"
// from the program folder and is remembered empty. A layout that cannot be
// read is told and logged, then "Er zijn geen gegevens aanwezig", as for an
// empty table; nothing is printed. "&Start printen" closes the dialog with
// OK after the print, "&Annuleren" with Cancel.

#include <memory>
#include <vector>

#include <QDialog>

#include "documents/Printscherm.h"
#include <QString>

class QGroupBox;
class QPushButton;

namespace orv {

class TDataPrintenPakbonregels;
namespace report {
class DataSourcePipeline;
class Report;
} // namespace report
namespace ui {
class ButtonEdit;
}

class TFrmPrtPakEtiket : public QDialog {
    Q_OBJECT
public:
    // `data` must outlive the dialog; `programmamap` ends in a separator.
    TFrmPrtPakEtiket(TDataPrintenPakbonregels &data, QString programmamap, QWidget *parent = nullptr);
    ~TFrmPrtPakEtiket() override;

    // The default layout's name in the program folder.
    static QString standaardLayout();
    // The pipelines a label layout reads, over the label rows.
    static Pipelinebronnen Pipelines(TDataPrintenPakbonregels &data);

    QGroupBox *GroupBoxGegevens = nullptr;
    ui::ButtonEdit *RzButtonEditLayout = nullptr;
    QPushButton *ButtonStart = nullptr;
    QPushButton *ButtonStop = nullptr;

    // The layout file PrintEtiketten uses; ButtonStartClick takes the edit's text.
    QString Layoutbestand;

    void RzButtonEditLayoutButtonClick();
    void ButtonStartClick();
    // False when there are no label rows or the layout could not be read.
    bool PrintEtiketten();

    report::Report &ppReportEtiket() { return *m_rapport; }

private:
    void FormCreate();

    TDataPrintenPakbonregels &m_data;
    QString m_programmamap;
    std::unique_ptr<report::Report> m_rapport;
    std::vector<std::unique_ptr<report::DataSourcePipeline>> m_pipelines;
};

} // namespace orv
