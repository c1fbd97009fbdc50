#pragma once
// Registers the processing tab forms of the sales documents (documents/)
// with the tab host: completing orders and editing backorders.

namespace orv {

void RegistreerVerwerkingTabbladen();

} // namespace orv
