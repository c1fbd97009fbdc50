#pragma once
// The list of a fixed-data table, printed from its tab: one line per record
// of the table's lookup copy, in the copy's key order. The layout is built
// here: A4 portrait; at the top of each page a frame with the title, the
// administration (number and licence name of the control record) and the
// column captions between two lines; at the foot a frame with the print
// date and time and the page number. Printing opens the copies the list
// reads and shows the preview; the tab closes the copies when it closes.

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/report/Report.h"

class QWidget;

namespace orv {

namespace db {
class DataSource;
class Table;
}
namespace report {
class DataSourcePipeline;
}

class SchemaLijst {
public:
    struct Kolom {
        QString titel;
        QStringList velden;     // printed side by side in the column
        double breedte = 20;    // millimetres
        QString formaat = {};   // number mask of the first field
        QString groep = {};     // caption over the consecutive columns that share it
    };
    // What a print dialog's list adds to a tab's list.
    struct Extra {
        // A line under the administration: this caption with the labels
        // "ppLabelKeyVan", "t/m" and "ppLabelKeyTm" (zetBereik).
        QString bereik = {};
        // A second line: this caption with the labels "ppLabelPrijslijstTekst"
        // and "ppLabelValuta" (zetLabel).
        QString extraRegel = {};
        // A group per value of this field: its header shows groepTitel with
        // the field and groepNaam (bold) above the column captions, which
        // then leave the page header; its footer is a line.
        QString groepVeld = {};
        QString groepTitel = {};
        QString groepNaam = {};
    };

    // bron: the data source of the lookup copy; kopieen: the tables printing
    // opens (the copy first, then copies its lookup fields read).
    SchemaLijst(const QString &naam, const QString &titel, db::DataSource *bron, std::vector<db::Table *> kopieen,
                std::vector<Kolom> kolommen);
    SchemaLijst(const QString &naam, const QString &titel, db::DataSource *bron, std::vector<db::Table *> kopieen,
                std::vector<Kolom> kolommen, const Extra &extra);
    ~SchemaLijst();
    SchemaLijst(const SchemaLijst &) = delete;
    SchemaLijst &operator=(const SchemaLijst &) = delete;

    report::Report &rapport() { return m_rapport; }
    void zetBereik(const QString &van, const QString &tm);
    void zetLabel(const QString &naam, const QString &tekst);
    // Opens (or re-reads) the copies, takes the chosen printer and shows the
    // preview, from which the user prints.
    report::Report::Outcome print(QWidget *ouder);

private:
    report::Report m_rapport;
    std::unique_ptr<report::DataSourcePipeline> m_regels;
    std::unique_ptr<report::DataSourcePipeline> m_administratie;
    std::vector<db::Table *> m_kopieen;
};

} // namespace orv
