#pragma once
// Registers the tab forms of the sales documents (documents/) with the tab
// host, each under its class name.

namespace orv {

void RegistreerDocumentTabbladen();

} // namespace orv
