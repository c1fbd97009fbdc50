#include "data/RegelKoppeling.h"

#include <QDate>

#include "data/Schema.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"

namespace orv::regels {

// ---- DatasetRecord

QVariant DatasetRecord::waarde(const QString &veld) const
{
    const db::Field *f = m_dataset.findField(veld);
    return f ? f->value() : QVariant();
}

void DatasetRecord::zetWaarde(const QString &veld, const QVariant &waarde)
{
    db::Field *f = m_dataset.findField(veld);
    if (!f)
        return; // not declared by this cursor
    if (waarde.isNull() || !waarde.isValid())
        f->clear();
    else if (waarde.typeId() == QMetaType::QDate)
        f->setAsDateTime(DateTime::fromDate(waarde.toDate()));
    else if (waarde.typeId() == QMetaType::Bool)
        f->setAsBoolean(waarde.toBool());
    else
        f->setValue(waarde);
}

bool DatasetRecord::invoegen() const { return m_dataset.state() == db::Dataset::State::Insert; }

bool DatasetRecord::gewijzigd(const QString &veld) const
{
    if (invoegen())
        return true;
    const db::Field *f = m_dataset.findField(veld);
    if (!f || !f->isModified())
        return false;
    return !m_begin || !m_begin->contains(veld) || m_begin->value(veld) != f->value();
}

// ---- Cursors

db::Table *Cursors::zoekHoofd(const QString &tabel) const
{
    db::Table *t = hoofd.value(tabel);
    return t && t->isActive() ? t : nullptr;
}

db::Table *Cursors::zoekTweede(const QString &tabel) const
{
    db::Table *t = tweede.value(tabel);
    return t && t->isActive() ? t : nullptr;
}

// ---- DatabaseOmgeving

QString probeWaarde(const QVariant &waarde)
{
    if (waarde.typeId() == QMetaType::QString) {
        QString t = waarde.toString();
        return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    }
    return QString::number(waarde.isNull() ? 0 : waarde.toLongLong());
}

bool DatabaseOmgeving::zoek(const QString &tabel, const QString &veld, const QVariant &waarde)
{
    db::Table *t = m_cursors.zoekHoofd(tabel);
    if (t && !t->isEditing())
        return t->locate(veld, waarde);
    // No open cursor to position, or one whose record is being edited (that
    // edit is not disturbed): answer the question all the same.
    return bestaat(tabel, {{veld, Voorwaarde::Soort::Gelijk, waarde}});
}

bool DatabaseOmgeving::aanwezig(const QString &tabel, const QString &veld, const QVariant &waarde)
{
    return m_db.checkAanwezig(tabel, veld, probeWaarde(waarde));
}

bool DatabaseOmgeving::bestaat(const QString &tabel, const QList<Voorwaarde> &voorwaarden)
{
    // Table and field names come from the rules themselves; values are bound.
    QStringList delen;
    QVariantHash params;
    for (int i = 0; i < voorwaarden.size(); ++i) {
        const Voorwaarde &w = voorwaarden.at(i);
        const QString param = QStringLiteral("w%1").arg(i);
        const QString kolom = schema::quoteNaam(w.veld);
        switch (w.soort) {
        case Voorwaarde::Soort::Gelijk:
            delen << kolom + QStringLiteral(" = :") + param;
            break;
        case Voorwaarde::Soort::Ongelijk:
            delen << kolom + QStringLiteral(" <> :") + param;
            break;
        case Voorwaarde::Soort::Kleiner:
            delen << QStringLiteral("COALESCE(%1, 0) < :%2").arg(kolom, param);
            break;
        }
        params.insert(param, w.waarde);
    }
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + schema::quoteNaam(tabel);
    if (!delen.isEmpty())
        sql += QStringLiteral(" WHERE ") + delen.join(QStringLiteral(" AND "));
    return m_db.scalar(sql, params).toLongLong() > 0;
}

QVariant DatabaseOmgeving::huidigeWaarde(const QString &tabel, const QString &veld)
{
    db::Table *t = m_cursors.zoekHoofd(tabel);
    if (!t || t->isEmpty())
        return {};
    const db::Field *f = t->findField(veld);
    return f ? f->value() : QVariant();
}

std::optional<qint64> DatabaseOmgeving::hoogsteNummer(const QString &tabel)
{
    if (!m_cursors.zoekTweede(tabel))
        return std::nullopt;
    // Read from the table itself, so a number taken meanwhile at another
    // workstation is seen; under the write lock when no transaction runs.
    const QString sql = QStringLiteral("SELECT MAX(\"Nummer\") FROM ") + schema::quoteNaam(tabel);
    if (m_db.inTransaction())
        return m_db.scalar(sql).toLongLong();
    m_db.startTransaction();
    try {
        const qint64 hoogste = m_db.scalar(sql).toLongLong();
        m_db.commit();
        return hoogste;
    } catch (...) {
        m_db.rollback();
        throw;
    }
}

std::optional<bool> DatabaseOmgeving::zoekTweedeCursor(const QString &tabel, const QString &veld,
                                                        const QVariant &waarde)
{
    db::Table *t = m_cursors.zoekTweede(tabel);
    if (!t)
        return std::nullopt;
    if (t->locate(veld, waarde))
        return true;
    t->refresh(); // a record added since the cursor was read
    return t->locate(veld, waarde);
}

// ---- Regelbinding

Regelbinding::Regelbinding(Regelset regels) : m_regels(std::move(regels)) {}

void Regelbinding::weiger(db::Dataset &cursor, const QString &melding) const
{
    // A post of a new record holds the write lock while its rules run: the
    // box waits until it is released.
    if (m_melder) {
        if (db::Database *database = cursor.database(); database && database->isConnected())
            database->afterTransaction([melder = m_melder, melding] { melder(melding); });
        else
            m_melder(melding);
    }
    throw db::Abort();
}

void Regelbinding::koppel(db::Table &cursor)
{
    const QString tabel = cursor.tableName();
    registreer(cursor);
    const TabelRegels regels = m_regels.value(tabel);
    cursor.setTextGuard(regels.tekstbewaking);
    for (const QString &veld : regels.onbewaakt)
        if (db::Field *f = cursor.findField(veld))
            f->setTextGuard(false);

    // The rules come before the handlers a form adds to the same events.
    constexpr auto eerst = db::HandlerOrder::Rules;
    auto omgeving = [this](db::Dataset &ds) { return DatabaseOmgeving(*ds.database(), m_cursors); };
    if (regels.nieuwRecord)
        cursor.onNewRecord.add(
            [regels, omgeving](db::Dataset &ds) {
                DatasetRecord r(ds);
                DatabaseOmgeving o = omgeving(ds);
                regels.nieuwRecord(r, o);
            },
            eerst);
    auto invoegen = std::make_shared<bool>(false);
    // The values when an edit begins, so that a field assigned its own value
    // does not count as changed. A state signal that arrives late (controls
    // were disabled) after fields were assigned gives no snapshot: then every
    // assigned field counts as changed.
    auto begin = std::make_shared<QVariantHash>();
    if (regels.voorPost)
        QObject::connect(&cursor, &db::Dataset::stateChanged, &cursor, [begin, &cursor] {
            begin->clear();
            if (cursor.state() != db::Dataset::State::Edit)
                return;
            for (int i = 0; i < cursor.fieldCount(); ++i)
                if (cursor.field(i).isModified()) {
                    begin->clear();
                    return;
                } else {
                    begin->insert(cursor.field(i).name(), cursor.field(i).value());
                }
        });
    if (regels.voorPost)
        cursor.beforePost.add(
            [this, regels, omgeving, invoegen, begin](db::Dataset &ds) {
                DatasetRecord r(ds, begin.get());
                *invoegen = r.invoegen();
                DatabaseOmgeving o = omgeving(ds);
                const QString meldingen = regels.voorPost(r, o);
                if (!meldingen.isEmpty())
                    weiger(ds, meldingen);
            },
            eerst);
    // A key taken all the same (a table whose rules do not probe for it)
    // is refused as the probe would have refused it.
    if (regels.voorPost)
        cursor.postError.add(
            [this](db::Dataset &ds, const db::DatabaseError &fout) {
                if (fout.kind() == db::DatabaseError::Kind::DuplicateKey)
                    weiger(ds, RecordAanwezig);
            },
            eerst);
    if (!regels.herpositieVeld.isEmpty()) {
        const QString veld = regels.herpositieVeld;
        cursor.afterPost.add(
            [veld, invoegen, &cursor](db::Dataset &) {
                if (!*invoegen)
                    return;
                *invoegen = false;
                cursor.repositionAfterInsert(veld, cursor.fieldByName(veld).value());
            },
            eerst);
    }
    if (regels.voorVerwijderen)
        cursor.beforeDelete.add(
            [this, regels, omgeving](db::Dataset &ds) {
                DatasetRecord r(ds);
                DatabaseOmgeving o = omgeving(ds);
                const QString melding = regels.voorVerwijderen(r, o);
                if (!melding.isEmpty())
                    weiger(ds, melding);
            },
            eerst);
    if (regels.berekend)
        cursor.onCalcFields.add(
            [regels](db::Dataset &ds) {
                DatasetRecord r(ds);
                regels.berekend(r);
            },
            eerst);
}

} // namespace orv::regels
