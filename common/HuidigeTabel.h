#pragma once
// The main window's current table (HuidigeTabel): the table a fixed-data tab
// edits. While it is being edited or inserted the main window refuses to
// leave the tab ("Wijziging is nog niet opgeslagen"). The tab forms name it
// with ZetHuidigeTabel; the main window, which they do not know, registers
// where it goes. Without a registration the name goes nowhere.

#include <functional>

namespace orv {

namespace db {
class Dataset;
}

void ZetHuidigeTabel(db::Dataset *tabel);
void RegistreerHuidigeTabel(std::function<void(db::Dataset *tabel)> zetter);

} // namespace orv
