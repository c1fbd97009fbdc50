/*
 * Registers makers for the fixed-data and statistics print tab forms with the tab host, and for
 * two forms also a new-record tab for selection dialogs. Most makers are a plain new T(eigenaar);
 * the debtor maker also copies the main window's Programmamap into the new form. Until
 * RegistreerVasteGegevensTabbladen has run, lookups of these class names find no maker.
 */
#include "app/VasteGegevensTabbladen.h"

#include <QPointer>

#include "app/OrvantaHoofdScherm.h"
#include "app/Tabbladen.h"
#include "common/FrmSelectie.h"
#include "masterdata/TbsPrintenArtikelen.h"
#include "masterdata/TbsPrintenDebiteuren.h"
#include "masterdata/TbsVastAfwPrijslijstartikelen.h"
#include "masterdata/TbsVastArtikelen.h"
#include "masterdata/TbsVastDebiteuren.h"
#include "masterdata/TbsVastGroepen.h"
#include "masterdata/TbsVastGrootboek.h"
#include "masterdata/TbsVastOmzetgroepen.h"
#include "masterdata/TbsVastPrijslijsten.h"
#include "masterdata/TbsVastRoutes.h"
#include "masterdata/TbsVastStambestand.h"
#include "masterdata/TbsVastValutakodes.h"
#include "platform/db/Dataset.h"

namespace orv {

namespace {

template <class T>
void registreer(const char *klasse)
{
    // The captureless lambda becomes the TabbladMaker; its T* return converts to TTabSheetForm*,
    // which requires T to derive from it.
    registreerTabbladFormulier(QString::fromLatin1(klasse), [](QWidget *eigenaar) { return new T(eigenaar); });
}

// The tab that "&Nieuw" of a selection dialog shows on a new record. It names
// its table as the main window's current table while it lives; when it goes,
// the table the main window named before is current again.
template <class T>
void registreerNieuw(Selectie soort)
{
    // The first lambda makes the tab; the second calls bereidNieuwVoor on a given tab only when it
    // is of type T.
    RegistreerNieuwTabblad(
        soort,
        [](QWidget *ouder) {
            TOrvantaHoofdScherm *scherm = OrvantaHoofdScherm();
            // Held as a QPointer so that, if the previous dataset is destroyed while the tab
            // lives, restoring gives null rather than a dangling pointer.
            const QPointer<db::Dataset> vorige = scherm ? scherm->HuidigeTabel : nullptr;
            auto *tab = new T(ouder);
            if (scherm)
                QObject::connect(tab, &QObject::destroyed, scherm, [scherm, vorige] { scherm->HuidigeTabel = vorige; });
            return tab;
        },
        [](TTabSheetForm &tab) {
            // qobject_cast gives null for a form of any other type, which is then left unprepared.
            if (auto *vast = qobject_cast<T *>(&tab))
                vast->bereidNieuwVoor();
        });
}

} // namespace

void RegistreerVasteGegevensTabbladen()
{
    registreerTabbladFormulier(QStringLiteral("TTbsVastDebiteuren"), [](QWidget *eigenaar) {
        auto *tab = new TTbsVastDebiteuren(eigenaar);
        // Without a main window, Programmamap keeps its default value.
        if (const TOrvantaHoofdScherm *scherm = OrvantaHoofdScherm())
            tab->Programmamap = scherm->Programmamap;
        return tab;
    });
    registreer<TTbsVastArtikelen>("TTbsVastArtikelen");
    registreer<TTbsVastOmzetgroepen>("TTbsVastOmzetgroepen");
    registreer<TTbsVastPrijslijsten>("TTbsVastPrijslijsten");
    registreer<TTbsVastAfwPrijslijstartikelen>("TTbsVastAfwPrijslijstartikelen");
    registreer<TTbsVastGroepen>("TTbsVastGroepen");
    registreer<TTbsVastValutakodes>("TTbsVastValutakodes");
    registreer<TTbsVastRoutes>("TTbsVastRoutes");
    registreer<TTbsVastStambestand>("TTbsVastStambestand");
    registreer<TTbsVastGrootboek>("TTbsVastGrootboek");
    registreer<TTbsPrintenDebiteuren>("TTbsPrintenDebiteuren");
    registreer<TTbsPrintenArtikelen>("TTbsPrintenArtikelen");
    registreerNieuw<TTbsVastArtikelen>(Selectie::ArtNummer);
    registreerNieuw<TTbsVastGrootboek>(Selectie::GrbNummer);
}

} // namespace orv
