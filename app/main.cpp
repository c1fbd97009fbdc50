// The program block: splash, main window and data modules, the splash's
// wait, the login, then the message loop.

#include <memory>

#include <QDir>

#include "app/Gegevensmodules.h"
#include "app/Inloggen.h"
#include "app/OrvantaHoofdScherm.h"
#include "app/SplashScreen.h"
#include "common/Meldingen.h"
#include "data/StandGeb.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

int main(int argc, char *argv[])
{
    orv::ui::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Orvanta"));

    auto splash = std::make_unique<orv::TSplashScreen>();
    splash->show();
    splash->repaint();

    std::unique_ptr<orv::TOrvantaHoofdScherm> hoofdScherm;
    std::unique_ptr<orv::Gegevensmodules> modules;
    try {
        hoofdScherm = std::make_unique<orv::TOrvantaHoofdScherm>(QCoreApplication::arguments());
        modules = std::make_unique<orv::Gegevensmodules>();
        splash->wachtOpTimer();
    } catch (...) {
        splash.reset();
        orv::ui::handleError(nullptr, std::current_exception());
        return 1;
    }
    splash.reset();

    TStandGeb &standGeb = modules->standGeb();
    bool ingelogd = false;
    {
        orv::TInloggen inloggen(standGeb, QDir::currentPath());
        if (!inloggen.verbindingsFout().isEmpty()) {
            orv::ToonFout(inloggen.verbindingsFout());
        } else if (orv::ui::dialogs().exec(inloggen) == QDialog::Accepted) {
            hoofdScherm->ZetGebruiker(inloggen.ingelogdeGebruiker(), inloggen.ingelogdeRechten());
            ingelogd = true;
        }
    }
    if (!ingelogd) {
        standGeb.TableGeb->close();
        standGeb.DAODatabaseGebruiker->close();
        return 0;
    }

    hoofdScherm->show();
    const int uitkomst = QApplication::exec();
    hoofdScherm.reset();
    modules.reset();
    return uitkomst;
}
