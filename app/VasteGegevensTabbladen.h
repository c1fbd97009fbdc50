#pragma once
// Registers the fixed-data tab forms and the statistics print tabs
// (masterdata/) with the tab host, each under its class name.

namespace orv {

void RegistreerVasteGegevensTabbladen();

} // namespace orv
