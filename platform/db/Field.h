#pragma once
// One field of the current record of a dataset. Fields belong to their
// dataset (Dataset::fieldByName) and live while it does; they read and write
// the dataset's current record buffer.
//
// Reading: isNull(), asString(), asInteger(), asFloat(), asMoney(),
// asBoolean(), asDateTime(), value(). A null number reads as 0, a null text as
// "", a null Boolean as false.
// Writing (dataset in edit or insert state, or in onCalcFields for calculated
// fields): setAsString/Integer/Float/Money/Boolean/DateTime, setValue, clear.
// - Text is cut to the field's width.
// - A Yes/No field assigned nothing (null, clear()) holds no.
// - A number outside the field's range raises FieldError (Range); text that a
//   number or date field cannot read raises FieldError (Conversion).
// - A read-only field, or a dataset not in edit/insert state, raises
//   DatabaseError.
// Display: text() uses the display values ("J;N") or the display format;
// editText() the edit format. setText() is what a data-aware control calls
// with typed text: the same as setAsString, except that with the dataset's
// text guard on, text the field cannot take leaves the field empty, silently,
// and that a field declared roundTypedToCents rounds the number to cents.
// A field may set its own guard, which then overrides the dataset's.

#include <cstdint>
#include <optional>

#include <QString>
#include <QVariant>

#include "platform/core/DateTime.h"
#include "platform/core/Money.h"
#include "platform/db/FieldDef.h"

namespace orv::db {

class Dataset;

class Field {
public:
    Field(Dataset &dataset, FieldDef def, int index);
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    const QString &name() const { return m_def.name; }
    FieldKind kind() const { return m_def.kind; }
    int size() const { return m_def.effectiveSize(); }
    const FieldDef &def() const { return m_def; }
    int index() const { return m_index; }
    Dataset &dataset() const { return m_dataset; }
    bool isReadOnly() const { return m_def.readOnly; }
    bool isCalculated() const { return m_def.calculated; }
    bool isLookup() const { return m_def.isLookup(); }
    bool isStored() const { return m_def.isStored(); }
    bool isNumeric() const;

    // These last over a close and re-open.
    void setDisplayFormat(const QString &mask);
    void setEditFormat(const QString &mask);
    void setDisplayValues(const QString &values);
    void setReadOnly(bool readOnly);
    void setTextGuard(std::optional<bool> on);   // unset: the dataset's guard
    bool textGuard() const;                      // the guard setText() honours

    bool isNull() const;
    bool isModified() const;   // assigned since the edit or insert began
    QVariant value() const;    // null: invalid QVariant; qlonglong, double, bool, QDateTime or QString
    QString asString() const;  // text(): as shown, without display format; numbers with ',' decimals
    qint64 asInteger() const;
    double asFloat() const;
    Money asMoney() const;
    bool asBoolean() const;
    DateTime asDateTime() const;

    void setValue(const QVariant &value);
    void setAsString(const QString &text);
    void setAsInteger(qint64 value);
    void setAsFloat(double value);
    void setAsMoney(Money value);
    void setAsBoolean(bool value);
    void setAsDateTime(DateTime value);
    void clear();

    QString text() const;       // display text
    QString editText() const;   // text for an edit control
    void setText(const QString &text);   // typed text; honours textGuard()
    // Why the field would not take this typed text (it cannot be read as
    // the field's kind, or lies outside its range); empty when it would.
    QString textError(const QString &text) const;

    // Layer internals.
    void resetDef(FieldDef def) { m_def = std::move(def); }

private:
    const QVariant &raw() const;
    QVariant fromText(const QString &text) const;
    void assign(QVariant canonical);
    void checkRange(double value) const;

    Dataset &m_dataset;
    FieldDef m_def;
    int m_index;
};

} // namespace orv::db
