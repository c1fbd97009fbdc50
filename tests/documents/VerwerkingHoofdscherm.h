#pragma once
// The main window for the tests of the "Verwerking" (and other) tabs: logged
// in as "Factuur" with every right on an administration, on one of the
// sub-tabs, reached by clicks; and typing into an edit.

#include <memory>

#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "admin/Foutenvanger.h"
#include "app/AppFixture.h"
#include "app/Gegevensmodules.h"
#include "app/Inloggen.h"
#include "app/OrvantaHoofdScherm.h"

namespace orv::test {

inline void klikTab(QTabWidget *pc, int index)
{
    QTabBar *balk = pc->tabBar();
    QTest::mouseClick(balk, Qt::LeftButton, {}, balk->tabRect(index).center());
}

// Replaces the text of an edit by typing; `verlaten`: then leaves it with Tab.
inline void typ(QLineEdit *edit, const QString &tekst, bool verlaten = false)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, tekst);
    if (verlaten)
        QTest::keyClick(edit, Qt::Key_Tab);
}

class VerwerkingHoofdscherm {
public:
    static constexpr int Verwerking = 1;

    // In initTestCase: the users file, and errors caught.
    bool begin()
    {
        if (!m_map.isValid())
            return false;
        maakGebruikersbestand(TInloggen::gebruikersBestand(m_map.path()),
                              {{QStringLiteral("Factuur"), QStringLiteral("geheim"), QString(50, u'1')}});
        vangFouten(fouten);
        return true;
    }

    // The main window on the administration `pad`, on sub-tab `sub` of main
    // tab `hoofd` ("Verwerking" unless told).
    TTabSheetForm *open(const QString &pad, int sub, int hoofd = Verwerking)
    {
        m_modules = std::make_unique<Gegevensmodules>();
        {
            TInloggen inloggen(m_modules->standGeb(), m_map.path());
        }
        scherm = std::make_unique<TOrvantaHoofdScherm>();
        scherm->ZetGebruiker(QStringLiteral("Factuur"), QString(50, u'1'));
        scherm->show();
        if (!QTest::qWaitForWindowExposed(scherm.get()) || !scherm->OpenAdministratie(pad))
            return nullptr;
        klikTab(scherm->PCHoofd, hoofd);
        klikTab(scherm->PCSub[hoofd], sub);
        return scherm->HuidigTabblad.data();
    }

    // In cleanup: the window goes; what the error handler caught remains in `fouten`.
    void sluit()
    {
        scherm.reset();
        m_modules.reset();
    }

    QStringList fouten;
    std::unique_ptr<TOrvantaHoofdScherm> scherm;

private:
    QTemporaryDir m_map;
    std::unique_ptr<Gegevensmodules> m_modules;
};

} // namespace orv::test
