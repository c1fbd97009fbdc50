#include "data/AdministratieMaker.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QObject>

#include <memory>

#include "data/Wachtwoord.h"
#include "platform/core/DateTime.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"

namespace orv::AdministratieMaker {

namespace {

void zetWaarde(db::Field &veld, const QVariant &waarde)
{
    switch (waarde.typeId()) {
    case QMetaType::QDate:
        veld.setAsDateTime(DateTime::fromDate(waarde.toDate()));
        break;
    case QMetaType::QDateTime:
        veld.setAsDateTime(DateTime::fromDateTime(waarde.toDateTime()));
        break;
    case QMetaType::Bool:
        veld.setAsBoolean(waarde.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        veld.setAsInteger(waarde.toLongLong());
        break;
    case QMetaType::Double:
        veld.setAsFloat(waarde.toDouble());
        break;
    default:
        veld.setAsString(waarde.toString());
        break;
    }
}

// Creates a new file at `pad` and fills it with `vul`. The file is created
// exclusively: an existing file, also one that another run made a moment
// ago, is refused and left alone. When filling fails, the file this run made
// is removed again.
template <class Vul>
void maakBestand(const QString &pad, db::Database::FileAccess toegang, Vul vul)
{
    if (pad.trimmed().isEmpty())
        throw MaakFout(QObject::tr("Geen bestandsnaam opgegeven"));
    const MaakFout bestaat(QObject::tr("%1 bestaat al en wordt niet overschreven").arg(pad));
    if (QFileInfo::exists(pad))
        throw bestaat;
    const auto mislukt = [&pad](const QString &melding) {
        return MaakFout(QObject::tr("%1 kon niet gemaakt worden: %2").arg(pad, melding));
    };
    db::Database database;
    try {
        database.create(pad, toegang);
    } catch (const db::DatabaseError &fout) {
        if (fout.kind() == db::DatabaseError::Kind::Exists)
            throw bestaat;
        throw mislukt(fout.message());
    }
    const auto opruimen = [&] {
        try {
            database.close();
        } catch (...) {
        }
        QFile::remove(pad);
    };
    try {
        vul(database);
        database.close();
    } catch (const db::Error &fout) {
        opruimen();
        throw mislukt(fout.message());
    } catch (const MaakFout &) {
        opruimen();
        throw;
    } catch (const std::exception &fout) {
        opruimen();
        throw mislukt(QString::fromLocal8Bit(fout.what()));
    }
}

QDate periodeBegin(int jaar, int maand)
{
    return QDate(jaar, maand, 1);
}

} // namespace

void maakTabellen(db::Database &database, const std::vector<schema::Tabel> &tabellen)
{
    database.startTransaction();
    try {
        for (const QString &opdracht : schema::ddl(tabellen))
            database.execute(opdracht);
        database.commit();
    } catch (...) {
        database.rollback();
        throw;
    }
    database.forgetSchema();
}

void schrijfRijen(db::Database &database, const std::vector<Rij> &rijen)
{
    QObject eigenaar;
    QHash<QString, db::Table *> cursors;
    database.startTransaction();
    try {
        for (const Rij &rij : rijen) {
            db::Table *&cursor = cursors[rij.tabel];
            if (!cursor) {
                cursor = new db::Table(&database, rij.tabel, {}, &eigenaar);
                cursor->open();
            }
            cursor->append();
            for (const auto &[naam, waarde] : rij.waarden)
                if (!waarde.isNull())
                    zetWaarde(cursor->fieldByName(naam), waarde);
            cursor->post();
        }
        for (db::Table *cursor : std::as_const(cursors))
            cursor->close();
        database.commit();
    } catch (...) {
        for (db::Table *cursor : std::as_const(cursors))
            if (cursor->isEditing())
                cursor->cancel();
        database.rollback();
        throw;
    }
}

std::vector<Rij> legeRijen(const QDate &vandaag)
{
    const int jaar = vandaag.year();
    Rij systeem{QStringLiteral("Systeem"), {{"VersienummerDatabase", schema::VersieDatabase}}};

    Rij controle{QStringLiteral("Controlebestand"), {}};
    for (int maand = 1; maand <= 12; ++maand) {
        const QString nn = QStringLiteral("%1").arg(maand, 2, 10, QLatin1Char('0'));
        const QDate begin = periodeBegin(jaar, maand);
        controle.waarden.append({QStringLiteral("Begindatum") + nn, begin});
        controle.waarden.append({QStringLiteral("Einddatum") + nn, begin.addMonths(1).addDays(-1)});
    }
    controle.waarden.append({"Periodenummer", 1});
    controle.waarden.append({"Maximumperiode", 12});
    controle.waarden.append({"PercentageBTW01", 21.0});
    controle.waarden.append({"PercentageBTW02", 9.0});
    controle.waarden.append({"BTWKodeHoog", 1});
    controle.waarden.append({"BTWKodeLaag", 2});
    controle.waarden.append({"SMTPPort", 25});
    controle.waarden.append({"EmailMaximumAantal", 250});
    return {systeem, controle};
}

Rij thuisvaluta()
{
    return {QStringLiteral("FactuurValutakode"),
            {{"Valutakode", 0}, {"Omschrijving", "Euro"}, {"OmschrijvingVerkort", "EUR"}, {"Koers", 1.0},
             {"GrootboekOptelwaarde", 0}, {"Afrondingspositie", 2}}};
}

void vulLeeg(db::Database &database, const QDate &vandaag)
{
    maakTabellen(database, schema::administratieTabellen());
    schrijfRijen(database, legeRijen(vandaag));
}

void vulDemo(db::Database &database, const QDate &vandaag)
{
    maakTabellen(database, schema::administratieTabellen());
    schrijfRijen(database, demoRijen(vandaag));
}

void maakLeeg(const QString &pad, const QDate &vandaag)
{
    maakBestand(pad, db::Database::FileAccess::Shared, [&](db::Database &database) { vulLeeg(database, vandaag); });
}

void maakNieuw(const QString &pad, const QDate &vandaag)
{
    maakBestand(pad, db::Database::FileAccess::Shared, [&](db::Database &database) {
        vulLeeg(database, vandaag);
        schrijfRijen(database, {thuisvaluta()});
    });
}

void maakDemo(const QString &pad, const QDate &vandaag)
{
    maakBestand(pad, db::Database::FileAccess::Shared, [&](db::Database &database) { vulDemo(database, vandaag); });
}

void maakGebruikers(const QString &pad, const QString &wachtwoord)
{
    if (wachtwoord.trimmed().isEmpty())
        throw MaakFout(QObject::tr("Het wachtwoord mag niet leeg zijn"));
    // Hashing can fail too (no memory for it); inside maakBestand that
    // failure becomes a MaakFout like any other. Only its owner may read the
    // file of password hashes.
    maakBestand(pad, db::Database::FileAccess::OwnerOnly, [&](db::Database &database) {
        const QString hash = hashWachtwoord(wachtwoord);
        maakTabellen(database, schema::gebruikersTabellen());
        schrijfRijen(database, {{QStringLiteral("Gebruikers"),
                                 {{"Naam", QString::fromLatin1(EersteGebruiker)},
                                  {"Wachtwoord", hash},
                                  {"Rechten", QString(AantalRechten, QLatin1Char('1'))}}}});
    });
}

} // namespace orv::AdministratieMaker
