#pragma once
// Collects the errors that reach the application error handler, so that a
// test can fail on any of them.

#include <exception>

#include <QString>
#include <QStringList>

#include "platform/widgets/ErrorBoundary.h"

namespace orv::test {

inline void vangFouten(QStringList &fouten)
{
    ui::setErrorHandler([&fouten](QObject *, std::exception_ptr fout) {
        try {
            std::rethrow_exception(fout);
        } catch (const std::exception &e) {
            fouten << QString::fromUtf8(e.what());
        }
    });
}

} // namespace orv::test
