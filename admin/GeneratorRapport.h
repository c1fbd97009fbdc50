#pragma once
// A report of the report generator as the report store keeps it (Template):
// its query and its layout, as one JSON text:
//
//   {"format": "orvanta-rapportgenerator", "version": 1,
//    "query": {...RapportQuery...}, "layout": {...a layout file...}}
//
// The layout's data come from one pipeline, named by Pipeline, over the
// query's result. An empty Template is a new report.

#include <optional>

#include <QByteArray>
#include <QString>

#include "admin/RapportQuery.h"
#include "platform/report/Layout.h"

namespace orv {

struct GeneratorRapport {
    static const QString Pipeline;   // "DBPipelineRapport"

    RapportQuery query;
    report::ReportLayout layout;

    static GeneratorRapport nieuw(const QString &naam);
    QByteArray naarBytes() const;
    // nullopt, with the reason in *fout, for a Template that is no report of this kind.
    static std::optional<GeneratorRapport> uitBytes(const QByteArray &bytes, const QString &naam, QString *fout = nullptr);
};

} // namespace orv
