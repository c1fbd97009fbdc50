#pragma once
// Main tab "Rapportgenerator": "&Start rapportgenerator" runs the report
// explorer over the report store named by the setting Rapportbestand, for
// reports on the open administration (TFrmPrintRapportgenerator).

#include <functional>

#include "common/TabSheetForm.h"

class QPushButton;

namespace orv {

class TTbsRapportgenerator : public TTabSheetForm {
    Q_OBJECT
public:
    // rapportbestand gives the path of the report store when asked.
    TTbsRapportgenerator(std::function<QString()> rapportbestand, QString administratie, QString programmamap,
                         QWidget *parent = nullptr);

    QPushButton *ButtonStart = nullptr;

    void ButtonStartClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormResize();

    std::function<QString()> m_rapportbestand;
    QString m_administratie;
    QString m_programmamap;
};

} // namespace orv
