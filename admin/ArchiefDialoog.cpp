/*
 * Builds the shared frame of the archive dialogs. The constructor wires this dialog's zip engine
 * so that its progress text lands in the status pane and its password question opens
 * ArchiefWachtwoord, with this dialog as owner. Subclasses add rows with voegKeuzeToe and
 * voegWachtwoordToe, each placed below the rows before it. They must call voegKnoppenToe last,
 * because that call creates the status pane, puts the grid into the window's layout and fixes the
 * window size. The static helpers propose an archive name, add a missing extension and test
 * whether a path is taken.
 */
#include "admin/ArchiefDialoog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "admin/ArchiefWachtwoord.h"
#include "common/FormOpbouw.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"

namespace orv {

ArchiefDialoog::ArchiefDialoog(const QString &titel, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(titel);
    m_velden = new QGridLayout;
    // Only column 1, which holds the fields, takes extra width, so the labels in column 0 keep
    // their natural width.
    m_velden->setColumnStretch(1, 1);
    // ToonStatus writes to RzStatusPane1, which exists only after voegKnoppenToe has run, so the
    // engine must not report progress before the window is finished.
    m_zip.setProgressHandler([this](const QString &tekst) { ToonStatus(tekst); });
    m_zip.setPasswordPrompt([this](const QString &naam, zip::SecretText &wachtwoord) {
        return ArchiefWachtwoord::vraag(this, naam, wachtwoord);
    });
}

ui::ButtonEdit *ArchiefDialoog::voegKeuzeToe(const char *naam, const QString &label, QStyle::StandardPixmap pictogram)
{
    auto *edit = new ui::ButtonEdit(this);
    edit->setObjectName(QString::fromLatin1(naam));
    edit->button(0)->setIcon(style()->standardIcon(pictogram));
    // Using the current row count as the new row index puts each added row under the ones added
    // before it.
    const int rij = m_velden->rowCount();
    m_velden->addWidget(new QLabel(label, this), rij, 0);
    m_velden->addWidget(edit, rij, 1);
    return edit;
}

QLineEdit *ArchiefDialoog::voegWachtwoordToe(const char *naam, const QString &label)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(naam));
    edit->setMaxLength(80);
    edit->setEchoMode(QLineEdit::Password);
    const int rij = m_velden->rowCount();
    m_velden->addWidget(new QLabel(label, this), rij, 0);
    m_velden->addWidget(edit, rij, 1);
    return edit;
}

QPushButton *ArchiefDialoog::voegKnoppenToe(const char *naam, const QString &tekst)
{
    auto *start = new QPushButton(tekst, this);
    start->setObjectName(QString::fromLatin1(naam));
    // The start button begins disabled; the subclass's input check is what enables it.
    start->setEnabled(false);
    // With autoDefault off on both buttons, pressing Enter in a field neither starts the run nor
    // cancels the dialog.
    start->setAutoDefault(false);
    SpdButtonAnnuleren = new QPushButton(QStringLiteral("&Annuleren"), this);
    SpdButtonAnnuleren->setObjectName(QStringLiteral("SpdButtonAnnuleren"));
    SpdButtonAnnuleren->setAutoDefault(false);
    connect(SpdButtonAnnuleren, &QPushButton::clicked, this, &QDialog::reject);

    QStatusBar *balk = formopbouw::maakStatusBar(this);
    RzStatusPane1 = new QLabel(balk);
    RzStatusPane1->setObjectName(QStringLiteral("RzStatusPane1"));
    balk->addWidget(RzStatusPane1, 1);

    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(start);
    knoppen->addWidget(SpdButtonAnnuleren);
    auto *inhoud = new QVBoxLayout;
    inhoud->addLayout(m_velden);
    inhoud->addStretch();
    inhoud->addLayout(knoppen);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The inner widget keeps the usual margins around the rows and buttons, while the outer layout
    // has none, so the status bar runs to the window's edges.
    auto *marge = new QWidget(this);
    marge->setLayout(inhoud);
    layout->addWidget(marge, 1);
    layout->addWidget(balk);
    // The window is at least 542 by 188 and larger when its contents need it; it is fixed so the
    // user cannot resize it.
    setFixedSize(sizeHint().expandedTo(QSize(542, 188)));
    return start;
}

void ArchiefDialoog::kiesBestaandBestand(ui::ButtonEdit *edit, const QString &map, const QString &filter)
{
    const QString gekozen = ui::dialogs().openFileName(this, QStringLiteral("Openen"), map, filter);
    if (!gekozen.isEmpty())
        edit->setText(QFileInfo(gekozen).isFile() ? gekozen : QString());
}

void ArchiefDialoog::ToonStatus(const QString &tekst)
{
    RzStatusPane1->setText(tekst);
    // Shown before the work goes on; clicks and keys wait until it is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString ArchiefDialoog::voorgesteldArchief(const QString &directory)
{
    // For example, an empty directory gives Backup.zip in the home folder; "D:/adm" gives
    // "D:/adm/Backup.zip".
    return QDir(directory.isEmpty() ? QDir::homePath() : directory).filePath(QStringLiteral("Backup.zip"));
}

QString ArchiefDialoog::metExtensie(const QString &naam, const QString &extensie)
{
    // "archief" with "zip" becomes "archief.zip", "archief.bak" stays as it is, and an empty name
    // stays empty, so an empty choice never turns into ".zip".
    if (naam.isEmpty() || !QFileInfo(naam).suffix().isEmpty())
        return naam;
    return naam + u'.' + extensie;
}

bool ArchiefDialoog::bestaat(const QString &pad)
{
    const QFileInfo info(pad);
    // exists() follows a link and is false for a broken one; isSymLink makes a dangling link count
    // as taken too.
    return info.exists() || info.isSymLink();
}

} // namespace orv
