#pragma once
// The report store of the report generator: an SQLite file (the path of the
// setting Rapportbestand) with the folders (rbFolder) and the reports
// (rbItem, the report itself in Template) of the report explorer.
//
// - A path where no file is yet gets a new, empty store. An existing file
//   must hold both tables; another file (an administration, a file that is
//   no database) is refused and left as it was.
// - Folders hang under a folder (ParentId) or at the top (ParentId 0);
//   reports lie in a folder or at the top (FolderId 0). Names are 1 to 50
//   characters and unique among the folders, or the reports, of one folder
//   (without regard to case).
// - Deleting a report puts it in the recycle bin (Deleted holds the moment);
//   restoring puts it back in its folder, or at the top when that folder is
//   gone; emptying the bin removes its reports for good. Deleting a folder
//   puts every report in it and its sub-folders in the bin and removes the
//   folders.
// - ItemSize is always the size of Template in bytes; Modified changes with
//   every rename and every write of Template.
// Refusals are returned as a Dutch message (empty when done); errors of
// the engine raise db::DatabaseError.

#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/core/DateTime.h"

namespace orv {

namespace db {
class Database;
}

struct RapportMap {
    int id = 0;
    QString naam;
    int ouder = 0;
};

struct RapportItem {
    int id = 0;
    int map = 0;
    QString naam;
    int grootte = 0;
    int type = 0;
    DateTime gewijzigd;
    DateTime verwijderd;   // 0: not in the recycle bin
    bool inPrullenbak() const { return verwijderd.days() != 0.0; }
};

class Rapportopslag {
public:
    static constexpr int TypeRapport = 1;
    static constexpr int MaxNaam = 50;
    // The name of the store the first start makes in the program folder.
    static constexpr const char *Bestandsnaam = "HelvoraRapport.mdb";

    explicit Rapportopslag(const QString &pad);
    ~Rapportopslag();
    Rapportopslag(const Rapportopslag &) = delete;
    Rapportopslag &operator=(const Rapportopslag &) = delete;

    QString pad() const;

    std::vector<RapportMap> mappen();
    std::vector<RapportItem> items(int map);   // not in the bin, by name
    std::vector<RapportItem> prullenbak();     // by name
    std::optional<RapportItem> item(int id);

    // The new folder's or report's id is put in *id.
    QString nieuweMap(const QString &naam, int ouder, int *id = nullptr);
    QString nieuwRapport(int map, const QString &naam, const QByteArray &sjabloon, int *id = nullptr);
    QString hernoemMap(int id, const QString &naam);
    QString hernoemItem(int id, const QString &naam);
    void verwijderItem(int id);
    void verwijderMap(int id);
    QString herstelItem(int id);
    void leegPrullenbak();

    QByteArray sjabloon(int id);
    void schrijfSjabloon(int id, const QByteArray &sjabloon);

private:
    QString controleerNaam(const QString &naam) const;
    bool mapNaamBezet(const QString &naam, int ouder, int behalve);
    bool itemNaamBezet(const QString &naam, int map, int behalve);
    std::vector<RapportItem> leesItems(const QString &waar, const QVariantHash &params);

    std::unique_ptr<db::Database> m_db;
};

} // namespace orv
