#pragma once
// The tab forms of the administration tabs join the tab host: the users,
// the log book, the report archive and the report layouts of
// "Systeembeheer", the report generator, and the year closing, the price
// list update and the purge of old documents of "Diversen".

namespace orv {

void registreerBeheerTabbladen();

} // namespace orv
