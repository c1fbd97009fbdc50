#pragma once
// The main window of the Systeembeheer tests: the user Factuur, with every
// right, logged in on the users database of a folder, its dialogs scripted,
// and an administration open; and a click on a tab.

#include <memory>

#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "app/Gegevensmodules.h"
#include "app/Inloggen.h"
#include "app/OrvantaHoofdScherm.h"
#include "platform/widgets/Dialogs.h"

namespace orv::test {

struct BeheerScherm {
    explicit BeheerScherm(const QString &map)
    {
        {
            TInloggen inloggen(modules.standGeb(), map);   // connects the users database
        }
        scherm = std::make_unique<TOrvantaHoofdScherm>();
        scherm->ZetGebruiker(QStringLiteral("Factuur"), QString(50, u'1'));
        scherm->show();
    }

    // Waits for the window and opens the administration; false when either fails.
    bool open(const QString &administratie)
    {
        return QTest::qWaitForWindowExposed(scherm.get()) && scherm->OpenAdministratie(administratie);
    }

    Gegevensmodules modules;
    ui::ScriptedDialogs dialogen;
    std::unique_ptr<TOrvantaHoofdScherm> scherm;
};

inline void klikTab(QTabWidget *pc, int index)
{
    QTabBar *balk = pc->tabBar();
    QTest::mouseClick(balk, Qt::LeftButton, {}, balk->tabRect(index).center());
}

} // namespace orv::test
