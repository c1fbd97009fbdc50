#pragma once
// Data pipelines: the named data sources a report layout reads. A traversing
// pipeline is walked by the report (first/next/eof); a single-record pipeline
// only offers the record its owner has made current. Field names are matched
// without regard to case. Credentials are never offered: fields whose names
// mark them as a password or a mail login are left out of every pipeline, and
// owners can exclude more fields.

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orv::report {

// Whether a field's name marks it as a credential (a password or a mail login).
bool isCredential(const QString &field);

class Pipeline {
public:
    enum class Mode { Traversing, SingleRecord };

    explicit Pipeline(QString name, Mode mode = Mode::Traversing);
    virtual ~Pipeline();
    Pipeline(const Pipeline &) = delete;
    Pipeline &operator=(const Pipeline &) = delete;

    const QString &name() const { return m_name; }
    Mode mode() const { return m_mode; }
    bool isTraversing() const { return m_mode == Mode::Traversing; }

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;

    // The fields offered to layouts (also when the data is not open).
    QStringList fields() const;
    bool hasField(const QString &field) const;
    // The value of a field of the current record; an invalid QVariant for an
    // unknown or excluded field or when there is no current record.
    QVariant value(const QString &field) const;

    void excludeField(const QString &field);
    bool isExcluded(const QString &field) const;

protected:
    virtual QStringList fieldNames() const = 0;
    // `field` is spelled as fieldNames() spells it.
    virtual QVariant fieldValue(const QString &field) const = 0;

private:
    QString resolve(const QString &field) const;

    QString m_name;
    Mode m_mode;
    QSet<QString> m_excluded; // lower case
};

// A pipeline over rows held in memory; used by tests and for small lists
// that the program builds itself.
class MemoryPipeline : public Pipeline {
public:
    explicit MemoryPipeline(QString name, QStringList fields = {}, Mode mode = Mode::Traversing);

    void setFields(const QStringList &fields);
    void addRow(const QVariantList &values);   // in the order of the fields
    void clear();
    int rowCount() const { return int(m_rows.size()); }
    int currentRow() const { return m_row; }
    void setCurrentRow(int row);

    void first() override;
    void next() override;
    bool eof() const override;

protected:
    QStringList fieldNames() const override { return m_fields; }
    QVariant fieldValue(const QString &field) const override;

private:
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
    int m_row = 0;
};

} // namespace orv::report
