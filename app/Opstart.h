#pragma once
// The login step of the program block, between the splash and the message
// loop.

#include <QString>

class TStandGeb;

namespace orv {

class TOrvantaHoofdScherm;

// Shows the login dialog against the users database in `map`. On success
// the main window gets the user's name and rights and the result is true.
// When the users database is missing or unreadable a clear message is shown
// instead of a login that can never succeed; then, and when the user stops
// or fails four times, the users database is disconnected and the result is
// false: the program ends.
bool LogGebruikerIn(TStandGeb &standGeb, const QString &map, TOrvantaHoofdScherm &hoofdScherm);

} // namespace orv
