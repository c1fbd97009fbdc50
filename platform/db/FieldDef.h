#pragma once
// The declaration of one persistent field, as a data module passes it to a
// cursor (Table, Query or MemDataset) before opening it. Written with
// designated initializers, for example
//   {.name = "Nummer", .kind = FieldKind::Integer, .maxValue = 99999, .displayFormat = "#####0"}
//   {.name = "Actief", .kind = FieldKind::Boolean, .displayValues = "J;N"}
//   {.name = "Naam", .kind = FieldKind::Text, .size = 30}
//
// - size: the maximum length of a Text field; 0 means 20.
// - minValue/maxValue: the range of a numeric field. A range with only a
//   maximum runs from 0. Assigning outside it raises FieldError (Range).
// - displayFormat/editFormat: number masks (orv::fmt::formatFloat) for
//   numbers, date-time masks (orv::fmt::formatDateTime) for dates.
// - displayValues: "J;N" style texts for a Boolean (true;false).
// - roundTypedToCents: a number typed (Field::setText) is rounded half away
//   from zero to cents; what code assigns is kept as it is.
// - amount: a sum of money; typed text may write whole units as "5000,-"
//   (orv::fmt::Notation::Amount).
// - calculated: not stored; set in the dataset's onCalcFields handler.
// - lookup: not stored; the value of lookupResultField in the record of
//   lookupDataset whose lookupKeyFields equal this record's keyFields
//   (field lists separated by ';'). The lookup never moves lookupDataset.
//
// Storage column types the layer recognises when a table's fields are taken
// from the table itself (no declarations): INTEGER/INT, SMALLINT, REAL/FLOAT/
// DOUBLE/CURRENCY, BOOLEAN/YESNO, DATETIME/DATE, TEXT(n)/VARCHAR(n), MEMO/
// LONGTEXT (a bare TEXT is a memo).

#include <optional>

#include <QString>

namespace orv::db {

class Dataset;

enum class FieldKind { Integer, SmallInt, Float, Boolean, DateTime, Text, Memo };

struct FieldDef {
    QString name{};
    FieldKind kind = FieldKind::Text;
    int size = 0;
    std::optional<double> minValue{};
    std::optional<double> maxValue{};
    QString displayFormat{};
    QString editFormat{};
    QString displayValues{};
    bool readOnly = false;
    bool calculated = false;
    // Text guard of this field alone; unset: the dataset's.
    std::optional<bool> textGuard{};
    bool roundTypedToCents = false;
    bool amount = false;
    // Lookup field: all four set.
    QString keyFields{};
    Dataset *lookupDataset = nullptr;   // not owned
    QString lookupKeyFields{};
    QString lookupResultField{};

    bool isLookup() const { return lookupDataset != nullptr; }
    bool isStored() const { return !calculated && !isLookup(); }
    int effectiveSize() const { return size > 0 ? size : 20; }
};

} // namespace orv::db
