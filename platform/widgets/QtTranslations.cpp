/*
 * Loads Qt's own translations for a locale by trying each catalogue in each folder in turn, and
 * installs the first translator that loads.
 */
#include "platform/widgets/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace orv::ui {

bool installQtTranslations(const QLocale &locale)
{
    // The translator is parented to the application, so once installed it lives as long as the
    // application; it is deleted below only when nothing was installed.
    auto *translator = new QTranslator(QCoreApplication::instance());
    // The path Qt reports for its translations is tried before the fixed system folder.
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QStringLiteral("/usr/share/qt6/translations")};
    // "qt" gathers the catalogues of every Qt module; "qtbase" alone holds
    // the widgets' texts.
    for (const QString &catalogue : {QStringLiteral("qt"), QStringLiteral("qtbase")}) {
        for (const QString &folder : folders) {
            if (translator->load(locale, catalogue, QStringLiteral("_"), folder)
                && QCoreApplication::installTranslator(translator))
                return true;
        }
    }
    delete translator;
    return false;
}

} // namespace orv::ui
