#pragma once
// The report generator's own connection to the administration, as the
// generator opens it: read-only; the credentials (report::isCredential) give
// no value to any query, and a query that would compare, join or otherwise
// read one is refused naming the column; the engine's temporary files are
// bounded (MaxTijdelijkeOpslag), so a query that sorts or groups without
// end stops with a message that names the bound.

#include <memory>

#include <QString>

namespace orv {

namespace db {
class Database;
}

class GeneratorVerbinding {
public:
    static constexpr qint64 MaxTijdelijkeOpslag = 256LL * 1024 * 1024;

    static std::unique_ptr<db::Database> open(const QString &administratie);
};

} // namespace orv
