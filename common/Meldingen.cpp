/*
 * Each box takes the active window as its parent so it appears over it. ToonInformatieEnLog writes
 * the log first, so if that write raises, no box is shown.
 */
#include "common/Meldingen.h"

#include <QApplication>

#include "common/FrmDialoog.h"
#include "common/Logboek.h"
#include "platform/widgets/Dialogs.h"

namespace orv {

void ToonInformatie(const QString &tekst)
{
    ui::dialogs().message(ui::MessageKind::Information, QStringLiteral("Informatie"), tekst,
                          QApplication::activeWindow());
}

void ToonInformatieEnLog(const QString &tekst)
{
    SchrijfLogboek(tekst);
    ToonInformatie(tekst);
}

bool VraagBevestiging(const QString &tekst)
{
    // The dialog lives on the stack for this one question and is run through ui::dialogs().exec.
    TFrmDialoog dialoog(QApplication::activeWindow());
    dialoog.zetMelding(tekst);
    return ui::dialogs().exec(dialoog) == QDialog::Accepted;
}

void ToonFout(const QString &tekst)
{
    ui::dialogs().message(ui::MessageKind::Error, QStringLiteral("Fout"), tekst, QApplication::activeWindow());
}

} // namespace orv
