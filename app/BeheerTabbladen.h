#pragma once
// The tab forms of the administration tabs join the tab host: the users,
// the log book, the report archive and the report layouts of
// "Systeembeheer", and the report generator.

namespace orv {

void registreerBeheerTabbladen();

} // namespace orv
