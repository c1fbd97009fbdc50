/*
 * Keeps a cursor over records in one buffer and hands all reading and writing to the do… hooks
 * (doOpen, doFirst, doNext, doInsert, doUpdate, doDelete, doLocate and others), while it tracks
 * the state, the bof and eof flags, one modified flag per field and a saved copy of the record
 * that an edit or insert started from. Field definitions become Field objects, which are found by
 * name through a cache of spellings. Definitions and the database are set while the dataset is
 * closed. Then open reads the first record, edit, insert or append start a change, field
 * assignments go through setBufferValue, and post or cancel end it. Every move first runs
 * checkBrowseMode, which posts or cancels a pending change. Record and state signals are held back
 * while controls are disabled and sent when the last enableControls runs.
 */
#include "platform/db/Dataset.h"

#include <QVarLengthArray>

#include "platform/db/Database.h"
#include "platform/db/Values.h"

namespace orv::db {

Dataset::Dataset(QObject *parent) : QObject(parent) {}

Dataset::~Dataset()
{
    // Runs whenever a database is set, even if the dataset was never opened or is already closed.
    if (m_database)
        m_database->detach(this);
}

Database *Dataset::database() const
{
    return m_database;
}

void Dataset::setDatabase(Database *database)
{
    // Only a closed dataset may change its database; an open one throws.
    if (isActive())
        throw DatabaseError(QStringLiteral("De database van een open dataset kan niet worden gewijzigd"));
    m_database = database;
}

void Dataset::setFieldDefs(std::vector<FieldDef> defs)
{
    if (isActive())
        throw DatabaseError(QStringLiteral("Velden van een open dataset kunnen niet worden gewijzigd"));
    m_declared = std::move(defs);
    // m_defs is the working copy: open rebuilds it from m_declared through doOpen, so definitions
    // set here give fields even before the first open.
    m_defs = m_declared;
    buildFields();
}

void Dataset::addFieldDef(FieldDef def)
{
    if (isActive())
        throw DatabaseError(QStringLiteral("Velden van een open dataset kunnen niet worden gewijzigd"));
    m_declared.push_back(std::move(def));
    m_defs = m_declared;
    buildFields();
}

void Dataset::buildFields()
{
    // Fields outlive a close and re-open with the same fields, so references
    // that forms and rules keep stay valid.
    bool same = m_fields.size() == m_defs.size();
    for (std::size_t i = 0; same && i < m_defs.size(); ++i)
        same = m_fields[i]->name().compare(m_defs[i].name, Qt::CaseInsensitive) == 0;
    if (same) {
        for (std::size_t i = 0; i < m_defs.size(); ++i)
            m_fields[i]->resetDef(m_defs[i]);
    } else {
        // Any other layout destroys all previous Field objects and builds new ones, each with its
        // position as index.
        m_fields.clear();
        for (std::size_t i = 0; i < m_defs.size(); ++i)
            m_fields.push_back(std::make_unique<Field>(*this, m_defs[i], static_cast<int>(i)));
    }
    m_modified.assign(m_defs.size(), false);
    // The spelling cache is rebuilt from the declared names only, so alternative spellings learned
    // by findField are forgotten here.
    m_fieldByExactName.clear();
    m_fieldNames.clear();
    m_derived = false;
    for (std::size_t i = 0; i < m_defs.size(); ++i) {
        m_fieldByExactName.insert(m_fields[i]->name(), static_cast<int>(i));
        m_fieldNames << m_fields[i]->name();
        // m_derived is true if at least one definition is not stored; calculate and setBufferValue
        // skip all derived work when it is false.
        m_derived = m_derived || !m_defs[i].isStored();
    }
}

void Dataset::fieldDefChanged(const Field &field)
{
    // Copies the display and edit settings back into every declared definition with the same name
    // regardless of case, so they survive the next open, which rebuilds m_defs from m_declared.
    for (FieldDef &d : m_declared)
        if (d.name.compare(field.name(), Qt::CaseInsensitive) == 0) {
            d.displayFormat = field.def().displayFormat;
            d.editFormat = field.def().editFormat;
            d.displayValues = field.def().displayValues;
            d.readOnly = field.def().readOnly;
            d.textGuard = field.def().textGuard;
        }
}

int Dataset::storedFieldCount() const
{
    int n = 0;
    for (const auto &d : m_defs)
        n += d.isStored() ? 1 : 0;
    return n;
}

void Dataset::open()
{
    if (isActive())
        return;
    // doOpen works on a copy of the declared definitions and may change it; what it returns
    // becomes the working definitions.
    std::vector<FieldDef> defs = m_declared;
    doOpen(defs);
    m_defs = std::move(defs);
    buildFields();
    // The state is Browse before the database attach and the first read, so the hooks below
    // already run on an open dataset.
    m_state = State::Browse;
    if (m_database)
        m_database->attach(this);
    Record r;
    try {
        doFieldsReady();
        if (doFirst(r)) {
            setCurrent(std::move(r));
            // A dataset with records opens with bof set and eof clear; an empty one has both set.
            m_bof = true;
            m_eof = false;
        } else {
            setCurrent(nullptr);
            m_bof = m_eof = true;
        }
    } catch (...) {
        // Any failure after doOpen undoes the open completely and rethrows, so no opened signal or
        // afterOpen handler is seen.
        m_state = State::Inactive;
        doClose();
        if (m_database)
            m_database->detach(this);
        throw;
    }
    emit opened();
    notifyState();
    afterOpen(*this);
}

void Dataset::close()
{
    if (!isActive())
        return;
    // beforeClose still sees the dataset open and its current record; close itself never posts a
    // pending change.
    beforeClose(*this);
    m_state = State::Inactive;
    doClose();
    if (m_database)
        m_database->detach(this);
    m_hasRecord = false;
    m_buffer = Record{};
    m_eof = m_bof = true;
    // Field objects stay, so a re-open with the same field names keeps them (see buildFields).
    m_modified.assign(m_defs.size(), false);
    emit closed();
    notifyState();
}

void Dataset::databaseClosing()
{
    if (isActive()) {
        m_state = State::Browse;   // pending edits of a closing connection are dropped
        close();
    }
}

void Dataset::raiseState(const char *what) const
{
    // Always throws, naming the dataset by its objectName.
    throw DatabaseError(QStringLiteral("Dataset '%1': %2").arg(objectName(), QString::fromUtf8(what)));
}

void Dataset::checkBrowseMode()
{
    if (!isActive())
        raiseState("de dataset is gesloten");
    if (isEditing()) {
        bool modified = false;
        for (bool m : m_modified)
            modified = modified || m;
        // An insert is always posted, even with nothing typed; an edit is posted only if some
        // field was assigned, otherwise it is cancelled without a write. A failing post throws, so
        // the caller's move does not happen.
        if (modified || m_state == State::Insert)
            post();
        else
            cancel();
    }
}

void Dataset::setCurrent(const Record *record)
{
    // A non-null record is copied and takes the other overload; null gives an empty buffer sized
    // to the definitions, without running calculate.
    if (record)
        return setCurrent(Record(*record));
    m_buffer = Record{};
    m_buffer.values.resize(static_cast<int>(m_defs.size()));
    m_hasRecord = false;
    notifyRecord();
}

void Dataset::setCurrent(Record &&record)
{
    m_buffer = std::move(record);
    m_hasRecord = true;
    // The record's values stay shared with the dataset's own copy until a
    // field is assigned: resizing to the size it has would copy them.
    if (m_buffer.values.size() != static_cast<qsizetype>(m_defs.size()))
        m_buffer.values.resize(static_cast<int>(m_defs.size()));
    // Derived values are computed before the record signal, so listeners see them.
    calculate();
    notifyRecord();
}

void Dataset::calculate()
{
    // Only calculated and lookup fields are touched; stored values are left as they are.
    if (!m_derived)
        return;
    bool any = false;
    for (std::size_t i = 0; i < m_defs.size(); ++i) {
        const FieldDef &d = m_defs[i];
        if (d.calculated) {
            // Calculated fields are cleared to null, to be filled only by the onCalcFields
            // handler.
            m_buffer.values[static_cast<int>(i)] = QVariant();
            any = true;
        } else if (d.isLookup()) {
            QVariant v;
            try {
                QVariantList keys;
                bool allSet = true;
                for (const QString &k : values::splitNames(d.keyFields)) {
                    const Field &f = fieldByName(k);
                    // A lookup gives null when any key field is null or the lookup dataset is
                    // missing or closed.
                    allSet = allSet && !f.isNull();
                    keys << f.value();
                }
                if (allSet && d.lookupDataset && d.lookupDataset->isActive()) {
                    v = d.lookupDataset->lookup(d.lookupKeyFields, keys, d.lookupResultField);
                    v = values::toCanonical(d.kind, v, d.name);
                    if (d.kind == FieldKind::Text && !v.isNull())
                        v = v.toString().left(d.effectiveSize());
                }
            } catch (const Error &) {
                // A failing lookup or conversion leaves this field null instead of stopping the
                // whole calculation.
                v = QVariant();
            }
            m_buffer.values[static_cast<int>(i)] = v;
        }
    }
    // The handler runs only if there is at least one calculated field. During it the state is
    // CalcFields, so its assignments neither mark fields modified nor send signals, and the state
    // is restored even when it throws.
    if (any && !onCalcFields.isEmpty()) {
        const State saved = m_state;
        m_state = State::CalcFields;
        try {
            onCalcFields(*this);
        } catch (...) {
            m_state = saved;
            throw;
        }
        m_state = saved;
    }
}

void Dataset::notifyRecord()
{
    // While controls are disabled the signal is only remembered, to be sent once by
    // enableControls.
    if (m_disableCount > 0)
        m_pendingRecord = true;
    else
        emit recordChanged();
}

void Dataset::notifyState()
{
    if (m_disableCount > 0)
        m_pendingState = true;
    else
        emit stateChanged();
}

void Dataset::setState(State state)
{
    // Only a real change of state sends stateChanged.
    if (m_state == state)
        return;
    m_state = state;
    notifyState();
}

void Dataset::disableControls()
{
    ++m_disableCount;
}

void Dataset::enableControls()
{
    // Calls are counted and nest: two disables need two enables, and an enable at zero is ignored.
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0) {
        const bool record = m_pendingRecord;
        const bool state = m_pendingState;
        m_pendingRecord = m_pendingState = false;
        // On the last enable the held signals go out once each, the state signal before the record
        // signal.
        if (state)
            emit stateChanged();
        if (record)
            emit recordChanged();
    }
}

void Dataset::first()
{
    checkBrowseMode();
    Record r;
    if (doFirst(r)) {
        setCurrent(std::move(r));
        m_eof = false;
    } else {
        setCurrent(nullptr);
        m_eof = true;
    }
    // bof is always set after first; eof only when there is no record. afterScroll runs in both
    // cases.
    m_bof = true;
    afterScroll(*this);
}

void Dataset::last()
{
    checkBrowseMode();
    Record r;
    if (doLast(r)) {
        setCurrent(std::move(r));
        m_bof = false;
    } else {
        setCurrent(nullptr);
        m_bof = true;
    }
    // Mirrors first: eof always set, bof only when there is no record.
    m_eof = true;
    afterScroll(*this);
}

void Dataset::next()
{
    checkBrowseMode();
    Record r;
    // The current record is the position doNext moves from; without one, or at the end, only eof
    // is set and the buffer and afterScroll are left alone.
    if (m_hasRecord && doNext(m_buffer, r)) {
        setCurrent(std::move(r));
        m_bof = m_eof = false;
        afterScroll(*this);
    } else {
        m_eof = true;
    }
}

void Dataset::prior()
{
    checkBrowseMode();
    Record r;
    if (m_hasRecord && doPrior(m_buffer, r)) {
        setCurrent(std::move(r));
        m_bof = m_eof = false;
        afterScroll(*this);
    } else {
        m_bof = true;
    }
}

int Dataset::moveBy(int distance)
{
    int moved = 0;
    // The comma operator calls next and then tests eof. The result is the distance moved, negative
    // backwards: moveBy(5) with two records after the current one moves 2 and returns 2.
    while (distance > 0 && !(next(), m_eof)) {
        --distance;
        ++moved;
    }
    while (distance < 0 && !(prior(), m_bof)) {
        ++distance;
        --moved;
    }
    return moved;
}

bool Dataset::isEmpty() const
{
    // An insert in progress counts as not empty, even with no stored record.
    return m_state != State::Insert && !m_hasRecord;
}

int Dataset::recordCount()
{
    if (!isActive())
        raiseState("de dataset is gesloten");
    return doRecordCount();
}

void Dataset::edit()
{
    if (isEditing())
        return;
    if (!isActive())
        raiseState("de dataset is gesloten");
    // Editing an empty dataset starts an append instead.
    if (!m_hasRecord)
        return append();
    checkCanModify();
    beforeEdit(*this);
    Record r;
    // The record is read again before editing; if that fails the dataset is refreshed and a
    // conflict is thrown.
    if (!doReread(m_buffer, r)) {
        readAgainAfterConflict();
        raiseConflict();
    }
    m_buffer = r;
    m_buffer.values.resize(static_cast<int>(m_defs.size()));
    calculate();
    // The freshly read record is kept as m_saved: cancel restores it and writeRecord passes it to
    // doUpdate as the old values.
    m_saved = m_buffer;
    m_savedHadRecord = true;
    m_modified.assign(m_defs.size(), false);
    setState(State::Edit);
    notifyRecord();
}

void Dataset::startNew()
{
    checkBrowseMode();
    checkCanModify();
    beforeInsert(*this);
    // The current record, or its absence, is kept so cancel can return to it.
    m_saved = m_buffer;
    m_savedHadRecord = m_hasRecord;
    m_buffer = Record{};
    m_buffer.values.resize(static_cast<int>(m_defs.size()));
    // New records start with stored booleans false and every other field null.
    for (std::size_t i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].kind == FieldKind::Boolean && m_defs[i].isStored())
            m_buffer.values[static_cast<int>(i)] = false;
    m_modified.assign(m_defs.size(), false);
    setState(State::Insert);
    try {
        // onNewRecord runs in Insert state, so values it sets count as typed; a failure cancels
        // back to the previous record and rethrows.
        onNewRecord(*this);
        calculate();
    } catch (...) {
        cancel();
        throw;
    }
    notifyRecord();
}

void Dataset::insert()
{
    m_appending = false;
    startNew();
}

void Dataset::append()
{
    m_appending = true;
    startNew();
}

void Dataset::post()
{
    if (!isActive())
        raiseState("de dataset is gesloten");
    if (!isEditing())
        return;
    // Only an insert opens its own transaction, and only when connected and no transaction runs
    // yet; otherwise its writes join the running one with no commit here.
    Database *db = m_state == State::Insert ? database() : nullptr;
    const bool ownTransaction = db && db->isConnected() && !db->inTransaction();
    if (ownTransaction)
        db->startTransaction();
    Record r;
    bool writing = false;   // this record's own write began (not a handler's)
    bool written = false;
    // Nothing of this post is kept: the other cursors keep what they show,
    // this one its typed values (after a conflict: the file's).
    const auto undo = [&] {
        if (ownTransaction) {
            if (db->inTransaction())
                db->rollbackQuietly();
            if (written)
                doForgetInsert(r);
        }
    };
    try {
        beforePost(*this);
        // The write goes through a copy, so the buffer keeps the typed values if it fails; after
        // success this copy becomes the current record.
        r = m_buffer;
        writing = true;
        writeRecord(r);
        written = true;
        if (ownTransaction)
            db->commit();
    } catch (const ConflictError &) {
        // Another cursor's conflict met in a handler leaves what is typed here.
        undo();
        // writing is still false when beforePost threw, and the buffer is then left untouched.
        if (writing)
            readAgainAfterConflict();
        throw;
    } catch (...) {
        undo();
        throw;
    }
    m_modified.assign(m_defs.size(), false);
    // The state is set directly and stateChanged sent afterwards, once the written record is
    // current.
    m_state = State::Browse;
    m_saved = Record{};
    setCurrent(std::move(r));
    m_bof = m_eof = false;
    notifyState();
    afterPost(*this);
}

void Dataset::writeRecord(Record &record)
{
    try {
        if (m_state == State::Insert) {
            // An insert always writes, with the flags of the fields that were set.
            doInsert(record, m_modified);
            return;
        }
        bool modified = false;
        for (std::size_t i = 0; i < m_defs.size(); ++i)
            modified = modified || (m_modified[i] && m_defs[i].isStored());
        // An edit writes only if a stored field was assigned; changes to calculated or lookup
        // fields alone write nothing.
        if (modified)
            doUpdate(m_saved, record, m_modified);
    } catch (const DatabaseError &error) {
        // The postError handler sees every DatabaseError before it is rethrown.
        postError(*this, error);
        throw;
    }
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    const bool hadRecord = m_savedHadRecord;
    Record saved = std::move(m_saved);
    m_saved = Record{};
    m_modified.assign(m_defs.size(), false);
    m_state = State::Browse;
    // setCurrent recalculates the restored record; an insert that began on an empty dataset
    // returns to an empty buffer with bof and eof set.
    setCurrent(hadRecord ? &saved : nullptr);
    if (!hadRecord)
        m_eof = m_bof = true;
    notifyState();
    afterCancel(*this);
}

void Dataset::deleteRecord()
{
    if (!isActive())
        raiseState("de dataset is gesloten");
    // Deleting during an insert only drops the new record; during an edit the change is dropped
    // first and the record is deleted as it was read.
    if (m_state == State::Insert)
        return cancel();
    if (m_state == State::Edit)
        cancel();
    if (!m_hasRecord)
        throw DatabaseError(QStringLiteral("Er is geen record om te verwijderen"));
    checkCanModify();
    beforeDelete(*this);
    const Record deleted = m_buffer;
    try {
        doDelete(deleted);
    } catch (const ConflictError &) {
        // After a conflict the dataset is refreshed before the error goes on.
        readAgainAfterConflict();
        throw;
    }
    Record r;
    // doAfterDelete chooses the record shown next; without one the dataset is empty.
    if (doAfterDelete(deleted, r)) {
        setCurrent(std::move(r));
        m_bof = m_eof = false;
    } else {
        setCurrent(nullptr);
        m_bof = m_eof = true;
    }
    afterDelete(*this);
}

std::vector<int> Dataset::resolveFields(const QString &names) const
{
    std::vector<int> result;
    for (const QString &n : values::splitNames(names))
        result.push_back(fieldByName(n).index());
    if (result.empty())
        throw DatabaseError(QStringLiteral("Geen velden opgegeven"));
    return result;
}

QVariantList Dataset::canonicalValues(const std::vector<int> &fields, const QVariantList &values) const
{
    if (static_cast<std::size_t>(values.size()) != fields.size())
        throw DatabaseError(QStringLiteral("Het aantal waarden past niet bij het aantal velden"));
    QVariantList result;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field &f = field(fields[i]);
        const QVariant &v = values[static_cast<int>(i)];
        // Text and memo keys are compared as strings: null stays null, anything else becomes the
        // string of its canonical value.
        if (f.kind() == FieldKind::Text || f.kind() == FieldKind::Memo)
            result << (v.isNull() ? QVariant() : QVariant(values::toCanonical(f.kind(), v, f.name()).toString()));
        else
            result << values::toCanonical(f.kind(), v, f.name());
    }
    return result;
}

bool Dataset::matches(const Field &field, const QVariant &have, const QVariant &want, LocateOptions options)
{
    // A null search value matches only a null field value.
    if (want.isNull())
        return have.isNull();
    if (have.isNull())
        return false;
    switch (field.kind()) {
    case FieldKind::Text:
    case FieldKind::Memo: {
        const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString h = have.toString();
        const QString w = want.toString();
        // With partialKey a prefix is enough, e.g. have "Rotterdam", want "rot" matches when case
        // is ignored too.
        return options.partialKey ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
    }
    case FieldKind::Float:
    case FieldKind::DateTime:
        // Floats and date-times are compared as doubles, booleans as booleans, every other kind as
        // 64-bit integers.
        return have.toDouble() == want.toDouble();
    case FieldKind::Boolean:
        return have.toBool() == want.toBool();
    default:
        return have.toLongLong() == want.toLongLong();
    }
}

bool Dataset::locate(const QString &fields, const QVariantList &values, LocateOptions options)
{
    checkBrowseMode();
    const std::vector<int> idx = resolveFields(fields);
    const QVariantList wanted = canonicalValues(idx, values);
    Record r;
    // When nothing is found the cursor, bof and eof stay as they were, and afterScroll does not
    // run.
    if (!doLocate(idx, wanted, options, r))
        return false;
    setCurrent(std::move(r));
    m_bof = m_eof = false;
    afterScroll(*this);
    return true;
}

bool Dataset::locate(const QString &field, const QVariant &value, LocateOptions options)
{
    return locate(field, QVariantList{value}, options);
}

QVariant Dataset::lookup(const QString &keyFields, const QVariantList &values, const QString &resultField)
{
    if (!isActive())
        raiseState("de dataset is gesloten");
    const std::vector<int> idx = resolveFields(keyFields);
    const QVariantList wanted = canonicalValues(idx, values);
    const Field &result = fieldByName(resultField);
    Record r;
    if (!doLocate(idx, wanted, {}, r))
        return {};
    const QVariant v = r.values.value(result.index());
    // Date-time results come back wrapped in DateTime from their double value.
    if (result.kind() == FieldKind::DateTime && !v.isNull())
        return QVariant::fromValue(DateTime(v.toDouble()));
    return v;
}

void Dataset::refresh()
{
    checkBrowseMode();
    Record r;
    // The current record, when there is one, is passed as the position to return to.
    if (doRefresh(m_hasRecord ? &m_buffer : nullptr, r)) {
        setCurrent(std::move(r));
        m_bof = m_eof = false;
    } else {
        setCurrent(nullptr);
        m_bof = m_eof = true;
    }
    // Unlike the record and state signals, refreshed is dropped, not held back, while controls are
    // disabled.
    if (m_disableCount == 0)
        emit refreshed();
}

void Dataset::raiseConflict() const
{
    // Throws a ConflictError carrying m_conflictMessage.
    throw ConflictError(m_conflictMessage);
}

void Dataset::readAgainAfterConflict()
{
    // The conflict is what the user is told; a file that cannot be read now
    // shows at the next step.
    try {
        if (isEditing())
            cancel();
        refresh();
    } catch (const Error &) {
    } catch (const Abort &) {
    }
}

QVariant Dataset::storedValue(const Record &record, int index) const
{
    // A record's own stored entry wins; otherwise the value is converted to its storage form.
    if (index < record.stored.size())
        return record.stored[index];
    return values::toStorage(field(index).kind(), record.values.value(index));
}

void Dataset::takeStoredValues(const QStringList &fields)
{
    // Works only during an edit, on m_saved, the old record that writeRecord hands to doUpdate.
    if (m_state != State::Edit)
        return;
    QVector<QVariant> now;
    if (!doReadStored(m_saved, now))
        return;
    // When the sizes differ, m_saved.stored is rebuilt: field positions keep their current stored
    // values, positions past the fields take the values just read.
    if (m_saved.stored.size() != now.size()) {
        QVector<QVariant> stored(now.size());
        for (int f = 0; f < now.size(); ++f)
            stored[f] = f < fieldCount() ? storedValue(m_saved, f) : now[f];
        m_saved.stored = std::move(stored);
    }
    for (const QString &name : fields) {
        const int f = fieldByName(name).index();
        if (f < now.size())
            m_saved.stored[f] = now[f];
    }
}

void Dataset::databaseRolledBack()
{
    if (!isActive())
        return;
    if (isEditing()) {
        // A change in progress is dropped without afterCancel, and the buffer goes back to the
        // saved record before refresh repositions.
        m_modified.assign(m_defs.size(), false);
        m_state = State::Browse;
        m_buffer = m_savedHadRecord ? m_saved : Record{};
        m_hasRecord = m_savedHadRecord;
        m_saved = Record{};
        notifyState();
    }
    refresh();
}

namespace {

// Puts a dataset's current record back when a record shown for a while is done.
struct RestoreBuffer {
    Record &buffer;
    bool &hasRecord;
    Record saved;
    bool hadRecord;
    ~RestoreBuffer()
    {
        buffer = std::move(saved);
        hasRecord = hadRecord;
    }
};

} // namespace

void Dataset::readThrough(const Record &record, const std::function<void()> &fn)
{
    // The current record is moved out into the guard, then the given one is copied in; no signals
    // are sent and the state does not change.
    RestoreBuffer restore{m_buffer, m_hasRecord, std::move(m_buffer), m_hasRecord};
    m_buffer = record;
    if (m_buffer.values.size() != static_cast<qsizetype>(m_defs.size()))
        m_buffer.values.resize(static_cast<int>(m_defs.size()));
    m_hasRecord = true;
    calculate();
    fn();
}

// fill returns false to stop, and writes each record's values straight into the buffer; derived
// values are computed before each call of fn.
void Dataset::readThroughEach(const std::function<bool(QVector<QVariant> &)> &fill, const std::function<void()> &fn)
{
    RestoreBuffer restore{m_buffer, m_hasRecord, std::move(m_buffer), m_hasRecord};
    m_buffer = Record{};
    m_hasRecord = true;
    const auto size = static_cast<qsizetype>(m_defs.size());
    // The buffer's values are its own: each record is written over the last
    // one without being allocated again.
    while (fill(m_buffer.values)) {
        if (m_buffer.values.size() != size)
            m_buffer.values.resize(size);
        calculate();
        fn();
    }
}

Bookmark Dataset::bookmark() const
{
    // On an empty dataset the bookmark is marked invalid.
    return Bookmark{m_buffer.rowId, m_hasRecord};
}

bool Dataset::gotoBookmark(const Bookmark &bookmark)
{
    // A pending change is posted or cancelled first, even when the bookmark turns out to be
    // invalid.
    checkBrowseMode();
    if (!bookmark.valid)
        return false;
    Record r;
    if (!doGoto(bookmark, r))
        return false;
    setCurrent(std::move(r));
    m_bof = m_eof = false;
    afterScroll(*this);
    return true;
}

Field *Dataset::findField(const QString &name) const
{
    // The name as declared, the usual case, without building anything.
    const auto exact = m_fieldByExactName.constFind(name);
    if (exact != m_fieldByExactName.constEnd())
        return m_fields[static_cast<std::size_t>(*exact)].get();
    // Another spelling (case, quotes): searched once, then known by that spelling too.
    const QString n = values::unquoteName(name);
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i]->name().compare(n, Qt::CaseInsensitive) == 0) {
            m_fieldByExactName.insert(name, static_cast<int>(i));
            return m_fields[i].get();
        }
    return nullptr;
}

Field &Dataset::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    // Throws with the requested name when findField finds nothing.
    throw DatabaseError(QStringLiteral("Veld '%1' niet gevonden").arg(name));
}

QStringList Dataset::fieldNames() const
{
    return m_fieldNames;
}

const QVariant &Dataset::bufferValue(int index) const
{
    // Out-of-range indexes give a reference to one shared null that lives as long as the program.
    static const QVariant null;
    if (index < 0 || index >= m_buffer.values.size())
        return null;
    return m_buffer.values[index];
}

void Dataset::setBufferValue(int index, QVariant canonical)
{
    // Indexes outside the buffer are ignored.
    if (index < 0 || index >= m_buffer.values.size())
        return;
    m_buffer.values[index] = std::move(canonical);
    // Assignments from the onCalcFields handler only store the value.
    if (m_state == State::CalcFields)
        return;
    m_modified[static_cast<std::size_t>(index)] = true;
    // Without derived fields, or when the target is itself derived, only the assigned field's
    // signal is sent, and none while controls are disabled.
    if (!m_derived || !m_defs[static_cast<std::size_t>(index)].isStored()) {
        if (m_disableCount == 0)
            emit fieldChanged(m_fields[static_cast<std::size_t>(index)].get());
        return;
    }
    // The calculated and lookup values follow; their controls are told
    // of those that changed.
    QVarLengthArray<std::pair<int, QVariant>, 8> afgeleid;
    for (std::size_t i = 0; i < m_defs.size(); ++i)
        if (!m_defs[i].isStored())
            afgeleid.push_back({static_cast<int>(i), m_buffer.values[static_cast<int>(i)]});
    // The values of the derived fields are recorded before recalculating, so only those that
    // changed get a signal; while controls are disabled none of these signals is sent or held
    // back.
    calculate();
    if (m_disableCount > 0)
        return;
    emit fieldChanged(m_fields[static_cast<std::size_t>(index)].get());
    for (const auto &[i, voor] : afgeleid)
        if (m_buffer.values[i] != voor)
            emit fieldChanged(m_fields[static_cast<std::size_t>(i)].get());
}

bool Dataset::bufferModified(int index) const
{
    // Indexes outside the flags count as not modified.
    return index >= 0 && static_cast<std::size_t>(index) < m_modified.size() && m_modified[static_cast<std::size_t>(index)];
}

} // namespace orv::db
