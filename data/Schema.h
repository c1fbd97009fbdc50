#pragma once
// The one description of the administration and users databases: every
// table with its columns in declared order, per column the kind, width,
// range, display and edit format and Yes/No display values, the cursor's
// sort list, the key and the extra indexes.
//
// Both the DDL that creates a database (ddl()) and the field declarations of
// the data modules (StandJet, StandFac, StandQrp, StandFacK, StandGeb) are
// generated from these tables, so the two cannot disagree.
//
// Storage: whole numbers INTEGER/SMALLINT, floats (amounts, quantities,
// percentages) REAL, Yes/No BOOLEAN NOT NULL DEFAULT 0 holding 0/1 (a file
// made before may hold nulls; they read as no), dates DATETIME holding ISO
// text, text VARCHAR(width) and memo TEXT, both compared and sorted without
// regard to case or accents (the layer's folded collation; files made before
// compare ASCII letters only without regard to case). Every identifier is
// quoted (one column is named Order).
//
// Ranges: a field range refuses a value through the field itself (typed
// text it cannot take is cleared by the text guard). Where a table rule has
// a message for a value, the field has no range that would clear it first.

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"

namespace orv::schema {

enum class Soort {
    Geheel,      // integer (32-bit)
    KleinGeheel, // small integer (16-bit)
    Drijvend,    // float: amounts, quantities, percentages, weights
    JaNee,       // Yes/No
    Datum,       // date and time
    Tekst,       // text of at most `breedte` characters
    Memo         // long text
};

struct Veld {
    QString naam;
    Soort soort = Soort::Geheel;
    int breedte = 0;                 // text only; 20 when a table gives none
    std::optional<double> minimum;   // range, when the table gives one
    std::optional<double> maximum;
    QString weergaveFormaat;         // display format ("##,###,##0.00", "dd/mm/yyyy")
    QString bewerkFormaat;           // edit format ("#######0.00")
    QString weergaveWaarden;         // "J;N" on most Yes/No fields, else empty
    bool geld = false;               // an amount of money (FieldDef::amount)
    bool berekend = false;           // calculated: declared, not stored
    bool nietGedeclareerd = false;   // stored, but not declared by the main cursor

    bool heeftBereik() const { return minimum.has_value() || maximum.has_value(); }
    bool opgeslagen() const { return !berekend; }
};

struct Tabel {
    QString naam;
    QString sortering;               // the cursor's sort list as written: "[Order],Regelnummer"
    std::vector<Veld> velden;        // in declared order
    QStringList sleutel;             // unique key (NOT NULL columns); empty when none
    std::vector<QStringList> indexen; // further (non-unique) indexes

    const Veld *veld(const QString &naam) const; // case-insensitive; nullptr when absent
    std::vector<Veld> gedeclareerdeVelden() const; // what the main cursor declares
    std::vector<Veld> opgeslagenVelden() const;    // the table's columns
};

// The sort list split into bare field names: "[Order],Regelnummer" -> Order, Regelnummer.
QStringList sorteerVelden(const QString &sortering);

// Tables of an administration (ledger, control records, invoicing, Systeem).
const std::vector<Tabel> &administratieTabellen();
// Tables of the users database (Gebruikers).
const std::vector<Tabel> &gebruikersTabellen();
// A table of either database by name (case-insensitive); nullptr when unknown.
const Tabel *tabel(const QString &naam);

// Tables of the program's own, beside the tables it shares with the ledger
// program: FactuurBTWBerekening.
bool isEigenTabel(const QString &naam);

// The version an administration must carry in Systeem.VersienummerDatabase.
inline constexpr int VersieDatabase = 22;
// Collation of every text column.
inline constexpr const char *TekstCollatie = db::FoldedCollation;

// DDL: the column type of a field, and per table the CREATE TABLE statement
// followed by its CREATE INDEX statements.
QString kolomType(const Veld &veld);
QString quoteNaam(const QString &naam);
QStringList ddl(const Tabel &tabel);
QStringList ddl(const std::vector<Tabel> &tabellen);
// An administration made by an earlier version lacks the indexes added
// since: creates, in one transaction, every further index of the
// administration's tables that the file does not have (tables the file
// lacks are left alone) and answers their names; nothing when none lack
// or when the file is open for reading only.
QStringList vulIndexenAan(db::Database &database);

// An administration made by an earlier version lacks the program's own
// tables: creates, in one transaction, each one the file does not have and
// answers their names; nothing when none lack or when the file is open for
// reading only.
QStringList vulEigenTabellenAan(db::Database &database);

// Field declarations for the cursors: one field, and the fields the main
// cursor of a table declares (stored and calculated, in declared order).
db::FieldDef veldDeclaratie(const Veld &veld);
std::vector<db::FieldDef> veldDeclaraties(const Tabel &tabel);

} // namespace orv::schema
