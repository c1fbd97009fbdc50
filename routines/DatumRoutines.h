#pragma once
// Calendar arithmetic on date-time values (day number + time fraction) in
// the proleptic Gregorian calendar: month boundaries, ISO week days and week
// numbers, and the same day a month or a year on or back. Week days run from
// Monday = 1 to Sunday = 7. A value without a calendar day (NaN, far out of
// range) gives 0 from the number routines and comes back unchanged from the
// others. None of them throws.

#include "platform/core/DateTime.h"

namespace orv {

DateTime EersteDagVanMaand(DateTime datum);   // first day of the month, no time part
DateTime LaatsteDagVanMaand(DateTime datum);  // last day of the month, no time part
int DagVanMaand(DateTime datum);              // 1-31
int MaandVanDatum(DateTime datum);            // 1-12
int JaarVanDatum(DateTime datum);
int DagenInMaand(DateTime datum);             // 28-31
bool IsSchrikkeljaar(int jaar);
int IsoWeekdag(DateTime datum);               // 1 (Monday) to 7 (Sunday)
// The Sunday of the ISO week of `datum`; the time part stays.
DateTime EindeVanWeek(DateTime datum);
// The Monday that starts ISO week 1 of `jaar`: the Monday of the week that
// holds 4 January.
DateTime BeginIsoWeekEen(int jaar);
int IsoWeeknummer(DateTime datum);            // 1-53

// The same day in the next month: `datum` plus the days of its month, so
// the time part stays; when that skips a month (31 January + 31 days lands
// in March), the last day of the month in between instead, without time.
DateTime ZelfdeDagVolgendeMaand(DateTime datum);
// The same day in the previous month, or that month's last day when it is
// shorter; no time part.
DateTime ZelfdeDagVorigeMaand(DateTime datum);
// The same date one year later or earlier; 29 February becomes 28 February;
// no time part.
DateTime ZelfdeDatumVolgendJaar(DateTime datum);
DateTime ZelfdeDatumVorigJaar(DateTime datum);

} // namespace orv
