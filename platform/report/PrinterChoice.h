#pragma once
// The printer the user chose for all reports of this run. Before printing,
// a report takes the chosen printer; when that printer is not installed, the
// first installed printer, and when there is none, "Default". With no choice
// made a report keeps the printer it has.

#include <functional>

#include <QString>
#include <QStringList>

namespace orv::report {

class PrinterChoice {
public:
    static void choose(const QString &printerName); // empty: no choice
    static QString chosen();
    static bool hasChoice() { return !chosen().isEmpty(); }

    // The printer a report with printer `current` prints on.
    static QString printerFor(const QString &current);

    // The installed printers; tests replace the list.
    static QStringList installedPrinters();
    static void setInstalledPrintersSource(std::function<QStringList()> source);
};

} // namespace orv::report
