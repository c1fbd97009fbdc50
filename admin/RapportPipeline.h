#pragma once
// The data of a report of the report generator: its query run on the
// generator's read-only connection, offered to the layout as the pipeline
// GeneratorRapport::Pipeline (traversing, credentials left out).

#include <memory>

#include <QString>

namespace orv {

namespace db {
class Database;
class DataSource;
class Query;
}
namespace report {
class DataSourcePipeline;
class Pipeline;
}

struct GebouwdeQuery;

class RapportPipeline {
public:
    explicit RapportPipeline(db::Database &database);
    ~RapportPipeline();
    RapportPipeline(const RapportPipeline &) = delete;
    RapportPipeline &operator=(const RapportPipeline &) = delete;

    // Runs the query; a refusal of the engine comes back as a Dutch message.
    QString open(const GebouwdeQuery &query);
    report::Pipeline &pipeline();
    db::Query &query() { return *m_query; }

private:
    std::unique_ptr<db::Query> m_query;
    std::unique_ptr<db::DataSource> m_bron;
    std::unique_ptr<report::DataSourcePipeline> m_pipeline;
};

} // namespace orv
