#pragma once
// The application error handler: every exception that no code caught ends
// here (through orv::ui::handleError).
// - A conflict of workstations (db::ConflictError) is shown as its message
//   alone; the program goes on.
// - A database error is shown and logged; the program goes on.
// - A help-system error is ignored.
// - Anything else is shown and logged, "Programma wordt gestopt" is logged,
//   and the application is asked to stop: the event loops end with exit
//   code 1 after the handler returns, without the main window's close
//   handling.
// The handler itself never throws: a log row that cannot be written is
// dropped (after cancelling the log cursor's pending row).

#include <exception>

#include <QString>

class QObject;

namespace orv {

struct FoutOmschrijving {
    QString klasse;    // class name, "EDAOError" for a database error
    QString melding;
};

FoutOmschrijving beschrijfFout(std::exception_ptr fout);

void VerwerkFout(QObject *sender, std::exception_ptr fout);

// Makes VerwerkFout the handler of orv::ui::handleError.
void installeerFoutAfhandeling();

} // namespace orv
