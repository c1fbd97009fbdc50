/*
 * Implements the value readers and field-name helpers that the rules use on a Record. Each reader
 * fetches the field by name, maps a null QVariant to its zero value and otherwise converts it. The
 * name helpers build zero-padded numbered field names, and heeftBedragen reads such a list as
 * amounts.
 */
#include "data/Regels.h"

#include <QDate>
#include <QDateTime>

#include "platform/core/DateTime.h"

namespace orv::regels {

double datumWaarde(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return 0.0;
    switch (v.typeId()) {
    case QMetaType::QDate:
        return DateTime::fromDate(v.toDate()).days();
    case QMetaType::QDateTime:
        return DateTime::fromDateTime(v.toDateTime()).days();
    default:
        return v.toDouble();
    }
}

Money bedrag(const Record &r, const QString &veld)
{
    const QVariant v = r.waarde(veld);
    return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
}

qint64 geheel(const Record &r, const QString &veld)
{
    const QVariant v = r.waarde(veld);
    return v.isNull() ? 0 : v.toLongLong();
}

bool janee(const Record &r, const QString &veld)
{
    const QVariant v = r.waarde(veld);
    return !v.isNull() && v.toBool();
}

QString tekst(const Record &r, const QString &veld) { return r.waarde(veld).toString(); }

double getal(const Record &r, const QString &veld)
{
    const QVariant v = r.waarde(veld);
    return v.isNull() ? 0.0 : v.toDouble();
}

double datum(const Record &r, const QString &veld) { return datumWaarde(r.waarde(veld)); }

bool leeg(const Record &r, const QString &veld)
{
    const QVariant v = r.waarde(veld);
    return v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QString veldNr(const QString &basis, int nummer)
{
    // Pads to two digits with leading zeros: basis "Prijs" and nummer 3 give "Prijs03". A longer
    // number is not cut, so 100 gives "Prijs100".
    return basis + QStringLiteral("%1").arg(nummer, 2, 10, QLatin1Char('0'));
}

QStringList reeks(const QString &basis, int eerste, int laatste)
{
    QStringList velden;
    for (int i = eerste; i <= laatste; ++i)
        velden << veldNr(basis, i);
    return velden;
}

bool heeftBedragen(const Record &r, const QStringList &velden)
{
    for (const QString &veld : velden)
        if (!bedrag(r, veld).isZero())
            return true;
    return false;
}

} // namespace orv::regels
