/*
 * Reads the detail records of a whole selection with one IN query and hands the report the records
 * of one key at a time. The constructor takes the lookup fields out of the field definitions and
 * turns them into calculated fields filled by zoekOp(), which caches what each key combination
 * found until the next lees(). lees() orders the records by key and notes, per key, where its run
 * starts and how long it is; toon() picks one run, and first(), next() and eof() walk only inside
 * that run by record number.
 */
#include "documents/Detailvenster.h"

#include <algorithm>

#include "platform/db/Query.h"
#include "platform/db/RecordList.h"
#include "platform/db/Values.h"

namespace orv {

Detailvenster::Detailvenster(QString naam, db::Database *database, std::vector<db::FieldDef> velden, QString tabel,
                             QString sleutelveld, QString volgorde, Mode modus)
    : Pipeline(std::move(naam), modus)
    , m_query(std::make_unique<db::Query>(database, QStringList()))
    , m_tabel(std::move(tabel))
    , m_sleutelveld(std::move(sleutelveld))
    , m_volgorde(std::move(volgorde))
{
    // Each lookup field is kept with its index, its split key names, its source dataset, the
    // source's key fields and its result field; the definition then becomes a plain calculated
    // field, so the query itself never looks anything up.
    for (std::size_t i = 0; i < velden.size(); ++i) {
        db::FieldDef &d = velden[i];
        if (!d.isLookup())
            continue;
        m_opzoekingen.push_back({int(i), db::values::splitNames(d.keyFields), d.lookupDataset, d.lookupKeyFields,
                                 d.lookupResultField, {}});
        d.lookupDataset = nullptr;
        d.keyFields = d.lookupKeyFields = d.lookupResultField = QString();
        d.calculated = true;
    }
    m_query->setFieldDefs(std::move(velden));
    // Set before any open so fieldNames() has the names at once; lees() sets them again after
    // opening.
    m_velden = m_query->fieldNames();
    // Before the owner's calculations, as the dataset fills lookup fields.
    if (!m_opzoekingen.empty())
        m_query->onCalcFields.add([this](db::Dataset &d) { zoekOp(d); }, db::HandlerOrder::Rules);
}

// Builds a cache code from the text of each key field followed by a separator, so keys "1","23"
// and "12","3" give different codes.
void Detailvenster::zoekOp(db::Dataset &d)
{
    for (Opzoeking &o : m_opzoekingen) {
        QVariantList sleutels;
        QString code;
        bool alle = true;
        for (const QString &s : std::as_const(o.sleutels)) {
            const db::Field &f = d.fieldByName(s);
            alle = alle && !f.isNull();
            sleutels << f.value();
            code += f.asString() + QChar(u'\x1f');
        }
        // A null key, a missing source or a closed source sets nothing on the field.
        if (!alle || !o.bron || !o.bron->isActive())
            continue;
        auto it = o.gevonden.constFind(code);
        if (it == o.gevonden.constEnd()) {
            QVariant waarde;
            try {
                // A failed lookup is cached as a null value, so that key is not tried again until
                // the next lees().
                waarde = o.bron->lookup(o.bronSleutels, sleutels, o.resultaat);
            } catch (const db::Error &) {
            }
            it = o.gevonden.insert(code, waarde);
        }
        // A null result, found or failed, leaves the field unset.
        if (it->isNull())
            continue;
        try {
            d.field(o.veld).setValue(*it);
        } catch (const db::Error &) {
            // What the field cannot hold leaves it empty.
        }
    }
}

Detailvenster::~Detailvenster() = default;

void Detailvenster::sluit()
{
    m_query->close();
    // Without the runs, toon() finds no key until the next lees().
    m_plaatsen.clear();
    m_van = m_aantal = m_positie = 0;
}

void Detailvenster::lees(std::vector<qint64> sleutels)
{
    sluit();
    // Emptied so lookups reflect their sources as they stand at this read.
    for (Opzoeking &o : m_opzoekingen)
        o.gevonden.clear();
    // Sorted and made unique, e.g. 7, 3, 7 becomes 3, 7 and "IN (3,7)"; no keys leave the query
    // closed and every toon() empty.
    std::sort(sleutels.begin(), sleutels.end());
    sleutels.erase(std::unique(sleutels.begin(), sleutels.end()), sleutels.end());
    if (sleutels.empty())
        return;
    QStringList lijst;
    lijst.reserve(int(sleutels.size()));
    for (qint64 s : sleutels)
        lijst << QString::number(s);
    // The key field is bracketed in the SQL as [name].
    const QString sleutel = QLatin1Char('[') + m_sleutelveld + QLatin1Char(']');
    m_query->setSql({QStringLiteral("SELECT * FROM ") + m_tabel,
                     QStringLiteral("WHERE ") + sleutel + QStringLiteral(" IN (") + lijst.join(u',') + u')',
                     QStringLiteral("ORDER BY ") + sleutel +
                         (m_volgorde.isEmpty() ? QString() : QStringLiteral(", ") + m_volgorde) + u';'});
    m_query->open();
    m_velden = m_query->fieldNames();

    // The records of one key lie together: where they start and how many.
    const int veld = m_query->fieldByName(m_sleutelveld).index();
    // The records come ordered by key, so those of one key lie together: keys 3, 3, 7 give 3 at
    // (0, 2) and 7 at (2, 1).
    const std::unique_ptr<db::RecordList> records = m_query->recordList();
    const int aantal = records->count();
    for (int i = 0; i < aantal; ++i) {
        const qint64 s = records->at(i).values.value(veld).toLongLong();
        auto it = m_plaatsen.find(s);
        if (it == m_plaatsen.end())
            m_plaatsen.insert(s, {i, 1});
        else
            ++it->second;
    }
}

void Detailvenster::toon(qint64 sleutel)
{
    const auto it = m_plaatsen.constFind(sleutel);
    // An unknown key gets a count of 0, so eof() is true at once.
    m_van = it == m_plaatsen.constEnd() ? 0 : it->first;
    m_aantal = it == m_plaatsen.constEnd() ? 0 : it->second;
    first();
}

QVariantList Detailvenster::waarden(qint64 sleutel, const QString &veld) const
{
    const auto it = m_plaatsen.constFind(sleutel);
    if (it == m_plaatsen.constEnd())
        return {};
    // Reads the stored values from the record list; the cursor does not move.
    const int index = m_query->fieldByName(veld).index();
    const std::unique_ptr<db::RecordList> records = m_query->recordList();
    QVariantList uit;
    for (int i = it->first; i < it->first + it->second; ++i)
        uit << records->at(i).values.value(index);
    return uit;
}

std::vector<qint64> Detailvenster::Sleutels(db::Dataset &dataset, const QString &veld)
{
    std::vector<qint64> uit;
    // An inactive dataset gives an empty vector.
    if (!dataset.isActive())
        return uit;
    const int index = dataset.fieldByName(veld).index();
    const std::unique_ptr<db::RecordList> records = dataset.recordList();
    const int aantal = records->count();
    uit.reserve(std::size_t(aantal));
    for (int i = 0; i < aantal; ++i)
        uit.push_back(records->at(i).values.value(index).toLongLong());
    return uit;
}

void Detailvenster::first()
{
    m_positie = 0;
    if (m_aantal > 0)
        m_query->setRecordNumber(m_van + 1);
}

void Detailvenster::next()
{
    // The query moves only while another record of this key remains, so the cursor never steps
    // into the next key's run; m_positie reaching m_aantal makes eof() true.
    if (m_positie < m_aantal && ++m_positie < m_aantal)
        m_query->next();
}

bool Detailvenster::eof() const
{
    return m_positie >= m_aantal;
}

QVariant Detailvenster::fieldValue(const QString &veld) const
{
    // With no records shown, every field value is null.
    if (m_aantal == 0 || !m_query->isActive())
        return {};
    const db::Field *f = m_query->findField(veld);
    return f ? f->value() : QVariant();
}

} // namespace orv
