#pragma once
// Rules of the invoicing tables and of the invoicing control record.

#include <QDate>

#include "data/Regels.h"

namespace orv::regels {

// The rules of the invoicing tables, by table name.
Regelset standFacRegels();

// The G-account amount of an invoice: base × percentage, cut to whole
// units, divided by 100 (so truncated to cents). 0 unless Factuurkode is 1.
Money gResultaat(qint64 factuurkode, Money basis, Money percentage);

// The fields of a new invoicing control record, created in the given year.
QVariantHash standaardControlebestand(int jaar);

} // namespace orv::regels
