// The program block: splash, main window and data modules, the splash's
// wait, the login, then the message loop.

#include <memory>

#include <QDir>

#include "app/BeheerTabbladen.h"
#include "app/Gegevensmodules.h"
#include "app/Opstart.h"
#include "app/OrvantaHoofdScherm.h"
#include "app/SplashScreen.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/QtTranslations.h"

int main(int argc, char *argv[])
{
    orv::ui::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Orvanta"));
    // Qt's own dialogs and the edit menu of every text field in Dutch.
    if (!orv::ui::installQtTranslations(QLocale(QLocale::Dutch, QLocale::Netherlands)))
        qWarning("De Nederlandse vertalingen van Qt zijn niet gevonden; Qt's eigen dialogen blijven Engels.");

    auto splash = std::make_unique<orv::TSplashScreen>();
    splash->show();
    splash->repaint();

    std::unique_ptr<orv::TOrvantaHoofdScherm> hoofdScherm;
    std::unique_ptr<orv::Gegevensmodules> modules;
    try {
        hoofdScherm = std::make_unique<orv::TOrvantaHoofdScherm>(QCoreApplication::arguments());
        modules = std::make_unique<orv::Gegevensmodules>();
        orv::registreerBeheerTabbladen();
        splash->wachtOpTimer();
    } catch (...) {
        splash.reset();
        orv::ui::handleError(nullptr, std::current_exception());
        return 1;
    }
    splash.reset();

    orv::RichtRapportbestandIn(QDir::currentPath());
    if (!orv::LogGebruikerIn(modules->standGeb(), QDir::currentPath(), *hoofdScherm))
        return 0;

    hoofdScherm->show();
    const int uitkomst = QApplication::exec();
    hoofdScherm.reset();
    modules.reset();
    return uitkomst;
}
