#pragma once
// The base of every cursor: Table, Query and MemDataset.
//
// States: Inactive (closed), Browse, Edit, Insert (CalcFields while the
// onCalcFields handler runs).
// Navigation: first, last, next, prior, moveBy; eof() is true after next()
// passed the last record (the cursor stays on it) and on an empty dataset;
// bof() after first() or after prior() passed the first record.
// Editing: edit() starts an edit of the current record (re-reading it first),
// insert()/append() start a new record (onNewRecord sets its defaults),
// post() writes it (a table writes only the modified fields), cancel() drops
// it, deleteRecord() removes the current record. edit() on an empty dataset
// appends. Navigation, locate and refresh first post a pending edit or insert.
// bookmark()/gotoBookmark() return to a record (e.g. after a grid read ahead
// with the controls disabled).
// Events (DatasetEvent: any number of handlers, the table rules of a data
// module first): beforePost and beforeDelete refuse by throwing Abort; the
// record then stays in its state with the typed values. An error of the
// engine during post leaves the record in its state too; postError's
// handlers see it first and may turn it into a refusal by throwing Abort.
// A new record is posted inside one write transaction (the caller's, when
// one runs): its beforePost handlers and its insert see the file as no other
// workstation can change it in between, so a check that a key is free still
// holds when the record is written. Those handlers therefore run under the
// write lock and must not wait for the user; a message for the user goes
// through Database::afterTransaction().
// locate(): on one or more fields (names separated by ';'), exact and
// case-sensitive unless the options say otherwise; on success the cursor moves
// to the first match in its order, on failure it stays where it was.
// lookup(): the same search, returning one field of the match without moving.
// refresh(): re-reads the records, keeping the current one when it still
// exists (otherwise the one after it).
// Workstations: an update writes the modified fields to the very record that
// was read (by its row id, a renumbering keeps it), and only where each of
// them still holds the value it was read with; another workstation's change
// of another field stays. A delete removes the record only as it was read.
// When the record was removed, or changed in a field this edit changed too
// (for a delete: changed at all), nothing is written: the edit is dropped,
// the dataset reads the file again and ConflictError carries
// conflictMessage(). takeStoredValues() makes the file's present values of
// some fields the ones an edit started from, for a save that merged them
// from the file itself under the write lock.
// Signals reach data sources (and through them controls and report
// pipelines); while disableControls() is in force none are emitted, and
// enableControls() sends one recordChanged/stateChanged at the end.

#include <functional>
#include <memory>
#include <vector>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "platform/db/DatasetEvent.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDef.h"

namespace orv::db {

class Database;
class RecordList;

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;   // text fields: the value is a prefix
};

// A record of a cursor: its row id (or serial for memory records) and the
// values of all its fields in field order, in canonical form.
struct Record {
    qint64 rowId = 0;
    QVector<QVariant> values;
    QVariantList key;   // a table cursor's sort values, as stored
    // A writable cursor's record as the file held it when it was read: per
    // field the column's value exactly as the engine gave it (null for a
    // field of no column); a query adds the row id of its table last (null
    // when its text does not give it). An update or delete finds the record
    // by these, not by what the values read back as.
    QVector<QVariant> stored;
};

struct Bookmark {
    qint64 rowId = 0;
    bool valid = false;
};

class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert, CalcFields };
    Q_ENUM(State)
    using Event = DatasetEvent<Dataset &>;

    explicit Dataset(QObject *parent = nullptr);
    ~Dataset() override;

    // Field declarations; set before opening. None declared: all fields of the
    // source. Declared fields exist from the declaration on; fields stay the
    // same objects over close and re-open.
    void setFieldDefs(std::vector<FieldDef> defs);
    void addFieldDef(FieldDef def);
    const std::vector<FieldDef> &fieldDefs() const { return m_defs; }

    void open();
    void close();
    void setActive(bool active) { active ? open() : close(); }
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);   // returns the distance moved
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const;
    virtual int recordCount();

    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    void checkBrowseMode();   // posts a pending edit or insert

    bool locate(const QString &fields, const QVariantList &values, LocateOptions options = {});
    bool locate(const QString &field, const QVariant &value, LocateOptions options = {});
    QVariant lookup(const QString &keyFields, const QVariantList &values, const QString &resultField);
    virtual void refresh();

    void setConflictMessage(const QString &message) { m_conflictMessage = message; }
    QString conflictMessage() const { return m_conflictMessage; }
    void takeStoredValues(const QStringList &fields);

    Bookmark bookmark() const;
    bool gotoBookmark(const Bookmark &bookmark);

    // The records by their place, for a grid (see RecordList.h); nullptr
    // when the dataset is closed.
    virtual std::unique_ptr<RecordList> recordList() = 0;
    // Shows `record` (of this dataset) through the fields, with its
    // calculated and lookup values, while fn runs; the current record, the
    // state and the controls are not touched.
    void readThrough(const Record &record, const std::function<void()> &fn);

    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    Field &field(int index) const { return *m_fields.at(static_cast<std::size_t>(index)); }
    Field *findField(const QString &name) const;
    Field &fieldByName(const QString &name) const;   // DatabaseError when absent
    QStringList fieldNames() const;

    // Typed text that a field cannot take clears it instead of raising.
    void setTextGuard(bool on) { m_textGuard = on; }
    bool textGuard() const { return m_textGuard; }

    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    Event afterOpen, beforeClose, onNewRecord, beforeInsert, beforeEdit, beforePost, afterPost, afterCancel,
        beforeDelete, afterDelete, afterScroll, onCalcFields;
    DatasetEvent<Dataset &, const DatabaseError &> postError;

    Database *database() const;
    void setDatabase(Database *database);

    // Layer internals (Field, Database).
    const QVariant &bufferValue(int index) const;
    void setBufferValue(int index, QVariant canonical);
    bool bufferModified(int index) const;
    void databaseRolledBack();
    void fieldDefChanged(const Field &field);
    void databaseClosing();

signals:
    void opened();
    void closed();
    void refreshed();
    void stateChanged();
    void recordChanged();            // another record is current, or it was re-read
    void fieldChanged(orv::db::Field *field);

protected:
    // Shows records one after another through the fields, each as
    // readThrough shows one: fill writes the next record's stored values
    // into the values it is given (those of the record shown before; false
    // when there is none), then fn runs with the record shown.
    void readThroughEach(const std::function<bool(QVector<QVariant> &)> &fill, const std::function<void()> &fn);

    // Implemented by each kind of cursor. Navigation methods return the record
    // they moved to, or false when there is none (the cursor then keeps its record).
    virtual void doOpen(std::vector<FieldDef> &defs) = 0;   // may fill defs when none declared
    virtual void doFieldsReady() {}   // the fields exist; before the first record is read
    virtual void doClose() = 0;
    virtual bool doFirst(Record &out) = 0;
    virtual bool doLast(Record &out) = 0;
    virtual bool doNext(const Record &current, Record &out) = 0;
    virtual bool doPrior(const Record &current, Record &out) = 0;
    virtual bool doReread(const Record &current, Record &out) = 0;   // false: gone
    // Re-reads; the record to show: the current one (nullptr: none) or the one after it.
    virtual bool doRefresh(const Record *current, Record &out) = 0;
    virtual int doRecordCount() = 0;
    virtual void doInsert(Record &record, const std::vector<bool> &modified) = 0;
    virtual void doUpdate(const Record &old, Record &record, const std::vector<bool> &modified) = 0;
    virtual void doDelete(const Record &record) = 0;
    // An inserted record whose transaction was rolled back after all.
    virtual void doForgetInsert(const Record &) {}
    // After a delete: the record to show next (false: empty).
    virtual bool doAfterDelete(const Record &deleted, Record &out) = 0;
    virtual bool doLocate(const std::vector<int> &fields, const QVariantList &values,
                          LocateOptions options, Record &out) = 0;
    virtual bool doGoto(const Bookmark &bookmark, Record &out) = 0;
    virtual void checkCanModify() const {}
    // The record's stored values (see Record::stored) as the file holds them
    // now; false when it is gone or the cursor cannot tell.
    virtual bool doReadStored(const Record &, QVector<QVariant> &) { return false; }

    // Helpers for the implementations.
    int storedFieldCount() const;
    std::vector<int> resolveFields(const QString &names) const;
    QVariantList canonicalValues(const std::vector<int> &fields, const QVariantList &values) const;
    static bool matches(const Field &field, const QVariant &have, const QVariant &want, LocateOptions options);
    void setCurrent(const Record *record);   // nullptr: empty
    void setCurrent(Record &&record);
    void raiseState(const char *what) const;
    [[noreturn]] void raiseConflict() const;
    // The stored value of field to compare with: as read, or (a record that
    // was never read) the stored form of its value.
    QVariant storedValue(const Record &record, int field) const;

    Record m_buffer;                 // the current record (with calculated values)
    bool m_hasRecord = false;
    bool m_appending = false;        // the new record was appended, not inserted

private:
    void setState(State state);
    void calculate();
    void writeRecord(Record &record);   // doInsert or doUpdate; postError on failure
    void notifyRecord();
    void notifyState();
    void buildFields();
    void startNew();
    void readAgainAfterConflict();

    QPointer<Database> m_database;
    std::vector<FieldDef> m_declared;
    std::vector<FieldDef> m_defs;    // the fields of the open dataset
    std::vector<std::unique_ptr<Field>> m_fields;
    mutable QHash<QString, int> m_fieldByExactName;   // the declared names, and other spellings asked for
    QStringList m_fieldNames;
    bool m_derived = false;          // calculated or lookup fields exist
    std::vector<bool> m_modified;
    Record m_saved;                  // the record before an edit or insert
    bool m_savedHadRecord = false;
    State m_state = State::Inactive;
    bool m_eof = true;
    bool m_bof = true;
    bool m_textGuard = false;
    int m_disableCount = 0;
    bool m_pendingRecord = false;
    bool m_pendingState = false;
    QString m_conflictMessage = QStringLiteral(
        "Het record is intussen door een andere werkplek gewijzigd of verwijderd; het scherm is bijgewerkt");
};

} // namespace orv::db
