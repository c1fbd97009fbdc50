#include "admin/VerwerkingAfbreken.h"

#include <exception>

#include "common/Logboek.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"

namespace orv {

namespace {

void logZoMogelijk(const QString &tekst)
{
    try {
        SchrijfLogboek(tekst);
    } catch (...) {
        // The log book cannot be written now; the caller still tells the user.
    }
}

} // namespace

void VerwerkingAfbreken(db::Database &database, const QString &fout)
{
    try {
        if (database.inTransaction())
            database.rollback();
    } catch (...) {
        // Ending the transaction failed too; the engine undoes it when the connection goes.
    }
    if (!fout.isEmpty())
        logZoMogelijk(fout);
    logZoMogelijk(QStringLiteral("VERWERKING IS AFGEBROKEN"));
}

QString FoutTekst(std::exception_ptr fout)
{
    try {
        std::rethrow_exception(fout);
    } catch (const db::Error &e) {
        return e.message();
    } catch (...) {
        return {};
    }
}

} // namespace orv
