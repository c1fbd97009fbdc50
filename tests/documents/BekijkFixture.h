#pragma once
// What the viewer tests share: the invoice administration (FactuurFixture.h)
// opened as the program opens it, scripted dialogs, rights as the test
// sets them, the errors that reach the error handler collected, and a dump
// of every table but the log book, to show that nothing was written.

#include <algorithm>
#include <memory>

#include <QSet>
#include <QStringList>

#include "app/Gegevensmodules.h"
#include "common/FrmSelectie.h"
#include "common/Logboek.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/FactuurFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv::test {

struct Bekijkomgeving {
    Factuuradministratie admin;
    std::unique_ptr<Gegevensmodules> modules = std::make_unique<Gegevensmodules>();
    ui::ScriptedDialogs dialogen;
    QSet<int> geweigerd;   // rights positions the user lacks
    QStringList fouten;

    Bekijkomgeving()
    {
        jet().DAODatabaseHelvora->open(admin.admin.pad);
        jet().Cursors().ActiveerTabellen(true);
        koppelLogboek(jet().TableALog);
        RegistreerRechtControle([this](int positie) { return !geweigerd.contains(positie); });
        ui::setErrorHandler([this](QObject *, std::exception_ptr e) {
            if (!ui::isSilentAbort(e))
                fouten << QStringLiteral("fout");
        });
    }
    ~Bekijkomgeving()
    {
        ui::setErrorHandler({});
        RegistreerRechtControle({});
        koppelLogboek(nullptr);
        modules.reset();
    }
    Bekijkomgeving(const Bekijkomgeving &) = delete;
    Bekijkomgeving &operator=(const Bekijkomgeving &) = delete;

    TStandJet &jet() { return modules->standJet(); }
    TStandFac &fac() { return modules->standFac(); }
    db::Database &database() { return *jet().DAODatabaseHelvora; }
    void sql(const QString &tekst) { database().execute(tekst); }

    // Every row of every table but the log book, as text, sorted per table.
    QStringList dump()
    {
        QStringList uit;
        QStringList tabellen = database().tableNames();
        tabellen.sort();
        for (const QString &tabel : tabellen) {
            if (tabel.compare(QLatin1String("Logboek"), Qt::CaseInsensitive) == 0)
                continue;
            db::Query q(&database(), {QStringLiteral("SELECT * FROM \"%1\"").arg(tabel)});
            q.open();
            QStringList rijen;
            for (q.first(); !q.eof(); q.next()) {
                QStringList waarden;
                for (int i = 0; i < q.fieldCount(); ++i)
                    waarden << q.field(i).asString();
                rijen << waarden.join(u'|');
            }
            rijen.sort();
            uit << tabel + QLatin1Char(':') + QString::number(rijen.size());
            uit << rijen;
        }
        return uit;
    }
};

} // namespace orv::test
