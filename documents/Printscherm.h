#pragma once
// The screen and the print step shared by the print tabs of invoices, order
// confirmations and packing slips: the group "Parameters" with its rows of
// labelled edits ("t/m" between a range's two edits), the sort order beside
// it, the tab's own groups below, and the start button "&Overzicht starten"
// centred under everything. The widgets are made in the order of the screen,
// so the tab order follows it.

#include <functional>
#include <memory>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QSpinBox;
class QToolButton;
class QWidget;

namespace orv {

namespace db {
class DataSource;
class Dataset;
} // namespace db
namespace report {
class DataSourcePipeline;
}
namespace ui {
class ButtonEdit;
}

struct Printscherm {
    explicit Printscherm(QWidget *tab);

    QWidget *tab = nullptr;
    QGroupBox *parameters = nullptr;   // GroupBoxParameters
    QGridLayout *rooster = nullptr;
    int rijen = 0;

    // The next row of the parameters: the label (the edit's buddy), the
    // edit, and "t/m" with the second edit of a range.
    void regel(const QString &tekst, QWidget *van, QWidget *tm = nullptr);
    // Makes the start button and lays out the screen: the parameters with
    // `rechts` beside them (the sort order first), `onder` below them.
    QToolButton *plaats(const QList<QWidget *> &rechts, const QList<QWidget *> &onder = {});
};

QCheckBox *MaakVinkje(const QString &naam, bool aan, QWidget *ouder);
// The number of copies: 1 to 9.
QSpinBox *MaakAantalEdit(const QString &naam, QWidget *ouder);
// The name of a layout file (at most 100 characters), chosen with its button.
ui::ButtonEdit *MaakLayoutEdit(const QString &naam, QWidget *ouder);
struct PipelineBron {
    const char *naam;
    db::DataSource *bron;
    report::Pipeline::Mode modus;
};
using Pipelinebronnen = std::vector<PipelineBron>;
// The pipelines over the sources, named as layout files name them.
std::vector<std::unique_ptr<report::DataSourcePipeline>> MaakPipelines(const Pipelinebronnen &bronnen);
// The pipelines through which layout files reach the data of a print: over
// the sources, except those named as one of `eigen`, which come in their
// place.
void KoppelPipelines(report::Report &rapport, std::vector<std::unique_ptr<report::DataSourcePipeline>> &pipelines,
                     const Pipelinebronnen &bronnen, const std::vector<report::Pipeline *> &eigen = {});

// The numbers (`nummerveld`) of the records of a print's selection whose
// KodeVerwerking is 0, in its order; read without calculating a record,
// and the cursor does not move.
std::vector<qint64> OpenDocumenten(db::Dataset &selectie, const QString &nummerveld);

struct Printopdracht {
    std::function<void()> voorDetail;   // before each detail of the layout's main band
    QString apparaat;                   // a device name; an unknown one prints to the screen
    int exemplaren = 1;
    QWidget *ouder = nullptr;
    QString soort;                      // in the failure message: "De <soort> konden niet geprint worden: …"
};
// Prints a loaded layout on the chosen printer; a failure is shown and logged.
report::Report::Outcome PrintMetLayout(report::Report &rapport, report::ReportLayout layout, const Printopdracht &opdracht);

} // namespace orv
