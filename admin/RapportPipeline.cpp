#include "admin/RapportPipeline.h"

#include "admin/GeneratorRapport.h"
#include "admin/QueryBouwer.h"
#include "platform/db/DataSource.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/report/DataSourcePipeline.h"

namespace orv {

RapportPipeline::RapportPipeline(db::Database &database)
    : m_query(std::make_unique<db::Query>(&database, QStringList{}))
    , m_bron(std::make_unique<db::DataSource>(m_query.get()))
    , m_pipeline(std::make_unique<report::DataSourcePipeline>(GeneratorRapport::Pipeline, m_bron.get()))
{
}

RapportPipeline::~RapportPipeline() = default;

QString RapportPipeline::open(const GebouwdeQuery &query)
{
    m_query->close();
    m_query->setSql(query.sql.split(QLatin1Char('\n')));
    try {
        for (const QString &naam : m_query->paramNames()) {
            if (!query.parameters.contains(naam))
                return QStringLiteral("De query kan niet worden uitgevoerd: parameter :%1 heeft geen waarde").arg(naam);
            m_query->paramByName(naam).setValue(query.parameters.value(naam));
        }
        m_query->open();
    } catch (const db::DatabaseError &fout) {
        m_query->close();
        return QStringLiteral("De query kan niet worden uitgevoerd: ") + fout.message();
    }
    return {};
}

report::Pipeline &RapportPipeline::pipeline()
{
    return *m_pipeline;
}

} // namespace orv
