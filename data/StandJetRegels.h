#pragma once
// Rules of the ledger tables and of the shared control record.

#include "data/Regels.h"

namespace orv::regels {

// The rules of the ledger tables, by table name (Grootboekrekeningen,
// Debiteuren, Crediteuren, Dagboeken, Subtotalen, Budgetten, Kostensoorten,
// Kostenplaatsen, Resultaatgroepen, AfschrijvingGroepen, AfschrijvingControle,
// Controlebestand) plus the tables that only carry the text guard.
Regelset standJetRegels();

// The debtor's display name: Naam, Voorletters and Voorvoegsels, trimmed,
// joined by single blanks, at most 50 characters.
QString debiteurNaam(const QString &naam, const QString &voorletters, const QString &voorvoegsels);

// The proposal for a new debtor or creditor number after the highest one.
qint64 voorgesteldNummer(std::optional<qint64> hoogste);

} // namespace orv::regels
