#pragma once
// The five kinds of document layout the layout tab edits, each with its own
// default layout file, the title of its file dialog, and exactly the
// pipelines (by the names layout files use) that its print gives a layout,
// in the designer's order. The two control-record pipelines are seen by
// every kind.

#include <vector>

#include <QString>
#include <QStringList>

namespace orv {

struct RapportSoort {
    QString naam;              // as the radio group shows it
    QString standaardLayout;   // file name in the program folder
    QString dialoogTitel;      // of the file dialog that picks a layout
    QString hoofdPipeline;     // the detail band of a new layout runs over it
    QStringList pipelines;     // visible in the designer, in the designer's order
};

// In the order of the radio group: Factuur, Orderbevestiging, Pakbon,
// Etiket debiteur, Etiket pakbonregel.
const std::vector<RapportSoort> &rapportSoorten();
// Every pipeline the tab offers to any kind.
QStringList allePipelines();

} // namespace orv
