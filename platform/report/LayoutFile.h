#pragma once
// Layout files: a report layout as JSON text. The reader accepts exactly what
// the writer writes: an unknown key, a value of the wrong kind or out of range
// refuses the whole file with a message that says where. Layouts hold no code
// and no references to other files (images are kept inside the file).
//
// {"format": "orvanta-rapport", "version": 1, "report": {
//    "name": "Factuur",
//    "page": {"paper": "A4", "width": 210, "height": 297, "orientation": "portrait",
//             "margins": {"top": 10, "bottom": 16, "left": 20, "right": 10}},
//    "pipeline": "DBPipelineFacturen",
//    "columns": {"count": 1, "width": 0, "spacing": 0},
//    "bands": {"title": BAND, "pageHeader": BAND, "detail": BAND, "pageFooter": BAND,
//              "summary": BAND, "pageStyle": BAND},
//    "groups": [{"name": "", "pipeline": "", "field": "", "newPage": false,
//                "keepTogether": false, "header": BAND, "footer": BAND}]}}
// BAND: {"height": 12.5, "items": [COMPONENT, ...]}
// COMPONENT: {"type": "label" | "dbText" | "dbCalc" | "memo" | "systemVariable" | "line"
//             | "shape" | "image" | "subReport", "name", "x", "y", "width", "height",
//             "visible", and the keys of its type (see LayoutFile.cpp)}

#include <optional>

#include <QByteArray>
#include <QString>

#include "platform/report/Layout.h"

namespace orv::report {

class LayoutFile {
public:
    static constexpr int Version = 1;

    // Reads a layout file; on failure nullopt and a message naming the file.
    static std::optional<ReportLayout> load(const QString &fileName, QString *error = nullptr);
    static bool save(const ReportLayout &layout, const QString &fileName, QString *error = nullptr);

    static std::optional<ReportLayout> fromJson(const QByteArray &json, QString *error = nullptr);
    static QByteArray toJson(const ReportLayout &layout);
};

} // namespace orv::report
