/*
 * Builds a list of installed printers, marks the one reports would print on now, and hands the
 * user's pick to PrinterChoice through the static choose. The constructor reads PrinterChoice once
 * to fill and mark the list. After that the enabled state of OK follows the list's selection
 * through a signal. choose runs the dialog through the dialog service and stores the selection
 * only when the dialog is accepted with a row selected.
 */
#include "platform/report/PrinterChoiceDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/report/PrinterChoice.h"
#include "platform/widgets/Dialogs.h"

namespace orv::report {

PrinterChoiceDialog::PrinterChoiceDialog(QWidget *parent)
    : QDialog(parent)
{
    // The object names let the dialog and its widgets be found by name with QObject::findChild.
    setObjectName(QStringLiteral("PrinterChoiceDialog"));
    setWindowTitle(QStringLiteral("Printer instellen"));
    explanation = new QLabel(QStringLiteral("Kies de printer waarop de rapporten worden afgedrukt:"), this);
    printers = new QListWidget(this);
    printers->setObjectName(QStringLiteral("printers"));
    printers->setSelectionMode(QAbstractItemView::SingleSelection);
    explanation->setBuddy(printers);
    noPrinters = new QLabel(QStringLiteral("Er is geen printer geïnstalleerd."), this);
    noPrinters->setObjectName(QStringLiteral("noPrinters"));
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("&Annuleren"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Only OK is the default button, so Enter accepts even while Cancel has focus.
    cancelButton->setAutoDefault(false);

    // The printer reports print on now: the chosen one, or the one that
    // takes its place when it is gone. Without a choice reports keep their
    // own printer, so none is marked.
    const QStringList installed = PrinterChoice::installedPrinters();
    if (PrinterChoice::hasChoice() && !installed.isEmpty())
        m_current = PrinterChoice::printerFor(QString());
    for (const QString &name : installed) {
        auto *item = new QListWidgetItem(name, printers);
        if (name == m_current) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
            // In single-selection mode this also selects the marked row, which the OK check below
            // then sees.
            printers->setCurrentItem(item);
        }
    }
    noPrinters->setVisible(installed.isEmpty());
    // Set by hand because the selection signal is connected only further down. With no row marked,
    // OK starts disabled until the user picks one.
    okButton->setEnabled(!selectedPrinter().isEmpty());

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(printers, 1);
    layout->addWidget(noPrinters);
    layout->addLayout(buttons);
    resize(360, 280);

    connect(printers, &QListWidget::itemSelectionChanged, this,
            [this] { okButton->setEnabled(!selectedPrinter().isEmpty()); });
    // A double click selects the row and accepts in one step.
    connect(printers, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString PrinterChoiceDialog::selectedPrinter() const
{
    const QList<QListWidgetItem *> selected = printers->selectedItems();
    // Single selection means at most one item. No rows or no selection gives an empty name.
    return selected.isEmpty() ? QString() : selected.front()->text();
}

bool PrinterChoiceDialog::choose(QWidget *parent, const QString &objectName)
{
    PrinterChoiceDialog dialog(parent);
    if (!objectName.isEmpty())
        dialog.setObjectName(objectName);
    // Cancel, or acceptance with nothing selected, leaves the existing choice untouched and
    // returns false.
    if (ui::dialogs().exec(dialog) != QDialog::Accepted || dialog.selectedPrinter().isEmpty())
        return false;
    PrinterChoice::choose(dialog.selectedPrinter());
    return true;
}

} // namespace orv::report
