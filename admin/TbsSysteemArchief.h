#pragma once
// Tab "Archief" of "Systeembeheer": shows a report archive file (the pages
// of a report once printed to an archive) in the print preview, where they
// can be printed again.
//
// - The edit's button chooses the file ("Selecteer archiefbestand"); a name
//   without extension that does not exist is tried with ".RAF". A file that
//   does not exist is told and leaves the edit as it was.
// - "Start inlezen" (also Enter in the edit) reads the file and opens the
//   preview. A file that is missing, not an archive or damaged gives
//   "Archiefbestand beschadigd of niet aanwezig " with its name, shown and
//   logged (logged only while an administration is open).

#include "common/TabSheetForm.h"
#include "platform/report/ArchiveReader.h"

class QGroupBox;
class QPushButton;

namespace orv {

namespace ui {
class ButtonEdit;
} // namespace ui

class TTbsSysteemArchief : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsSysteemArchief(QWidget *parent = nullptr);

    QGroupBox *GroupBoxAlgemeen = nullptr;
    ui::ButtonEdit *JvComboEditArchiefbestand = nullptr;
    QPushButton *ButtonStart = nullptr;
    report::ArchiveReader &ppArchiveReader() { return m_lezer; }

    void JvComboEditArchiefbestandButtonClick();
    void ButtonStartClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    report::ArchiveReader m_lezer;
};

} // namespace orv
