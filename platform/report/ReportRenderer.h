#pragma once
// Runs a report layout over its pipelines and lays the result out on pages.
// Rendering goes in two steps: the bands are generated once from the data
// into blocks of drawn elements, then the blocks are placed on pages (page
// breaks, new page per group, groups kept together, columns, sections with
// their own pages). Page numbers and page counts are filled in last, so
// "page N of M" is right in every output.

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QHash>
#include <QString>

#include "platform/core/DateTime.h"
#include "platform/report/Layout.h"
#include "platform/report/Pipeline.h"
#include "platform/report/RenderedDocument.h"

namespace orv::report {

class ReportRenderer {
public:
    // Runs before each detail record of the (sub-)report with that layout
    // name, with the pipelines positioned on the record; the place to reopen
    // the detail data of the record.
    using BeforeGenerate = std::function<void()>;
    // Changes the text a DB text is about to print.
    using GetText = std::function<void(QString &text)>;

    ReportRenderer();
    ~ReportRenderer();

    // Pipelines are not owned; they must outlive rendering.
    void addPipeline(Pipeline *pipeline);
    Pipeline *pipeline(const QString &name) const; // case-insensitive; nullptr when unknown

    void onBeforeGenerate(const QString &reportName, BeforeGenerate handler);
    void onGetText(const QString &componentName, GetText handler);

    // The print date and time of system variables; now when not set.
    void setPrintDateTime(DateTime when) { m_printDateTime = when; }

    // Renders the layout. On failure (a pipeline the layout names is missing,
    // or an event handler threw) the result is empty and `error` says why.
    std::optional<RenderedDocument> render(const ReportLayout &layout, QString *error = nullptr);

private:
    struct Run;
    QHash<QString, Pipeline *> m_pipelines; // lower-case names
    std::map<QString, BeforeGenerate> m_beforeGenerate;
    std::map<QString, GetText> m_getText;
    std::optional<DateTime> m_printDateTime;
};

} // namespace orv::report
