/*
 * Routes exceptions that reach the event loop, or a guarded callable, to one replaceable handler
 * held in a function-local static. The silent abort and null errors are dropped first. qCritical
 * logging is the fallback when no handler is set or when the handler itself throws.
 */
#include "platform/widgets/ErrorBoundary.h"

#include <QDebug>

#include "platform/db/Errors.h"


namespace orv::ui {

namespace {

ErrorHandler &currentHandler()
{
    // Built on first use; empty until setErrorHandler installs one.
    static ErrorHandler handler;
    return handler;
}

void logUnhandled(std::exception_ptr error) noexcept
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        qCritical("Unhandled error: %s", e.what());
    } catch (...) {
        qCritical("Unhandled error of unknown kind");
    }
}

} // namespace

ErrorHandler setErrorHandler(ErrorHandler handler)
{
    return std::exchange(currentHandler(), std::move(handler));
}

bool isSilentAbort(std::exception_ptr error) noexcept
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const orv::db::Abort &) {
        return true;
    } catch (...) {
        return false;
    }
}

void handleError(QObject *sender, std::exception_ptr error) noexcept
{
    // Null and db::Abort errors are dropped before the handler is consulted.
    if (!error || isSilentAbort(error))
        return;
    try {
        if (currentHandler())
            currentHandler()(sender, error);
        else
            logUnhandled(error);
    } catch (...) {
        logUnhandled(std::current_exception());
    }
}

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleError(receiver, std::current_exception());
        // After a caught exception Qt is told the event went unhandled, and the loop goes on.
        return false;
    }
}

} // namespace orv::ui
