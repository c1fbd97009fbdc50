#pragma once
// The set-up of the Systeembeheer tab tests: a demo administration and a
// users database (user Factuur with every right) in one folder, the
// administration tabs registered with the tab host; the main window with
// Factuur logged in, its dialogs scripted and an administration open; and a
// click on a tab.

#include <memory>

#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "app/AppFixture.h"
#include "app/BeheerTabbladen.h"
#include "app/Gegevensmodules.h"
#include "app/Inloggen.h"
#include "app/OrvantaHoofdScherm.h"
#include "data/AdministratieMaker.h"
#include "platform/widgets/Dialogs.h"

namespace orv::test {

// Makes the demo administration and the users database in `map`; returns
// the demo's path.
inline QString maakBeheerOmgeving(const QString &map)
{
    const QString demo = map + QStringLiteral("/demo-bron.mdb");
    AdministratieMaker::maakDemo(demo);
    maakGebruikersbestand(TInloggen::gebruikersBestand(map),
                          {{QStringLiteral("Factuur"), QStringLiteral("geheim"), QString(50, u'1')}});
    registreerBeheerTabbladen();
    return demo;
}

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
