/*
 * Keeps one printer choice and one optional replacement for the installed-printer list in
 * function-local statics, shared by every caller in the process. printerFor reads both: it checks
 * for a choice, asks installedPrinters for the current list, and falls back when the chosen
 * printer is not in it.
 */
#include "platform/report/PrinterChoice.h"

#include <QPrinterInfo>

namespace orv::report {

namespace {

QString &chosenName()
{
    static QString name;
    return name;
}

std::function<QStringList()> &source()
{
    static std::function<QStringList()> s;
    return s;
}

} // namespace

void PrinterChoice::choose(const QString &printerName)
{
    chosenName() = printerName;
}

QString PrinterChoice::chosen()
{
    return chosenName();
}

QStringList PrinterChoice::installedPrinters()
{
    return source() ? source()() : QPrinterInfo::availablePrinterNames();
}

void PrinterChoice::setInstalledPrintersSource(std::function<QStringList()> s)
{
    source() = std::move(s);
}

QString PrinterChoice::printerFor(const QString &current)
{
    if (!hasChoice())
        return current;
    const QStringList installed = installedPrinters();
    if (installed.contains(chosen()))
        return chosen();
    // Example: chosen "A" with installed {"B", "C"} gives "B"; with nothing installed it gives the
    // literal "Default".
    return installed.isEmpty() ? QStringLiteral("Default") : installed.first();
}

} // namespace orv::report
