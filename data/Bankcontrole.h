#pragma once
// Bank-number checks as the table rules call them.

#include <QString>

namespace orv::regels {

bool elfproefGeldig(double rekeningnummer);
bool ibanGeldig(const QString &iban);
bool bicGeldig(const QString &bic);

} // namespace orv::regels
