#pragma once
// The choice of the printer for the reports of this run: the installed
// printers (PrinterChoice::installedPrinters), with the printer reports
// print on now marked (bold, with a tick) and selected. OK makes the
// selected printer the choice; the dialog itself prints nothing. With no
// printer installed the list is empty, a line says so and OK stays off.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace orv::report {

class PrinterChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrinterChoiceDialog(QWidget *parent = nullptr);

    // The printer selected in the list; empty when none is.
    QString selectedPrinter() const;
    // The printer marked as the current one; empty when none is.
    QString currentPrinter() const { return m_current; }

    // Runs the dialog through the dialog service; on OK the selected
    // printer becomes the choice of PrinterChoice. True when it did.
    static bool choose(QWidget *parent, const QString &objectName = {});

    QLabel *explanation = nullptr;
    QListWidget *printers = nullptr;
    QLabel *noPrinters = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

private:
    QString m_current;
};

} // namespace orv::report
