#pragma once
// The set-up of the Systeembeheer tab tests: a demo administration and a
// users database (user Factuur with every right) in one folder, the
// administration tabs registered with the tab host, and a click on a tab.

#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "app/AppFixture.h"
#include "app/BeheerTabbladen.h"
#include "app/Inloggen.h"
#include "data/AdministratieMaker.h"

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

inline void klikTab(QTabWidget *pc, int index)
{
    QTabBar *balk = pc->tabBar();
    QTest::mouseClick(balk, Qt::LeftButton, {}, balk->tabRect(index).center());
}

} // namespace orv::test
