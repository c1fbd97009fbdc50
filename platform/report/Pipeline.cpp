/*
 * Pipeline gives out a subclass's fields and values through one case-insensitive lookup that first
 * drops credentials and owner-excluded names. Because fields() and value() both use it, an
 * excluded field is neither listed nor read. MemoryPipeline keeps each row as a value list aligned
 * with its field list. Its cursor runs from 0 to the row count, and the count itself means end of
 * data.
 */
#include "platform/report/Pipeline.h"

namespace orv::report {

// Credentials stay out of every report, whatever a layout asks for.
bool isCredential(const QString &field)
{
    const QString f = field.toLower();
    // A substring match on the lower-cased name, so "OldPassword" or "wachtwoord2" is caught too;
    // only the mail login must match exactly.
    return f.contains(u"password") || f.contains(u"wachtwoord") || f == u"smtpusername";
}

Pipeline::Pipeline(QString name, Mode mode) : m_name(std::move(name)), m_mode(mode) {}

Pipeline::~Pipeline() = default;

QStringList Pipeline::fields() const
{
    QStringList out;
    for (const QString &f : fieldNames()) {
        if (!isExcluded(f))
            out.append(f);
    }
    return out;
}

QString Pipeline::resolve(const QString &field) const
{
    if (isExcluded(field))
        return {};
    for (const QString &f : fieldNames()) {
        if (f.compare(field, Qt::CaseInsensitive) == 0)
            return f;
    }
    return {};
}

bool Pipeline::hasField(const QString &field) const
{
    return !resolve(field).isEmpty();
}

QVariant Pipeline::value(const QString &field) const
{
    const QString f = resolve(field);
    // A traversing pipeline past its last record gives no value, while a single-record pipeline is
    // asked whatever eof says.
    if (f.isEmpty() || (isTraversing() && eof()))
        return {};
    return fieldValue(f);
}

void Pipeline::excludeField(const QString &field)
{
    m_excluded.insert(field.toLower());
}

bool Pipeline::isExcluded(const QString &field) const
{
    return isCredential(field) || m_excluded.contains(field.toLower());
}

MemoryPipeline::MemoryPipeline(QString name, QStringList fields, Mode mode)
    : Pipeline(std::move(name), mode), m_fields(std::move(fields))
{
}

void MemoryPipeline::setFields(const QStringList &fields)
{
    m_fields = fields;
    m_rows.clear();
    m_row = 0;
}

void MemoryPipeline::addRow(const QVariantList &values)
{
    QVariantList row = values;
    // Short rows are padded with invalid values and long ones are cut, so 2 values for 3 fields
    // leaves an invalid third value.
    while (row.size() < m_fields.size())
        row.append(QVariant());
    row.resize(m_fields.size());
    m_rows.push_back(std::move(row));
}

void MemoryPipeline::clear()
{
    m_rows.clear();
    m_row = 0;
}

void MemoryPipeline::setCurrentRow(int row)
{
    m_row = std::clamp(row, 0, int(m_rows.size()));
}

void MemoryPipeline::first()
{
    m_row = 0;
}

void MemoryPipeline::next()
{
    if (m_row < int(m_rows.size()))
        ++m_row;
}

bool MemoryPipeline::eof() const
{
    return m_row >= int(m_rows.size());
}

QVariant MemoryPipeline::fieldValue(const QString &field) const
{
    if (m_row < 0 || m_row >= int(m_rows.size()))
        return {};
    const auto i = m_fields.indexOf(field);
    return i < 0 ? QVariant() : m_rows[size_t(m_row)].at(i);
}

} // namespace orv::report
