#include "masterdata/KeuzeTeksten.h"

#include "platform/core/Format.h"

namespace orv::keuzeteksten {

QString procent(double waarde)
{
    return fmt::formatFloat(QStringLiteral("#,##0.00"), waarde).rightJustified(6, u' ');
}

QStringList kortingen(const QList<double> &percentages)
{
    QStringList teksten{QStringLiteral("<Leeg>")};
    for (int k = 0; k < percentages.size(); ++k)
        teksten << QString::number(k + 1) + QStringLiteral(": ") + procent(percentages.at(k)) + u'%';
    return teksten;
}

QStringList betalingstermijnen(const QList<qint64> &dagen)
{
    QStringList teksten;
    for (int t = 0; t < dagen.size(); ++t)
        teksten << QString::number(t) + QStringLiteral(": ") + QString::number(dagen.at(t)) + QStringLiteral(" dagen");
    return teksten;
}

} // namespace orv::keuzeteksten
