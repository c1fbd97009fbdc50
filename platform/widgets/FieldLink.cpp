/*
 * Connects one control to one field of a data source: source signals become reload requests, and
 * the control's changes go through beginChange and the write methods. The counter m_busy, raised
 * by Busy around the link's own edit and writes, suppresses the reloads those writes set off. The
 * field is looked up by name in the source's dataset on every call. Errors of edits and writes go
 * to handleError with the control as sender.
 */
#include "platform/widgets/FieldLink.h"

#include <QWidget>

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv::ui {

namespace {

// Holds reloads back while the link itself changes the field or the state.
class Busy {
public:
    // Counts rather than flags, so nested guards stack.
    explicit Busy(int &count) : m_count(count) { ++m_count; }
    ~Busy() { --m_count; }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    int &m_count;
};

} // namespace

void writeTypedText(db::Field &field, const QString &text)
{
    try {
        // Only a FieldError empties the field; any other exception goes on to the caller.
        field.setText(text);
    } catch (const db::FieldError &) {
        field.clear();
    }
}

FieldLink::FieldLink(QWidget *control)
    : QObject(control)
    , m_control(control)
{
}

void FieldLink::setDataSource(db::DataSource *source)
{
    // Reconnects before reloading, so the old source's signals no longer reach this link.
    m_source = source;
    connectSource();
    requestReload();
}

void FieldLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    requestReload();
}

void FieldLink::connectSource()
{
    // The previous source's connections go first; with no source the link stays unconnected.
    m_connections.clear();
    if (!m_source)
        return;
    m_connections.onWholeChange(m_source.data(), this, &FieldLink::requestReload,
                                {&db::DataSource::stateChanged, &db::DataSource::recordChanged});
    m_connections.on(m_source.data(), &db::DataSource::fieldChanged, this, &FieldLink::sourceFieldChanged);
}

void FieldLink::sourceFieldChanged(db::Field *changed)
{
    // A null argument counts as a change of every field, so it reloads as well.
    if (!changed || changed == field())
        requestReload();
}

void FieldLink::requestReload()
{
    // While m_busy is above zero the signal is swallowed, and no reload follows afterwards.
    if (m_busy == 0)
        emit reload();
}

db::Dataset *FieldLink::dataset() const
{
    return m_source ? m_source->dataset() : nullptr;
}

db::Field *FieldLink::field() const
{
    db::Dataset *ds = dataset();
    // Null without a source, with a closed dataset or with an empty name.
    if (!ds || !ds->isActive() || m_fieldName.isEmpty())
        return nullptr;
    return ds->findField(m_fieldName);
}

bool FieldLink::isEditing() const
{
    db::Dataset *ds = dataset();
    return ds && ds->isEditing();
}

bool FieldLink::canModify() const
{
    db::Field *f = field();
    if (!f || f->isReadOnly() || f->isCalculated() || f->isLookup())
        return false;
    if (m_control->property("readOnly").toBool() || !m_control->isEnabled())
        return false;
    // m_source is non-null here, since field() found a field only through it.
    return isEditing() || m_source->autoEdit();
}

bool FieldLink::beginChange()
{
    if (!canModify())
        return false;
    if (isEditing())
        return true;
    Busy busy(m_busy);
    try {
        // Success needs edit() to report true and the dataset to be editing afterwards.
        return m_source->edit() && isEditing();
    } catch (...) {
        // A refused edit (the record is gone, a rule aborted it) is handled
        // here, so no error leaves the control's event handler.
        handleError(m_control, std::current_exception());
        return false;
    }
}

void FieldLink::writeText(const QString &text)
{
    db::Field *f = field();
    // Writes only when the dataset already edits; the control calls beginChange first.
    if (!f || !isEditing())
        return;
    Busy busy(m_busy);
    try {
        writeTypedText(*f, text);
    } catch (...) {
        handleError(m_control, std::current_exception());
    }
}

void FieldLink::writeValue(const QVariant &value)
{
    db::Field *f = field();
    if (!f || !isEditing())
        return;
    Busy busy(m_busy);
    try {
        // The inner catch matches writeTypedText: a value the field cannot take clears it, and
        // other errors reach the outer catch.
        try {
            f->setValue(value);
        } catch (const db::FieldError &) {
            f->clear();
        }
    } catch (...) {
        handleError(m_control, std::current_exception());
    }
}

QString FieldLink::displayText() const
{
    db::Field *f = field();
    return f ? f->text() : QString();
}

QString FieldLink::editText() const
{
    db::Field *f = field();
    return f ? f->editText() : QString();
}

} // namespace orv::ui
