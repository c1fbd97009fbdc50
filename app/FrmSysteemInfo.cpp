/*
 * Shows three read-only fields: the open administration's file name, the path of the running
 * program, and the operating system's name with its kernel version. All values are filled once in
 * the constructor and not refreshed while the dialog is open. The administration field stays empty
 * when no connected database is given.
 */
#include "app/FrmSysteemInfo.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "platform/db/Database.h"

namespace orv {

namespace {

// The read-only edit gets the button colour as its background, so it reads as not editable; 360
// pixels of minimum width leave room for long paths.
QLineEdit *alleenLezen(const QString &naam, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(naam);
    edit->setReadOnly(true);
    QPalette palet = edit->palette();
    palet.setColor(QPalette::Base, palet.color(QPalette::Button));
    edit->setPalette(palet);
    edit->setMinimumWidth(360);
    return edit;
}

} // namespace

TFrmSysteemInfo::TFrmSysteemInfo(const db::Database *administratie, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSysteemInfo"));
    setWindowTitle(QStringLiteral("Systeeminformatie"));
    GroupBoxAlgemeen = new QGroupBox(this);
    GroupBoxAlgemeen->setObjectName(QStringLiteral("GroupBoxAlgemeen"));
    EditBoekhouding = alleenLezen(QStringLiteral("EditBoekhouding"), GroupBoxAlgemeen);
    EditProgramma = alleenLezen(QStringLiteral("EditProgramma"), GroupBoxAlgemeen);
    EditBesturingssysteem = alleenLezen(QStringLiteral("EditBesturingssysteem"), GroupBoxAlgemeen);
    auto *form = new QFormLayout(GroupBoxAlgemeen);
    form->addRow(QStringLiteral("Boekhouding:"), EditBoekhouding);
    form->addRow(QStringLiteral("Programma:"), EditProgramma);
    form->addRow(QStringLiteral("Besturingssysteem"), EditBesturingssysteem);
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    // OK only accepts the dialog; there is nothing to save.
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBoxAlgemeen);
    layout->addWidget(ButtonOk, 0, Qt::AlignCenter);

    // A nullptr or unconnected database leaves the field empty.
    if (administratie && administratie->isConnected())
        EditBoekhouding->setText(administratie->fileName());
    EditProgramma->setText(QCoreApplication::applicationFilePath());
    // The product name and kernel version are joined with one space.
    EditBesturingssysteem->setText(QSysInfo::prettyProductName() + QLatin1Char(' ') + QSysInfo::kernelVersion());
}

void TFrmSysteemInfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus is set after the base show, so Enter or Space closes the dialog at once.
    ButtonOk->setFocus();
}

} // namespace orv
