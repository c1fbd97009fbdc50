#pragma once
// The data dictionary of the report generator: the tables and fields of the
// administration that reports may use, by their aliases, and how tables are
// joined. Read from the dictionary tables of the administration (rbTable,
// rbField, rbJoin); when the administration has no rbTable or rbField, every
// table and field of the administration is offered under its own name
// (selectable, searchable and sortable), without joins.
//
// - Only tables and fields that exist in the file are offered, spelled as
//   the file spells them; dictionary rows naming anything else are left out.
// - Credentials (a password or a mail login) are never offered.
// - rbField's flags are read as true for "T", "True", "J", "Ja", "Y", "Yes"
//   or a number other than 0; a missing value counts as true for Selectable,
//   Searchable and Sortable and as false for AutoSearch and Mandatory.

#include <vector>

#include <QString>
#include <QStringList>

namespace orv {

namespace db {
class Database;
}

struct WoordenboekTabel {
    QString naam;
    QString alias;
};

struct WoordenboekVeld {
    QString tabel;
    QString naam;
    QString alias;
    QString type;
    bool selecteerbaar = true;
    bool zoekbaar = true;
    bool sorteerbaar = true;
    bool autoZoeken = false;
    bool verplicht = false;
};

struct WoordenboekKoppeling {
    QString tabel1;
    QString tabel2;
    QString soort;        // "INNER" or "LEFT OUTER" (anything else reads as INNER)
    QStringList velden1;
    QStringList velden2;
    QStringList operatoren;
};

class Gegevenswoordenboek {
public:
    static Gegevenswoordenboek lees(db::Database &administratie);

    bool uitWoordenboek() const { return m_uitWoordenboek; }
    const std::vector<WoordenboekTabel> &tabellen() const { return m_tabellen; }
    const std::vector<WoordenboekKoppeling> &koppelingen() const { return m_koppelingen; }
    std::vector<WoordenboekVeld> velden(const QString &tabel) const;

    // Looked up without regard to case; nullptr when not offered.
    const WoordenboekTabel *tabel(const QString &naam) const;
    const WoordenboekVeld *veld(const QString &tabel, const QString &naam) const;

    // Built in code (tests, the fallback).
    void voegToe(WoordenboekTabel tabel) { m_tabellen.push_back(std::move(tabel)); }
    void voegToe(WoordenboekVeld veld) { m_velden.push_back(std::move(veld)); }
    void voegToe(WoordenboekKoppeling koppeling) { m_koppelingen.push_back(std::move(koppeling)); }

private:
    bool m_uitWoordenboek = false;
    std::vector<WoordenboekTabel> m_tabellen;
    std::vector<WoordenboekVeld> m_velden;
    std::vector<WoordenboekKoppeling> m_koppelingen;
};

} // namespace orv
