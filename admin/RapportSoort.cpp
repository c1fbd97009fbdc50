/*
 * Defines the fixed table of report kinds and derives from it the set of all their pipelines. Each
 * kind's list is built with the two control-record pipelines in front of its own, so the designer
 * shows them first for every kind.
 */
#include "admin/RapportSoort.h"

namespace orv {

namespace {

const QString Controlebestand = QStringLiteral("DBPipelineControlebestand");
const QString FactuurControlebestand = QStringLiteral("DBPipelineFactuurControlebestand");

// For example, {"DBPipelineDebiteuren"} becomes Controlebestand, FactuurControlebestand,
// DBPipelineDebiteuren.
QStringList metControlebestanden(QStringList eigen)
{
    return QStringList{Controlebestand, FactuurControlebestand} + eigen;
}

} // namespace

const std::vector<RapportSoort> &rapportSoorten()
{
    // Built once on the first call and returned by reference. Its order is the order of the radio
    // group that the header names.
    static const std::vector<RapportSoort> soorten{
        {QStringLiteral("Factuur"), QStringLiteral("Factuur.rtm"), QStringLiteral("Selecteer een factuurlayout"),
         QStringLiteral("DBPipelineFacturen"),
         metControlebestanden({QStringLiteral("DBPipelineFacturen"), QStringLiteral("DBPipelineFactuurregels"),
                               QStringLiteral("DBPipelineFactuurOrder"), QStringLiteral("DBPipelineDebiteur")})},
        {QStringLiteral("Orderbevestiging"), QStringLiteral("Orderbevestiging.rtm"),
         QStringLiteral("Selecteer een orderbevestiginglayout"), QStringLiteral("DBPipelineOrders"),
         metControlebestanden({QStringLiteral("DBPipelineDebiteur"), QStringLiteral("DBPipelineOrders"),
                               QStringLiteral("DBPipelineOrderregels")})},
        {QStringLiteral("Pakbon"), QStringLiteral("Pakbon.rtm"), QStringLiteral("Selecteer een pakbonlayout"),
         QStringLiteral("DBPipelinePakbonnen"),
         metControlebestanden({QStringLiteral("DBPipelineDebiteur"), QStringLiteral("DBPipelinePakbonnen"),
                               QStringLiteral("DBPipelinePakbonregels"), QStringLiteral("DBPipelineOrder")})},
        {QStringLiteral("Etiket debiteur"), QStringLiteral("Etiket debiteur.rtm"),
         QStringLiteral("Selecteer een etiketlayout"), QStringLiteral("DBPipelineDebiteuren"),
         metControlebestanden({QStringLiteral("DBPipelineDebiteuren")})},
        {QStringLiteral("Etiket pakbonregel"), QStringLiteral("Etiket pakbonregel.rtm"),
         QStringLiteral("Selecteer een etiketlayout"), QStringLiteral("DBPipelinePakbonetiketregels"),
         metControlebestanden({QStringLiteral("DBPipelinePakbonetiketregels")})},
    };
    return soorten;
}

// Keeps the order of first appearance and drops repeats. DBPipelineDebiteur, shared by three
// kinds, and the two control pipelines, shared by all five, each appear once.
QStringList allePipelines()
{
    QStringList alle;
    for (const RapportSoort &s : rapportSoorten())
        for (const QString &p : s.pipelines)
            if (!alle.contains(p))
                alle << p;
    return alle;
}

} // namespace orv
