#pragma once
// What the tests of the entry tabs share: the data modules over an
// administration opened as the program opens it, scripted dialogs, every
// right granted, the errors that reach the error handler collected, the tab
// in a host window that has the focus, and keys and clicks that go where
// the focus is, as the user's do.

#include <memory>

#include <QApplication>
#include <QVBoxLayout>
#include <QtTest>

#include "app/Gegevensmodules.h"
#include "common/FrmSelectie.h"
#include "common/Logboek.h"
#include "data/StandJet.h"
#include "documents/RegelGrid.h"
#include "documents/TbsInvoerBasis.h"
#include "platform/db/Database.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv::test {

class Invoertabtest {
protected:
    std::unique_ptr<Gegevensmodules> m_modules;
    std::unique_ptr<ui::ScriptedDialogs> m_dialogen;
    std::unique_ptr<QWidget> m_host;
    TTbsInvoerBasis *m_tab = nullptr;
    QStringList m_fouten;
    QList<bool> m_invoerOpen;   // what the tab told its host, in order

    // Opens the administration and shows a new tab of type Tab.
    template <class Tab>
    Tab *startTab(const QString &pad)
    {
        m_modules = std::make_unique<Gegevensmodules>();
        jet().DAODatabaseHelvora->open(pad);
        jet().Cursors().ActiveerTabellen(true);
        koppelLogboek(jet().TableALog);
        m_dialogen = std::make_unique<ui::ScriptedDialogs>();
        RegistreerRechtControle([](int) { return true; });
        m_fouten.clear();
        ui::setErrorHandler([this](QObject *, std::exception_ptr e) {
            if (!ui::isSilentAbort(e))
                m_fouten << QStringLiteral("fout");
        });
        m_host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_host.get());
        auto *tab = new Tab(m_host.get());
        m_tab = tab;
        layout->addWidget(tab);
        m_invoerOpen.clear();
        QObject::connect(tab, &TTabSheetForm::invoerOpenGewijzigd, tab, [this](bool open) { m_invoerOpen << open; });
        m_host->resize(1200, 800);
        m_host->show();
        m_host->activateWindow();
        if (!QTest::qWaitForWindowActive(m_host.get()))
            m_fouten << QStringLiteral("venster niet actief");
        return tab;
    }
    // Closes everything; the errors collected fail the test.
    void stopTab()
    {
        m_host.reset();
        m_tab = nullptr;
        ui::setErrorHandler({});
        RegistreerRechtControle({});
        m_dialogen.reset();
        koppelLogboek(nullptr);
        m_modules.reset();
    }

    TStandJet &jet() { return m_modules->standJet(); }
    QVariant scalar(const QString &sql) { return jet().DAODatabaseHelvora->scalar(sql); }

    RegelGrid &grid() { return *m_tab->Grid; }
    int kolom(const char *veld) { return grid().kolomVan(QString::fromLatin1(veld)); }
    QString huidigVeld() { return grid().huidigVeld(); }
    QString cel(int rij, const char *veld) { return grid().model()->index(rij, kolom(veld)).data().toString(); }

    QWidget *focus() { return QApplication::focusWidget(); }
    // Each key goes to the widget that has the focus then, and what it posts
    // is handled before the next key, as between a user's keys.
    void typ(const QString &tekst)
    {
        for (const QChar c : tekst) {
            QTest::keyClick(focus(), c.toLatin1());
            QCoreApplication::processEvents();
        }
    }
    void toets(Qt::Key toets, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(focus(), toets, mods);
        QCoreApplication::processEvents();
    }
    // Types a value, presses Enter and tells in which field the cursor is then.
    QString enter(const QString &waarde)
    {
        typ(waarde);
        toets(Qt::Key_Return);
        return huidigVeld();
    }
    void klikCel(int rij, int kol)
    {
        const QModelIndex cel = grid().model()->index(rij, kol);
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().visualRect(cel).center());
    }
};

} // namespace orv::test
