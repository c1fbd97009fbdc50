#include "app/VasteGegevensTabbladen.h"

#include "app/Tabbladen.h"
#include "masterdata/TbsVastRoutes.h"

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
    registreer<TTbsVastRoutes>("TTbsVastRoutes");
}

} // namespace orv
