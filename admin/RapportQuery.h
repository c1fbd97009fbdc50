#pragma once
// The query of a report of the report generator, as the data workspace
// builds it: the tables (the first is the main table, the others are joined
// to it through the dictionary's joins), the fields shown, the criteria and
// the sorting, all by the names of the file; or an SQL text typed in the SQL
// editor, which then is the query. Kept in the report as JSON.

#include <vector>

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace orv {

struct RapportVeldKeuze {
    QString tabel;
    QString veld;
};

struct RapportCriterium {
    QString tabel;
    QString veld;
    QString bewerking = QStringLiteral("=");   // one of bewerkingen()
    QString waarde;
    bool autoZoeken = false;   // asked for before the report runs
    bool verplicht = false;    // the report does not run while it is empty
};

struct RapportSortering {
    QString tabel;
    QString veld;
    bool aflopend = false;
};

struct RapportQuery {
    QStringList tabellen;
    std::vector<RapportVeldKeuze> velden;
    std::vector<RapportCriterium> criteria;
    std::vector<RapportSortering> sortering;
    QString sql;

    // The comparisons a criterion offers.
    static const QStringList &bewerkingen();

    bool isLeeg() const { return tabellen.isEmpty() && sql.trimmed().isEmpty(); }
    QJsonObject naarJson() const;
    static RapportQuery uitJson(const QJsonObject &json);
};

} // namespace orv
