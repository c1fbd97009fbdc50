#pragma once
// The data of a report of the report generator: its query run on the
// generator's read-only connection, offered to the layout as the pipeline
// GeneratorRapport::Pipeline (traversing, credentials left out).
//
// A query never takes the program with it: with a window given, one that
// works longer than a moment shows TFrmQueryStoppen over it and can be
// stopped ("De query is gestopt ..."); and what it reads is bounded (MaxRijen
// rows, MaxGegevens bytes of values, no value over MaxWaarde bytes): beyond
// a bound the query stops and the message says the bounds.

#include <memory>

#include <QString>

class QWidget;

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
    static constexpr int MaxRijen = 100000;
    static constexpr qint64 MaxGegevens = 256LL * 1024 * 1024;
    static constexpr int MaxWaarde = 10 * 1024 * 1024;

    explicit RapportPipeline(db::Database &database);
    ~RapportPipeline();
    RapportPipeline(const RapportPipeline &) = delete;
    RapportPipeline &operator=(const RapportPipeline &) = delete;

    // Runs the query; a refusal of the engine comes back as a Dutch message.
    QString open(const GebouwdeQuery &query, QWidget *venster = nullptr);
    report::Pipeline &pipeline();
    db::Query &query() { return *m_query; }

private:
    db::Database &m_database;
    std::unique_ptr<db::Query> m_query;
    std::unique_ptr<db::DataSource> m_bron;
    std::unique_ptr<report::DataSourcePipeline> m_pipeline;
};

} // namespace orv
