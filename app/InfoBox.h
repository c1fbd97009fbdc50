#pragma once
// The about box of the Help menu.

#include <QDialog>

class QLabel;
class QPushButton;

namespace orv {

class TInfoBox : public QDialog {
    Q_OBJECT
public:
    explicit TInfoBox(QWidget *parent = nullptr);

    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Copyright = nullptr;
    QLabel *Comments = nullptr;
    QPushButton *OKButton = nullptr;
};

} // namespace orv
