#pragma once
// Messages and questions for the user. They go through orv::ui::dialogs(),
// so tests answer them without a window.

#include <QString>

namespace orv {

// Information box with one OK button; returns when it is closed.
void ToonInformatie(const QString &tekst);
// Writes the text to the log book, then shows it as ToonInformatie does.
void ToonInformatieEnLog(const QString &tekst);
// Asks a Yes/No question in TFrmDialoog; true when "Ja" was chosen.
bool VraagBevestiging(const QString &tekst);
// Error box with one OK button (used by the application error handler).
void ToonFout(const QString &tekst);

} // namespace orv
