/*
 * Keeps report layouts in one database file of folders and items. It creates the file with its
 * schema when the file is absent, refuses a file without both tables, and offers listing, naming,
 * a trash and the stored layout bytes. Deleting an item stamps Deleted with the time, the trash
 * lists the stamped items, and restoring clears the stamp. Rows leave rbItem only when the trash
 * is emptied. Each name check and its write run in one transaction, so they commit together.
 */
#include "admin/Rapportopslag.h"

#include <algorithm>

#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace orv {

namespace {

// Names use the ORV_FOLDED collation, so the name clash queries compare by that collation.
// Modified and Deleted hold day counts, and a Deleted of 0 means the item is not in the trash.
const QStringList Schema = {
    QStringLiteral("CREATE TABLE rbFolder (FolderId INTEGER PRIMARY KEY, "
                   "FolderName VARCHAR(50) COLLATE ORV_FOLDED NOT NULL, ParentId INTEGER NOT NULL DEFAULT 0)"),
    QStringLiteral("CREATE TABLE rbItem (ItemId INTEGER PRIMARY KEY, FolderId INTEGER NOT NULL DEFAULT 0, "
                   "ItemName VARCHAR(50) COLLATE ORV_FOLDED NOT NULL, ItemSize INTEGER NOT NULL DEFAULT 0, "
                   "ItemType INTEGER NOT NULL DEFAULT 1, Modified DOUBLE NOT NULL DEFAULT 0, "
                   "Deleted DOUBLE NOT NULL DEFAULT 0, Template BLOB)"),
    QStringLiteral("CREATE INDEX rbItemFolder ON rbItem (FolderId, Deleted)"),
};

// Runs `stap` in one transaction: all of it or nothing.
template <class F>
void inTransactie(db::Database &db, F stap)
{
    // A throw from stap rolls back and rethrows the original error. An early return from stap
    // still commits whatever it has written.
    db.startTransaction();
    try {
        stap();
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
}

} // namespace

Rapportopslag::Rapportopslag(const QString &pad)
    : m_db(std::make_unique<db::Database>())
{
    // A new file gets its schema in one transaction. If that fails, the half-made file is closed
    // and removed, so the next attempt creates it anew.
    if (!QFileInfo::exists(pad)) {
        m_db->create(pad);
        try {
            inTransactie(*m_db, [&] {
                for (const QString &sql : Schema)
                    m_db->execute(sql);
            });
            m_db->forgetSchema();
        } catch (...) {
            m_db->close();
            QFile::remove(pad);
            throw;
        }
        return;
    }
    m_db->open(pad);
    // Only the presence of both tables is checked, not their columns.
    if (!m_db->hasTable(QStringLiteral("rbFolder")) || !m_db->hasTable(QStringLiteral("rbItem"))) {
        m_db->close();
        throw db::DatabaseError(QStringLiteral("%1 is geen rapportbestand (de tabellen rbFolder en rbItem "
                                               "ontbreken)").arg(pad));
    }
}

Rapportopslag::~Rapportopslag() = default;

QString Rapportopslag::pad() const
{
    return m_db->fileName();
}

std::vector<RapportMap> Rapportopslag::mappen()
{
    // Folders of the same name come out in id order.
    db::Query q(m_db.get(), {QStringLiteral("SELECT FolderId, FolderName, ParentId FROM rbFolder"),
                             QStringLiteral("ORDER BY FolderName, FolderId")});
    q.open();
    std::vector<RapportMap> lijst;
    for (q.first(); !q.eof(); q.next())
        lijst.push_back({int(q.fieldByName(QStringLiteral("FolderId")).asInteger()),
                         q.fieldByName(QStringLiteral("FolderName")).asString(),
                         int(q.fieldByName(QStringLiteral("ParentId")).asInteger())});
    return lijst;
}

std::vector<RapportItem> Rapportopslag::leesItems(const QString &waar, const QVariantHash &params)
{
    // waar is pasted into the SQL, so callers pass fixed conditions only and give values through
    // params, whose keys must match its :names.
    db::Query q(m_db.get(), {QStringLiteral("SELECT ItemId, FolderId, ItemName, ItemSize, ItemType, Modified, Deleted"),
                             QStringLiteral("FROM rbItem WHERE ") + waar, QStringLiteral("ORDER BY ItemName, ItemId")});
    for (auto it = params.begin(); it != params.end(); ++it)
        q.paramByName(it.key()).setValue(it.value());
    q.open();
    std::vector<RapportItem> lijst;
    for (q.first(); !q.eof(); q.next()) {
        RapportItem i;
        i.id = int(q.fieldByName(QStringLiteral("ItemId")).asInteger());
        i.map = int(q.fieldByName(QStringLiteral("FolderId")).asInteger());
        i.naam = q.fieldByName(QStringLiteral("ItemName")).asString();
        i.grootte = int(q.fieldByName(QStringLiteral("ItemSize")).asInteger());
        i.type = int(q.fieldByName(QStringLiteral("ItemType")).asInteger());
        // The stored day counts are turned back into DateTime values.
        i.gewijzigd = DateTime(q.fieldByName(QStringLiteral("Modified")).value().toDouble());
        i.verwijderd = DateTime(q.fieldByName(QStringLiteral("Deleted")).value().toDouble());
        lijst.push_back(i);
    }
    return lijst;
}

std::vector<RapportItem> Rapportopslag::items(int map)
{
    return leesItems(QStringLiteral("FolderId = :Map AND Deleted = 0"), {{QStringLiteral("Map"), map}});
}

std::vector<RapportItem> Rapportopslag::prullenbak()
{
    return leesItems(QStringLiteral("Deleted <> 0"), {});
}

std::optional<RapportItem> Rapportopslag::item(int id)
{
    // This also reads trashed items, which herstelItem relies on.
    auto lijst = leesItems(QStringLiteral("ItemId = :Id"), {{QStringLiteral("Id"), id}});
    if (lijst.empty())
        return std::nullopt;
    return lijst.front();
}

QString Rapportopslag::controleerNaam(const QString &naam) const
{
    // Only a blank name is refused; spaces around a name are kept as typed.
    if (naam.trimmed().isEmpty())
        return QStringLiteral("Geef een naam op");
    // size() counts QString units, so a character outside the Basic Multilingual Plane counts
    // twice.
    if (naam.size() > MaxNaam)
        return QStringLiteral("Een naam is ten hoogste %1 tekens lang").arg(MaxNaam);
    return {};
}

// behalve leaves out the folder being renamed, so keeping its own name is no clash; nieuweMap
// passes 0.
bool Rapportopslag::mapNaamBezet(const QString &naam, int ouder, int behalve)
{
    return m_db->scalar(QStringLiteral("SELECT count(*) FROM rbFolder WHERE ParentId = :Ouder AND FolderName = :Naam "
                                       "AND FolderId <> :Id"),
                        {{QStringLiteral("Ouder"), ouder}, {QStringLiteral("Naam"), naam}, {QStringLiteral("Id"), behalve}})
               .toInt() > 0;
}

bool Rapportopslag::itemNaamBezet(const QString &naam, int map, int behalve)
{
    // A trashed item does not hold its name, so a new report may reuse it; herstelItem therefore
    // checks again.
    return m_db->scalar(QStringLiteral("SELECT count(*) FROM rbItem WHERE FolderId = :Map AND ItemName = :Naam "
                                       "AND Deleted = 0 AND ItemId <> :Id"),
                        {{QStringLiteral("Map"), map}, {QStringLiteral("Naam"), naam}, {QStringLiteral("Id"), behalve}})
               .toInt() > 0;
}

QString Rapportopslag::nieuweMap(const QString &naam, int ouder, int *id)
{
    QString fout = controleerNaam(naam);
    // On a refused name the lambda returns early and the transaction commits with nothing written.
    inTransactie(*m_db, [&] {
        if (fout.isEmpty() && mapNaamBezet(naam, ouder, 0))
            fout = QStringLiteral("Er is al een map met de naam %1").arg(naam);
        if (!fout.isEmpty())
            return;
        m_db->execute(QStringLiteral("INSERT INTO rbFolder (FolderName, ParentId) VALUES (:Naam, :Ouder)"),
                      {{QStringLiteral("Naam"), naam}, {QStringLiteral("Ouder"), ouder}});
        if (id)
            *id = int(m_db->lastInsertId());
    });
    return fout;
}

QString Rapportopslag::nieuwRapport(int map, const QString &naam, const QByteArray &sjabloon, int *id)
{
    QString fout = controleerNaam(naam);
    inTransactie(*m_db, [&] {
        if (fout.isEmpty() && itemNaamBezet(naam, map, 0))
            fout = QStringLiteral("Er is al een rapport met de naam %1").arg(naam);
        if (!fout.isEmpty())
            return;
        m_db->execute(QStringLiteral("INSERT INTO rbItem (FolderId, ItemName, ItemSize, ItemType, Modified, Deleted, "
                                     "Template) VALUES (:Map, :Naam, :Grootte, :Type, :Nu, 0, :Sjabloon)"),
                      {{QStringLiteral("Map"), map},
                       {QStringLiteral("Naam"), naam},
                       {QStringLiteral("Grootte"), sjabloon.size()},
                       {QStringLiteral("Type"), TypeRapport},
                       {QStringLiteral("Nu"), DateTime::now().days()},
                       {QStringLiteral("Sjabloon"), sjabloon}});
        if (id)
            *id = int(m_db->lastInsertId());
    });
    return fout;
}

QString Rapportopslag::hernoemMap(int id, const QString &naam)
{
    QString fout = controleerNaam(naam);
    inTransactie(*m_db, [&] {
        // For an unknown id ouder is null and reads as 0 through toInt, so the clash check looks
        // among the top-level folders, and the UPDATE matches no row.
        const QVariant ouder = m_db->scalar(QStringLiteral("SELECT ParentId FROM rbFolder WHERE FolderId = :Id"),
                                            {{QStringLiteral("Id"), id}});
        if (fout.isEmpty() && mapNaamBezet(naam, ouder.toInt(), id))
            fout = QStringLiteral("Er is al een map met de naam %1").arg(naam);
        if (!fout.isEmpty())
            return;
        m_db->execute(QStringLiteral("UPDATE rbFolder SET FolderName = :Naam WHERE FolderId = :Id"),
                      {{QStringLiteral("Naam"), naam}, {QStringLiteral("Id"), id}});
    });
    return fout;
}

QString Rapportopslag::hernoemItem(int id, const QString &naam)
{
    QString fout = controleerNaam(naam);
    inTransactie(*m_db, [&] {
        const QVariant map = m_db->scalar(QStringLiteral("SELECT FolderId FROM rbItem WHERE ItemId = :Id"),
                                          {{QStringLiteral("Id"), id}});
        if (fout.isEmpty() && itemNaamBezet(naam, map.toInt(), id))
            fout = QStringLiteral("Er is al een rapport met de naam %1").arg(naam);
        if (!fout.isEmpty())
            return;
        m_db->execute(QStringLiteral("UPDATE rbItem SET ItemName = :Naam, Modified = :Nu WHERE ItemId = :Id"),
                      {{QStringLiteral("Naam"), naam}, {QStringLiteral("Nu"), DateTime::now().days()},
                       {QStringLiteral("Id"), id}});
    });
    return fout;
}

void Rapportopslag::verwijderItem(int id)
{
    // Only an item not already in the trash is stamped, so deleting it twice keeps the first
    // deletion time.
    m_db->execute(QStringLiteral("UPDATE rbItem SET Deleted = :Nu WHERE ItemId = :Id AND Deleted = 0"),
                  {{QStringLiteral("Nu"), DateTime::now().days()}, {QStringLiteral("Id"), id}});
}

void Rapportopslag::verwijderMap(int id)
{
    inTransactie(*m_db, [&] {
        // The folder and every folder below it.
        std::vector<int> weg{id};
        // weg grows while it is walked, so each folder's children are found in turn. For example,
        // folder 5 with children 7 and 8, where 7 has child 9, gives weg = 5, 7, 8, 9.
        for (size_t i = 0; i < weg.size(); ++i) {
            db::Query q(m_db.get(), {QStringLiteral("SELECT FolderId FROM rbFolder WHERE ParentId = :Id")});
            q.paramByName(QStringLiteral("Id")).setValue(weg[i]);
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                const int kind = int(q.fieldByName(QStringLiteral("FolderId")).asInteger());
                if (std::find(weg.begin(), weg.end(), kind) == weg.end())   // a damaged store may hold a cycle
                    weg.push_back(kind);
            }
        }
        // One time is used for the whole tree, so everything trashed together carries the same
        // stamp.
        const double nu = DateTime::now().days();
        for (int map : weg) {
            m_db->execute(QStringLiteral("UPDATE rbItem SET Deleted = :Nu WHERE FolderId = :Map AND Deleted = 0"),
                          {{QStringLiteral("Nu"), nu}, {QStringLiteral("Map"), map}});
            // Folders are deleted outright, while their items stay in the trash with the old
            // FolderId, which herstelItem later finds gone.
            m_db->execute(QStringLiteral("DELETE FROM rbFolder WHERE FolderId = :Map"), {{QStringLiteral("Map"), map}});
        }
    });
}

QString Rapportopslag::herstelItem(int id)
{
    QString fout;
    inTransactie(*m_db, [&] {
        const auto i = item(id);
        // An unknown id, or an item that inPrullenbak() rejects, gives an empty message and
        // changes nothing.
        if (!i || !i->inPrullenbak())
            return;
        int map = i->map;
        // An item whose folder has since been deleted comes back at the top level, as map 0.
        if (map != 0
            && m_db->scalar(QStringLiteral("SELECT count(*) FROM rbFolder WHERE FolderId = :Map"),
                            {{QStringLiteral("Map"), map}}).toInt() == 0)
            map = 0;
        // The name is checked in the target folder, which may differ from the folder that was
        // stored.
        if (itemNaamBezet(i->naam, map, id)) {
            fout = QStringLiteral("Er is al een rapport met de naam %1; geef een van beide eerst een andere naam")
                       .arg(i->naam);
            return;
        }
        m_db->execute(QStringLiteral("UPDATE rbItem SET Deleted = 0, FolderId = :Map WHERE ItemId = :Id"),
                      {{QStringLiteral("Map"), map}, {QStringLiteral("Id"), id}});
    });
    return fout;
}

void Rapportopslag::leegPrullenbak()
{
    // Removes every trashed item together with its layout, for good.
    m_db->execute(QStringLiteral("DELETE FROM rbItem WHERE Deleted <> 0"));
}

QByteArray Rapportopslag::sjabloon(int id)
{
    // An unknown id or a null Template gives an empty array.
    return m_db->scalar(QStringLiteral("SELECT Template FROM rbItem WHERE ItemId = :Id"), {{QStringLiteral("Id"), id}})
        .toByteArray();
}

void Rapportopslag::schrijfSjabloon(int id, const QByteArray &sjabloon)
{
    // The bytes, size and time are written in one statement, so ItemSize stays the stored layout's
    // length.
    m_db->execute(QStringLiteral("UPDATE rbItem SET Template = :Sjabloon, ItemSize = :Grootte, Modified = :Nu "
                                 "WHERE ItemId = :Id"),
                  {{QStringLiteral("Sjabloon"), sjabloon},
                   {QStringLiteral("Grootte"), sjabloon.size()},
                   {QStringLiteral("Nu"), DateTime::now().days()},
                   {QStringLiteral("Id"), id}});
}

} // namespace orv
