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

// The first start of the report generator: while the setting Rapportbestand
// is empty, makes the report store HelvoraRapport.mdb in the program folder
// `map` (or takes the store already there) and writes its path into the
// setting, so that the report generator works at once. An existing setting
// is kept as it is. When the store cannot be made or opened the setting
// stays empty and the result is false; the report generator then tells the
// user what to do.
bool RichtRapportbestandIn(const QString &map);

} // namespace orv
