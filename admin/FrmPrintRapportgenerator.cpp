/*
 * Runs the report explorer for one administration. It opens the report store, then the generator's
 * connection and the data dictionary read over that connection. It holds all three as members and
 * passes them by reference to the explorer, which it runs modally.
 */
#include "admin/FrmPrintRapportgenerator.h"

#include <QDir>

#include "admin/FrmRapportVerkenner.h"
#include "admin/Gegevenswoordenboek.h"
#include "admin/GeneratorVerbinding.h"
#include "admin/Rapportopslag.h"
#include "common/Meldingen.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/widgets/Dialogs.h"

namespace orv {

TFrmPrintRapportgenerator::TFrmPrintRapportgenerator(QString programmamap)
    : m_programmamap(std::move(programmamap))
{
}

TFrmPrintRapportgenerator::~TFrmPrintRapportgenerator() = default;

void TFrmPrintRapportgenerator::StartRapportgenerator(const QString &rapportbestand, const QString &administratie,
                                                      QWidget *parent)
{
    // The store from an earlier run is dropped first, so a failure below leaves no store open.
    m_opslag.reset();
    const QString map = QDir::toNativeSeparators(QDir(m_programmamap).absolutePath());
    // trimmed() makes a path of only spaces count as empty.
    if (rapportbestand.trimmed().isEmpty()) {
        ToonInformatieEnLog(
            QStringLiteral("Rapportbestand niet gevonden (HelvoraRapport.mdb): de instelling Rapportbestand is leeg. "
                           "Orvanta maakt bij het starten het rapportbestand HelvoraRapport.mdb in de programmamap "
                           "%1 en vult daarmee de instelling; dat is niet gelukt. Zorg dat Orvanta in die map mag "
                           "schrijven en dat daar geen ander bestand HelvoraRapport.mdb staat, en start Orvanta "
                           "opnieuw.")
                .arg(map));
        return;
    }
    try {
        m_opslag = std::make_unique<Rapportopslag>(rapportbestand);
    } catch (const db::Error &fout) {
        ToonInformatieEnLog(
            QStringLiteral("Rapportbestand %1 kan niet geopend worden (%2). Zorg dat dit bestand bereikbaar is, of "
                           "maak de instelling Rapportbestand leeg: bij de volgende start maakt Orvanta dan een nieuw "
                           "rapportbestand HelvoraRapport.mdb in de programmamap %3.")
                .arg(QDir::toNativeSeparators(rapportbestand), fout.message(), map));
        return;
    }
    m_administratie = GeneratorVerbinding::open(administratie);
    // The dictionary is read over the connection opened on the line before, so the order of these
    // two steps matters.
    m_woordenboek = std::make_unique<Gegevenswoordenboek>(Gegevenswoordenboek::lees(*m_administratie));
    // The explorer holds references to the members, which stay alive because exec returns before
    // this method ends.
    TFrmRapportVerkenner verkenner(*m_opslag, *m_administratie, *m_woordenboek, m_programmamap, parent);
    ui::dialogs().exec(verkenner);
}

} // namespace orv
