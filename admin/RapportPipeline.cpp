/*
 * Runs a report query on the given connection and hands its rows to the layout. The constructor
 * chains one query into a data source and then into the named pipeline, so each open() refills the
 * pipeline the layout already holds. open() binds the parameters and runs the query under the
 * value-size bound, with a stop dialog when a window is given.
 */
#include "admin/RapportPipeline.h"

#include <optional>

#include <QLocale>
#include <QScopeGuard>

#include "admin/FrmQueryStoppen.h"
#include "admin/GeneratorRapport.h"
#include "admin/QueryBouwer.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/report/DataSourcePipeline.h"

namespace orv {

namespace {

// Turns an engine error into the message open() returns. The TooLarge reason gets a lowercase
// first letter so it reads on after the colon. The bounds print with Dutch grouping, for example
// "100.000" rows, 256 MB and 10 MB.
QString melding(const db::DatabaseError &fout)
{
    using Kind = db::DatabaseError::Kind;
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    if (fout.kind() == Kind::Interrupted)
        return QStringLiteral("De query is gestopt voordat alle gegevens gelezen waren");
    if (fout.kind() == Kind::TooLarge) {
        QString reden = fout.message();
        if (!reden.isEmpty())
            reden[0] = reden[0].toLower();
        return QStringLiteral("De query is gestopt: %1. Een rapport leest ten hoogste %2 rijen of %3 MB aan gegevens, "
                              "en geen waarde groter dan %4 MB; beperk de query, bijvoorbeeld met WHERE of LIMIT")
            .arg(reden, nl.toString(RapportPipeline::MaxRijen),
                 nl.toString(RapportPipeline::MaxGegevens / (1024 * 1024)),
                 nl.toString(RapportPipeline::MaxWaarde / (1024 * 1024)));
    }
    return QStringLiteral("De query kan niet worden uitgevoerd: ") + fout.message();
}

} // namespace

RapportPipeline::RapportPipeline(db::Database &database)
    : m_database(database)
    , m_query(std::make_unique<db::Query>(&database, QStringList{}))
    , m_bron(std::make_unique<db::DataSource>(m_query.get()))
    , m_pipeline(std::make_unique<report::DataSourcePipeline>(GeneratorRapport::Pipeline, m_bron.get()))
{
    m_query->setReadLimit(MaxRijen, MaxGegevens);
}

RapportPipeline::~RapportPipeline() = default;

QString RapportPipeline::open(const GebouwdeQuery &query, QWidget *venster)
{
    m_query->close();
    m_query->setSql(query.sql.split(QLatin1Char('\n')));
    try {
        // The names come from the SQL text itself, so a name the built query gives no value for
        // stops here, before anything runs.
        for (const QString &naam : m_query->paramNames()) {
            if (!query.parameters.contains(naam))
                return QStringLiteral("De query kan niet worden uitgevoerd: parameter :%1 heeft geen waarde").arg(naam);
            m_query->paramByName(naam).setValue(query.parameters.value(naam));
        }
        // The value-size bound is set on the whole connection, so the guard puts the previous
        // value back whether open() returns or throws.
        const int waarde = m_database.setMaxValueSize(MaxWaarde);
        const auto terug = qScopeGuard([&] { m_database.setMaxValueSize(waarde); });
        // The dialog is destroyed when the try block ends or throws, which is before the guard
        // restores the value-size bound.
        std::optional<TFrmQueryStoppen> stoppen;
        if (venster)
            stoppen.emplace(m_database, venster);
        m_query->open();
    } catch (const db::DatabaseError &fout) {
        // The query is closed after a failure, so the next open() starts from a closed query.
        m_query->close();
        return melding(fout);
    }
    return {};
}

report::Pipeline &RapportPipeline::pipeline()
{
    return *m_pipeline;
}

} // namespace orv
