#pragma once
// Qt's own texts (the buttons and labels of its dialogs, the edit menu of
// every text field) in the program's language, from the translations Qt
// installs beside itself (on Debian the package qt6-translations-l10n).

#include <QLocale>

namespace orv::ui {

// Loads Qt's translations for the locale into the running application.
// False when none are installed for it: Qt's texts then stay English.
bool installQtTranslations(const QLocale &locale);

} // namespace orv::ui
