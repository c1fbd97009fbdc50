#include "app/DocumentTabbladen.h"

#include "app/Tabbladen.h"
#include "documents/TbsMutatiesFacturen.h"
#include "documents/TbsMutatiesOrders.h"

namespace orv {

void RegistreerDocumentTabbladen()
{
    registreerTabbladFormulier(QStringLiteral("TTbsMutatiesFacturen"),
                               [](QWidget *eigenaar) { return new TTbsMutatiesFacturen(eigenaar); });
    registreerTabbladFormulier(QStringLiteral("TTbsMutatiesOrders"),
                               [](QWidget *eigenaar) { return new TTbsMutatiesOrders(eigenaar); });
}

} // namespace orv
