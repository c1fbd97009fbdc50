#pragma once
// The small dialog in which the report explorer asks a name: for a new
// folder or report, or a new name for one.

#include <QDialog>

class QLineEdit;

namespace orv {

class TFrmRapportNaam : public QDialog {
    Q_OBJECT
public:
    TFrmRapportNaam(const QString &titel, const QString &naam, QWidget *parent = nullptr);

    QLineEdit *EditNaam = nullptr;
    QString naam() const;
};

} // namespace orv
