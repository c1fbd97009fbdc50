/*
 * Turns an exception that nobody caught into a message box and a log row, chosen by kind.
 * Workstation conflicts and database errors are reported and the program goes on; anything else is
 * reported and the event loop is told to exit with code 1. beschrijfFout reduces any exception to
 * a class name and a text. logVeilig and toonVeilig swallow their own failures, so VerwerkFout
 * never throws.
 */
#include "common/FoutAfhandeling.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <QCoreApplication>

#include "common/Logboek.h"
#include "common/Meldingen.h"
#include "platform/db/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

namespace {

QString typeNaam(const std::type_info &type)
{
    int status = 0;
    // Demangles through the Itanium ABI. The buffer comes from malloc, hence std::free; when
    // demangling fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void *)> naam(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                 std::free);
    return QString::fromUtf8(status == 0 && naam ? naam.get() : type.name());
}

// Writes to the log book without ever throwing.
void logVeilig(const QString &tekst) noexcept
{
    try {
        // A row left in edit on the log table is discarded before the new entry is written.
        if (db::Table *logboek = gekoppeldLogboek(); logboek && logboek->isEditing())
            logboek->cancel();
        SchrijfLogboek(tekst);
    } catch (...) {
        // The log book cannot take it (read-only file, lost connection): the
        // message box still tells the user.
    }
}

void toonVeilig(const QString &tekst) noexcept
{
    try {
        ToonFout(tekst);
    } catch (...) {
    }
}

} // namespace

FoutOmschrijving beschrijfFout(std::exception_ptr fout)
{
    try {
        std::rethrow_exception(fout);
    } catch (const db::Error &e) {
        return {e.className(), e.message()};
    } catch (const std::exception &e) {
        return {typeNaam(typeid(e)), QString::fromUtf8(e.what())};
    } catch (...) {
        return {QStringLiteral("Exception"), QStringLiteral("Onbekende fout")};
    }
}

void VerwerkFout(QObject *, std::exception_ptr fout)
{
    // A null pointer or a silent abort reports nothing.
    if (!fout || ui::isSilentAbort(fout))
        return;
    // A write that found its record changed by another workstation: the
    // screen shows the file again; the user is told in the dataset's words.
    try {
        std::rethrow_exception(fout);
    } catch (const db::ConflictError &e) {
        toonVeilig(e.message());
        return;
    } catch (...) {
    }
    FoutOmschrijving omschrijving;
    try {
        // Guarded again, so a failure while describing the error still gives the generic class and
        // text.
        omschrijving = beschrijfFout(fout);
    } catch (...) {
        omschrijving = {QStringLiteral("Exception"), QStringLiteral("Onbekende fout")};
    }
    const QString &klasse = omschrijving.klasse;
    // Database errors are matched by class name. For example, EDAOError with melding x is shown
    // and logged as "De database geeft de volgende foutmelding: (EDAOError: x)".
    if (klasse == QLatin1String("EDBEngineError") || klasse == QLatin1String("EDAOError")) {
        const QString tekst = QStringLiteral("De database geeft de volgende foutmelding: (") + klasse
                              + QStringLiteral(": ") + omschrijving.melding + QStringLiteral(")");
        logVeilig(tekst);
        toonVeilig(tekst);
        return;
    }
    if (klasse == QLatin1String("EHelpSystemException"))
        return;
    const QString tekst = QStringLiteral("Er is een fout opgetreden: (") + klasse + QStringLiteral(": ")
                          + omschrijving.melding + QStringLiteral(")");
    logVeilig(tekst);
    toonVeilig(tekst);
    logVeilig(QStringLiteral("Programma wordt gestopt"));
    // exit only asks the event loop to stop; control first returns to whoever called the handler.
    QCoreApplication::exit(1);
}

void installeerFoutAfhandeling()
{
    ui::setErrorHandler(&VerwerkFout);
}

} // namespace orv
