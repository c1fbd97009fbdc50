#pragma once
// System information: the open administration file, the program file and
// the operating system.

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace orv {

namespace db {
class Database;
}

class TFrmSysteemInfo : public QDialog {
    Q_OBJECT
public:
    // administratie: the administration connection (may be nullptr).
    explicit TFrmSysteemInfo(const db::Database *administratie, QWidget *parent = nullptr);

    QGroupBox *GroupBoxAlgemeen = nullptr;
    QLineEdit *EditBoekhouding = nullptr;
    QLineEdit *EditProgramma = nullptr;
    QLineEdit *EditBesturingssysteem = nullptr;
    QPushButton *ButtonOk = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace orv
