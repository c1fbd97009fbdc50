#pragma once
// Base of the dialogs that run a job: parameters on top, a status line with
// a progress bar in the middle, OK / Annuleren / Help below. The descendant
// puts its parameters in GroupBoxParameters and binds ButtonOK. The dialog
// deletes itself when it is closed, so create it with new.

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace orv {

class TFrmUitvoeren : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUitvoeren(QWidget *parent = nullptr);

    QFrame *PanelBoven = nullptr;
    QGroupBox *GroupBoxParameters = nullptr;
    QFrame *PanelMidden = nullptr;
    QGroupBox *GroupBoxStatus = nullptr;
    QLabel *LabelStatus = nullptr;
    QProgressBar *ProgressBarStatus = nullptr;
    QFrame *PanelOnder = nullptr;
    QPushButton *ButtonOK = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;
    QPushButton *ButtonHelp = nullptr;
    QStatusBar *StatusBar = nullptr;
    QLabel *RzStatusPane1 = nullptr;
};

} // namespace orv
