#pragma once
// Runs a report layout over its pipelines and lays the result out on pages.
// Bands are generated record by record into blocks of drawn elements, and
// each block is placed on the page being filled (page breaks, new page per
// group, groups kept together, columns, sections with their own pages). A
// page goes to its output as soon as it is full and its page number and
// count are known, so a long report is never held in memory as a whole:
// - a section that counts its own pages holds its pages until it ends;
// - a layout that prints the page count of the whole document is run twice,
//   first only to count its pages (the events run in both runs);
// - a group kept together is held until it ends.

#include <functional>
#include <map>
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
    // Runs before each record of the (sub-)report with that layout name,
    // with the pipelines positioned on the record, before its group headers
    // and detail band; the place to reopen the detail data of the record.
    using BeforeGenerate = std::function<void()>;
    // Changes the text a DB text is about to print.
    using GetText = std::function<void(QString &text)>;
    // Takes each finished page, in order; false stops the rendering (the
    // output failed and keeps its own message).
    using PageSink = std::function<bool(RenderedPage &&page)>;

    ReportRenderer();
    ~ReportRenderer();

    // Pipelines are not owned; they must outlive rendering.
    void addPipeline(Pipeline *pipeline);
    Pipeline *pipeline(const QString &name) const; // case-insensitive; nullptr when unknown

    void onBeforeGenerate(const QString &reportName, BeforeGenerate handler);
    void onGetText(const QString &componentName, GetText handler);

    // The print date and time of system variables; now when not set.
    void setPrintDateTime(DateTime when) { m_printDateTime = when; }

    // Renders the layout page by page into `sink`. Returns the number of
    // pages; on failure (a pipeline the layout names is missing, an event
    // handler threw, the sink stopped) -1 with `error` saying why. Pages
    // handed over before a failure stay with the sink.
    int renderPages(const ReportLayout &layout, const PageSink &sink, QString *error = nullptr);

    // Runs the report without drawing anything: the number of pages it
    // prints, or -1 on failure with `error` saying why.
    int countPages(const ReportLayout &layout, QString *error = nullptr);

    // Renders all pages into one document (for the preview). On failure the
    // result is empty and `error` says why.
    std::optional<RenderedDocument> render(const ReportLayout &layout, QString *error = nullptr);

private:
    struct Run;
    int renderOnce(const ReportLayout &layout, const PageSink *sink, int knownPageCount, DateTime printTime);
    int run(const std::function<int(DateTime printTime)> &pass, QString *error);

    QHash<QString, Pipeline *> m_pipelines; // lower-case names
    std::map<QString, BeforeGenerate> m_beforeGenerate;
    std::map<QString, GetText> m_getText;
    std::optional<DateTime> m_printDateTime;
};

} // namespace orv::report
