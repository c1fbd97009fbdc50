/*
 * Lets the user pick a report archive file and hands its name to the ArchiveReader the tab owns,
 * which prints it through a preview. The edit's button goes through the file dialog and puts only
 * an existing file into the edit. Start and Enter read whatever the edit holds, whether chosen or
 * typed. Placement is done by hand in resizeEvent.
 */
#include "admin/TbsSysteemArchief.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

#include "common/Meldingen.h"
#include "platform/report/PrinterChoice.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"
#include "routines/GetalRoutines.h"

namespace orv {

namespace {

// Added to a chosen name that has no extension and does not exist.
const QString Extensie = QStringLiteral("RAF");

// Where the edit sits in its group box, and the start button below it.
constexpr int Marge = 8;
constexpr int EditBoven = 28;
constexpr int KnopBreedte = 114;
constexpr int KnopHoogte = 25;

} // namespace

TTbsSysteemArchief::TTbsSysteemArchief(QWidget *parent)
    : TTabSheetForm(parent)
{
    setObjectName(QStringLiteral("TbsSysteemArchief"));
    GroupBoxAlgemeen = new QGroupBox(QStringLiteral("Directory en naam archiefbestand"), this);
    GroupBoxAlgemeen->setObjectName(QStringLiteral("GroupBoxAlgemeen"));
    JvComboEditArchiefbestand = new ui::ButtonEdit(GroupBoxAlgemeen);
    JvComboEditArchiefbestand->setObjectName(QStringLiteral("JvComboEditArchiefbestand"));
    // The edit's first button opens the file dialog.
    JvComboEditArchiefbestand->button(0)->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    JvComboEditArchiefbestand->button(0)->setToolTip(QStringLiteral("Selecteer archiefbestand"));
    ButtonStart = new QPushButton(QStringLiteral("&Start inlezen"), this);
    ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
    ButtonStart->setDefault(true);
    ButtonStart->raise();

    connect(JvComboEditArchiefbestand, &ui::ButtonEdit::buttonClicked, this,
            ui::guarded(this, [this] { JvComboEditArchiefbestandButtonClick(); }));
    // Enter in the edit starts the run just like the button.
    connect(JvComboEditArchiefbestand, &QLineEdit::returnPressed, this, ui::guarded(this, [this] { ButtonStartClick(); }));
    connect(ButtonStart, &QPushButton::clicked, this, ui::guarded(this, [this] { ButtonStartClick(); }));
}

void TTbsSysteemArchief::JvComboEditArchiefbestandButtonClick()
{
    QString naam = ui::dialogs().openFileName(this, QStringLiteral("Selecteer archiefbestand"),
                                              JvComboEditArchiefbestand->text(),
                                              QStringLiteral("Archiefbestanden (*.RAF);;Alle bestanden (*)"));
    if (naam.isEmpty())
        return;
    // A name with its own extension is not changed. For example "archief/juni", if it does not
    // exist, becomes "archief/juni.RAF", while "juni.TXT" stays as it is.
    if (!QFileInfo::exists(naam) && QFileInfo(naam).suffix().isEmpty())
        naam += u'.' + Extensie;
    // isFile also refuses a folder, so only an existing file reaches the edit.
    if (QFileInfo(naam).isFile())
        JvComboEditArchiefbestand->setText(naam);
    else
        ToonInformatie(QStringLiteral("Bestand ") + naam + QStringLiteral(" bestaat niet"));
}

void TTbsSysteemArchief::ButtonStartClick()
{
    const QString naam = JvComboEditArchiefbestand->text();
    m_lezer.setArchiveFile(naam);
    // Printed again on the printer chosen for this run's reports.
    m_lezer.setPrinterName(report::PrinterChoice::printerFor(m_lezer.printerName()));
    // Only a failed read is reported; any other outcome ends without a message.
    if (m_lezer.print(this) == report::Report::Outcome::Failed)
        ToonInformatieEnLog(QStringLiteral("Archiefbestand beschadigd of niet aanwezig ") + naam);
}

void TTbsSysteemArchief::resizeEvent(QResizeEvent *event)
{
    TTabSheetForm::resizeEvent(event);
    const int breedte = width();
    const int hoogte = height();
    // max(0, …) keeps the sizes from going negative when the tab is smaller than its margins.
    GroupBoxAlgemeen->setGeometry(Marge, Marge, std::max(0, breedte - 15), std::max(0, hoogte - 21));
    const int editHoogte = JvComboEditArchiefbestand->sizeHint().height();
    JvComboEditArchiefbestand->setGeometry(Marge, EditBoven, std::max(0, GroupBoxAlgemeen->width() - 2 * Marge),
                                           editHoogte);
    // The button's left edge is half the width less half of KnopBreedte (57 of 114). With a width
    // of 400 that is 200 - 57 = 143, so the button spans 143 to 257.
    ButtonStart->setGeometry(GeheelDeel(breedte / 2.0) - 57, Marge + EditBoven + editHoogte + 16, KnopBreedte,
                             KnopHoogte);
}

} // namespace orv
