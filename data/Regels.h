#pragma once
// Table rules of the administration: what runs when a record is created,
// posted or deleted, written as plain functions over a record and the
// environment it is checked against, so that the rules know nothing of
// cursors, widgets or message boxes.

#include <functional>
#include <optional>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "platform/core/Money.h"

namespace orv::regels {

// The refusal of a key that is already taken.
inline const QString RecordAanwezig = QStringLiteral("Record reeds aanwezig; ");

// The record a rule looks at: the current record of the cursor being posted,
// deleted or created. Fields are reached by name; an empty field is a null
// QVariant.
class Record {
public:
    virtual ~Record() = default;
    virtual QVariant waarde(const QString &veld) const = 0;
    virtual void zetWaarde(const QString &veld, const QVariant &waarde) = 0;
    // True while a new record is being inserted (not an edit).
    virtual bool invoegen() const = 0;
    // True when the field was changed in this edit (always true while inserting).
    virtual bool gewijzigd(const QString &veld) const = 0;
};

// One condition of an existence probe: field, comparison, bound value. An
// empty field counts as 0 in a comparison.
struct Voorwaarde {
    enum class Soort { Gelijk, Ongelijk, Kleiner };
    QString veld;
    Soort soort = Soort::Gelijk;
    QVariant waarde;
};

// What the rules look things up in.
class Omgeving {
public:
    virtual ~Omgeving() = default;
    // Exact locate on the main cursor of the table; on success that cursor
    // stays on the record found.
    virtual bool zoek(const QString &tabel, const QString &veld, const QVariant &waarde) = 0;
    // Duplicate-key probe outside the cursors (sees rows of other users).
    virtual bool aanwezig(const QString &tabel, const QString &veld, const QVariant &waarde) = 0;
    // Probe: is there a row meeting all conditions? Never moves a cursor.
    virtual bool bestaat(const QString &tabel, const QList<Voorwaarde> &voorwaarden) = 0;
    // A field of the current record of the table's main cursor (for the
    // control record: its one record). Null when the cursor has no record.
    virtual QVariant huidigeWaarde(const QString &tabel, const QString &veld) = 0;
    // The second cursor on a table (Debiteuren, Crediteuren): nullopt when it
    // is not open, otherwise the highest key held (0 when empty).
    virtual std::optional<qint64> hoogsteNummer(const QString &tabel) = 0;
    // Locate on the second cursor; nullopt when it is not open.
    virtual std::optional<bool> zoekTweedeCursor(const QString &tabel, const QString &veld,
                                                 const QVariant &waarde) = 0;
};

// Value readers: an empty field reads as 0, no, the empty text, date 0.
Money bedrag(const Record &r, const QString &veld);
qint64 geheel(const Record &r, const QString &veld);
bool janee(const Record &r, const QString &veld);
QString tekst(const Record &r, const QString &veld);
double getal(const Record &r, const QString &veld);
double datum(const Record &r, const QString &veld); // day number, time fraction kept
bool leeg(const Record &r, const QString &veld);
double datumWaarde(const QVariant &v);

// "Naam01".."Naam14" style names.
QString veldNr(const QString &basis, int nummer);

// True when the fixed-point value of any of the fields differs from 0.
bool heeftBedragen(const Record &r, const QStringList &velden);
// Fields base+01..base+last.
QStringList reeks(const QString &basis, int eerste, int laatste);

// The rules of one table. Every member may be empty.
struct TabelRegels {
    // Defaults of a new record.
    std::function<void(Record &, Omgeving &)> nieuwRecord = {};
    // Checks before a post: the collected messages, each ending in "; " (empty:
    // the post may go on).
    std::function<QString(Record &, Omgeving &)> voorPost = {};
    // Checks before a delete: the one refusal message, or empty.
    std::function<QString(Record &, Omgeving &)> voorVerwijderen = {};
    // Calculated fields, set each time a record is read.
    std::function<void(Record &)> berekend = {};
    // Key to locate after the cursor was refreshed following an insert.
    QString herpositieVeld = {};
    // Typed text a field cannot take is cleared instead of refused (the
    // guard covers every field of the cursor but those in onbewaakt).
    bool tekstbewaking = true;
    QStringList onbewaakt = {};
};

using Regelset = QHash<QString, TabelRegels>; // by table name

} // namespace orv::regels
