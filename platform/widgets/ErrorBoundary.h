#pragma once
// The one place where an exception that no code caught ends: no exception
// may cross the Qt event loop. Application::notify catches whatever an event
// handler throws; guarded() wraps a callable for QTimer::singleShot,
// QMetaObject::invokeMethod or a signal connection so that it catches too.
// Both hand the exception to the handler installed with setErrorHandler
// (the program installs its application error handler there). The platform's
// silent abort is dropped before it reaches the handler.

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include <QApplication>

namespace orv::ui {

using ErrorHandler = std::function<void(QObject *sender, std::exception_ptr error)>;

// Installs the handler (an empty one restores the default, which only
// writes the error to the debug log). Returns the previous handler.
ErrorHandler setErrorHandler(ErrorHandler handler);

// Hands an error to the handler. Never throws: an exception that escapes the
// handler itself is written to the debug log and dropped.
void handleError(QObject *sender, std::exception_ptr error) noexcept;

// True for the platform's silent abort, which ends an action without a message.
bool isSilentAbort(std::exception_ptr error) noexcept;

// Wraps f so that calling the result never throws. Arguments that f does
// not take (a signal's) are dropped.
template <class F>
auto guarded(QObject *sender, F f)
{
    return [sender, f = std::move(f)](auto &&...args) mutable noexcept {
        try {
            if constexpr (std::is_invocable_v<F &, decltype(args)...>)
                f(std::forward<decltype(args)>(args)...);
            else
                f();
        } catch (...) {
            handleError(sender, std::current_exception());
        }
    };
}

// The application object: every event goes through notify, which catches.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace orv::ui
