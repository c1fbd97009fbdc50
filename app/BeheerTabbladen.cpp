/*
 * Registers one factory per administration tab class name with the tab host. Each factory gets the
 * owner widget, fetches the shared data modules and, where needed, the main window, and returns
 * nullptr when one is missing rather than building a form over absent data. The main window is the
 * owner when the owner is one, and otherwise comes from the global accessor.
 */
#include "app/BeheerTabbladen.h"

#include <QPointer>

#include "admin/TbsRapportgenerator.h"
#include "admin/TbsDivJrAfsl.h"
#include "admin/TbsDivOpsFac.h"
#include "admin/TbsDivPrlBijw.h"
#include "admin/TbsSysteemArchief.h"
#include "admin/TbsSysteemGebr.h"
#include "admin/TbsSysteemLogboek.h"
#include "admin/TbsSysteemRapport.h"
#include "app/OrvantaHoofdScherm.h"
#include "app/Tabbladen.h"
#include "data/StandFac.h"
#include "data/StandGeb.h"
#include "data/StandJet.h"

namespace orv {

void registreerBeheerTabbladen()
{
    registreerTabbladFormulier(QStringLiteral("TTbsSysteemGebr"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandGeb *geb = StandGeb();
        // qobject_cast yields nullptr for an owner that is not the main window (or is nullptr),
        // which triggers the fallback below.
        const auto *scherm = qobject_cast<const TOrvantaHoofdScherm *>(eigenaar);
        if (!scherm)
            scherm = OrvantaHoofdScherm();
        if (!geb || !scherm)
            return nullptr;
        return new TTbsSysteemGebr(*geb, scherm->HuidigeGebruiker, eigenaar);
    });
    registreerTabbladFormulier(QStringLiteral("TTbsSysteemLogboek"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        return jet ? new TTbsSysteemLogboek(*jet, eigenaar) : nullptr;
    });
    registreerTabbladFormulier(QStringLiteral("TTbsSysteemArchief"), [](QWidget *eigenaar) -> TTabSheetForm * {
        // The archive tab takes no data module, so this factory always builds its form.
        return new TTbsSysteemArchief(eigenaar);
    });
    registreerTabbladFormulier(QStringLiteral("TTbsSysteemRapport"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        TStandFac *fac = StandFac();
        const auto *scherm = qobject_cast<const TOrvantaHoofdScherm *>(eigenaar);
        if (!scherm)
            scherm = OrvantaHoofdScherm();
        if (!jet || !fac || !scherm)
            return nullptr;
        return new TTbsSysteemRapport(*jet, *fac, scherm->Programmamap, eigenaar);
    });
    registreerTabbladFormulier(QStringLiteral("TTbsRapportgenerator"), [](QWidget *eigenaar) -> TTabSheetForm * {
        const auto *scherm = qobject_cast<const TOrvantaHoofdScherm *>(eigenaar);
        if (!scherm)
            scherm = OrvantaHoofdScherm();
        if (!scherm)
            return nullptr;
        // The QPointer turns null once the main window is destroyed, so a later call returns an
        // empty path instead of reaching a dead window.
        const QPointer<const TOrvantaHoofdScherm> bron(scherm);
        // Each call reads the report file afresh, so the generator sees a change made after its
        // tab was opened.
        const auto rapportbestand = [bron] {
            QString pad;
            if (bron)
                bron->LeesRapportbestand(pad);
            return pad;
        };
        return new TTbsRapportgenerator(rapportbestand, scherm->Administratiebestand, scherm->Programmamap, eigenaar);
    });
    // The long runs of "Diversen".
    registreerTabbladFormulier(QStringLiteral("TTbsDivJrAfsl"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        TStandFac *fac = StandFac();
        // The year closing needs both data modules; either missing yields no form.
        return jet && fac ? new TTbsDivJrAfsl(*jet, *fac, eigenaar) : nullptr;
    });
    registreerTabbladFormulier(QStringLiteral("TTbsDivPrlBijw"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        return jet ? new TTbsDivPrlBijw(*jet, eigenaar) : nullptr;
    });
    registreerTabbladFormulier(QStringLiteral("TTbsDivOpsFac"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        return jet ? new TTbsDivOpsFac(*jet, eigenaar) : nullptr;
    });
}

} // namespace orv
