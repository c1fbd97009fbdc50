/*
 * Holds the list of comparisons a criterion may use and converts a report query to and from the
 * JSON kept in the report. naarJson writes each part under a fixed key and uitJson reads the same
 * keys back, so the two must change together.
 */
#include "admin/RapportQuery.h"

#include <QJsonArray>

namespace orv {

const QStringList &RapportQuery::bewerkingen()
{
    // uitJson checks stored comparisons against this list, so a comparison that is not added here
    // is read back as "=".
    static const QStringList lijst = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                      QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">="),
                                      QStringLiteral("Begint met"), QStringLiteral("Bevat")};
    return lijst;
}

QJsonObject RapportQuery::naarJson() const
{
    QJsonArray v, c, s;
    for (const auto &k : velden)
        v.append(QJsonObject{{QStringLiteral("tabel"), k.tabel}, {QStringLiteral("veld"), k.veld}});
    for (const auto &k : criteria)
        c.append(QJsonObject{{QStringLiteral("tabel"), k.tabel},
                             {QStringLiteral("veld"), k.veld},
                             {QStringLiteral("bewerking"), k.bewerking},
                             {QStringLiteral("waarde"), k.waarde},
                             {QStringLiteral("autoZoeken"), k.autoZoeken},
                             {QStringLiteral("verplicht"), k.verplicht}});
    for (const auto &k : sortering)
        s.append(QJsonObject{{QStringLiteral("tabel"), k.tabel},
                             {QStringLiteral("veld"), k.veld},
                             {QStringLiteral("aflopend"), k.aflopend}});
    return {{QStringLiteral("tabellen"), QJsonArray::fromStringList(tabellen)},
            {QStringLiteral("velden"), v},
            {QStringLiteral("criteria"), c},
            {QStringLiteral("sortering"), s},
            {QStringLiteral("sql"), sql}};
}

RapportQuery RapportQuery::uitJson(const QJsonObject &json)
{
    RapportQuery q;
    for (const auto &t : json.value(QStringLiteral("tabellen")).toArray())
        q.tabellen << t.toString();
    // A missing key or a non-string value reads as an empty string, because QJsonValue::toString
    // returns one then.
    const auto tekst = [](const QJsonObject &o, const char *sleutel) { return o.value(QLatin1String(sleutel)).toString(); };
    for (const auto &e : json.value(QStringLiteral("velden")).toArray()) {
        const QJsonObject o = e.toObject();
        q.velden.push_back({tekst(o, "tabel"), tekst(o, "veld")});
    }
    for (const auto &e : json.value(QStringLiteral("criteria")).toArray()) {
        const QJsonObject o = e.toObject();
        // Missing booleans read as false, so a stored criterion without autoZoeken or verplicht is
        // neither asked for nor mandatory.
        RapportCriterium k{tekst(o, "tabel"), tekst(o, "veld"), tekst(o, "bewerking"), tekst(o, "waarde"),
                           o.value(QStringLiteral("autoZoeken")).toBool(), o.value(QStringLiteral("verplicht")).toBool()};
        // An unknown or missing comparison falls back to "=": a stored "LIKE" becomes "=". This
        // keeps every criterion that is read in within bewerkingen().
        if (!bewerkingen().contains(k.bewerking))
            k.bewerking = QStringLiteral("=");
        q.criteria.push_back(std::move(k));
    }
    for (const auto &e : json.value(QStringLiteral("sortering")).toArray()) {
        const QJsonObject o = e.toObject();
        q.sortering.push_back({tekst(o, "tabel"), tekst(o, "veld"), o.value(QStringLiteral("aflopend")).toBool()});
    }
    q.sql = json.value(QStringLiteral("sql")).toString();
    return q;
}

} // namespace orv
