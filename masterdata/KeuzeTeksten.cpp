/*
 * Builds the display texts of choice lists from lists of percentages or days. The percentages pass
 * through procent, so they line up in the list. Discounts and VAT codes number from 1 after a
 * fixed text for item 0, payment terms number from 0, and btwSoortKodes numbers from a given
 * start.
 */
#include "masterdata/KeuzeTeksten.h"

#include "platform/core/Format.h"

namespace orv::keuzeteksten {

QString procent(double waarde)
{
    // rightJustified pads on the left up to six characters and does not cut a longer text, so
    // 1234.5 stays longer than six.
    return fmt::formatFloat(QStringLiteral("#,##0.00"), waarde).rightJustified(6, u' ');
}

namespace {

// `nul` for 0, then "k: " + procent + "%" for k = 1 ...
QStringList percentagesVanaf1(const QString &nul, const QList<double> &percentages)
{
    QStringList teksten{nul};
    // Index k is shown as k + 1, because item 0 is the fixed text `nul`.
    for (int k = 0; k < percentages.size(); ++k)
        teksten << QString::number(k + 1) + QStringLiteral(": ") + procent(percentages.at(k)) + u'%';
    return teksten;
}

} // namespace

QStringList kortingen(const QList<double> &percentages)
{
    return percentagesVanaf1(QStringLiteral("<Leeg>"), percentages);
}

QStringList betalingstermijnen(const QList<qint64> &dagen)
{
    QStringList teksten;
    // Payment terms are numbered from 0, with no fixed first item.
    for (int t = 0; t < dagen.size(); ++t)
        teksten << QString::number(t) + QStringLiteral(": ") + QString::number(dagen.at(t)) + QStringLiteral(" dagen");
    return teksten;
}

QStringList btwKodes(const QList<double> &percentages)
{
    return percentagesVanaf1(QStringLiteral("Niet aangestuurd"), percentages);
}

QStringList btwSoortKodes(const QList<double> &percentages, int eerste, const QString &soort)
{
    QStringList teksten;
    // The number starts at `eerste`: with eerste 6 the first percentage reads "6: ...".
    for (int k = 0; k < percentages.size(); ++k)
        teksten << QString::number(eerste + k) + QStringLiteral(": ") + soort + u' ' + procent(percentages.at(k)) + u'%';
    return teksten;
}

} // namespace orv::keuzeteksten
