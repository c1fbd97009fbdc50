#include "app/VasteGegevensTabbladen.h"

#include "app/Tabbladen.h"
#include "masterdata/TbsVastDebiteuren.h"
#include "masterdata/TbsVastGroepen.h"
#include "masterdata/TbsVastOmzetgroepen.h"
#include "masterdata/TbsVastPrijslijsten.h"
#include "masterdata/TbsVastRoutes.h"
#include "masterdata/TbsVastValutakodes.h"

namespace orv {

namespace {

template <class T>
void registreer(const char *klasse)
{
    registreerTabbladFormulier(QString::fromLatin1(klasse), [](QWidget *eigenaar) { return new T(eigenaar); });
}

} // namespace

void RegistreerVasteGegevensTabbladen()
{
    registreer<TTbsVastDebiteuren>("TTbsVastDebiteuren");
    registreer<TTbsVastOmzetgroepen>("TTbsVastOmzetgroepen");
    registreer<TTbsVastPrijslijsten>("TTbsVastPrijslijsten");
    registreer<TTbsVastGroepen>("TTbsVastGroepen");
    registreer<TTbsVastValutakodes>("TTbsVastValutakodes");
    registreer<TTbsVastRoutes>("TTbsVastRoutes");
}

} // namespace orv
