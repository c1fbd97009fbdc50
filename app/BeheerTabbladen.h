#pragma once
// The tab forms of the administration tabs join the tab host: the users and
// the log book of "Systeembeheer".

namespace orv {

void registreerBeheerTabbladen();

} // namespace orv
