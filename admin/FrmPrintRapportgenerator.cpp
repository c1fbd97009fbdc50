#include "admin/FrmPrintRapportgenerator.h"

#include "admin/FrmRapportVerkenner.h"
#include "admin/Gegevenswoordenboek.h"
#include "admin/GeneratorVerbinding.h"
#include "admin/Rapportopslag.h"
#include "common/Meldingen.h"
#include "platform/db/Database.h"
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
    m_opslag.reset();
    if (rapportbestand.trimmed().isEmpty()) {
        ToonInformatieEnLog(QStringLiteral("Rapportbestand niet gevonden (HelvoraRapport.mdb); s.v.p. eerst starten in Helvora"));
        return;
    }
    m_opslag = std::make_unique<Rapportopslag>(rapportbestand);
    m_administratie = GeneratorVerbinding::open(administratie);
    m_woordenboek = std::make_unique<Gegevenswoordenboek>(Gegevenswoordenboek::lees(*m_administratie));
    TFrmRapportVerkenner verkenner(*m_opslag, *m_administratie, *m_woordenboek, m_programmamap, parent);
    ui::dialogs().exec(verkenner);
}

} // namespace orv
