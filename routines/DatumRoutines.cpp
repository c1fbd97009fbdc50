/*
 * Calendar helpers on DateTime values, reading the day, month and year through its QDate; a value
 * without a valid date gives 0 or is returned unchanged. The week routines start from a
 * Sunday-first weekday and map it to ISO numbering, and IsoWeeknummer counts whole weeks from
 * BeginIsoWeekEen. Moving a month or year relies on DateTime plus or minus a number of days.
 */
#include "routines/DatumRoutines.h"

#include <cmath>

namespace orv {

namespace {

// February has 28 here; DagenInMaand adds the leap day.
constexpr int DagenPerMaand[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool heeftDag(DateTime datum) { return datum.date().isValid(); }

// Week day counted Sunday = 1 to Saturday = 7.
int weekdagVanafZondag(DateTime datum) { return datum.date().dayOfWeek() % 7 + 1; }

DateTime zelfdeDatumInJaar(DateTime datum, int jaren)
{
    const QDate d = datum.date();
    if (!d.isValid())
        return datum;
    // A 29 February becomes 28 so the target date exists in every year.
    const int dag = (d.month() == 2 && d.day() == 29) ? 28 : d.day();
    return DateTime::fromYmd(d.year() + jaren, d.month(), dag);
}

} // namespace

DateTime EersteDagVanMaand(DateTime datum)
{
    const QDate d = datum.date();
    return d.isValid() ? DateTime::fromYmd(d.year(), d.month(), 1) : datum;
}

DateTime LaatsteDagVanMaand(DateTime datum)
{
    const QDate d = datum.date();
    return d.isValid() ? DateTime::fromYmd(d.year(), d.month(), d.daysInMonth()) : datum;
}

int DagVanMaand(DateTime datum) { return datum.date().day(); }

int MaandVanDatum(DateTime datum) { return datum.date().month(); }

int JaarVanDatum(DateTime datum) { return datum.date().year(); }

bool IsSchrikkeljaar(int jaar) { return jaar % 4 == 0 && (jaar % 100 != 0 || jaar % 400 == 0); }

int DagenInMaand(DateTime datum)
{
    const QDate d = datum.date();
    if (!d.isValid())
        return 0;
    return DagenPerMaand[d.month() - 1] + ((d.month() == 2 && IsSchrikkeljaar(d.year())) ? 1 : 0);
}

int IsoWeekdag(DateTime datum)
{
    if (!heeftDag(datum))
        return 0;
    const int weekdag = weekdagVanafZondag(datum);
    // Maps the Sunday-first count to ISO: Sunday (1) becomes 7, Monday (2) becomes 1.
    return weekdag == 1 ? 7 : weekdag - 1;
}

DateTime EindeVanWeek(DateTime datum)
{
    if (!heeftDag(datum))
        return datum;
    // Adds the days left until Sunday; a Sunday gets 0 added.
    return datum + (7 - IsoWeekdag(datum));
}

DateTime BeginIsoWeekEen(int jaar)
{
    const DateTime j = DateTime::fromYmd(jaar, 1, 1);
    // j + 2 is 3 January. The subtraction lands on the Monday of 4 January's week: when 3 January
    // is a Saturday (7), the result is 1 January − 3 = 29 December.
    return j + (4 - weekdagVanafZondag(j + 2));
}

int IsoWeeknummer(DateTime datum)
{
    if (!heeftDag(datum))
        return 0;
    const int jaar = JaarVanDatum(datum);
    // Late-December days on or after next year's week-1 Monday already belong to week 1.
    if (BeginIsoWeekEen(jaar + 1) <= datum)
        return 1;
    DateTime begin = BeginIsoWeekEen(jaar);
    // Early-January days before this year's week 1 are counted in the previous ISO year.
    if (begin > datum)
        begin = BeginIsoWeekEen(jaar - 1);
    // trunc drops the time fraction, so whole days divided by 7 give the zero-based week.
    return static_cast<int>(std::trunc(datum - begin)) / 7 + 1;
}

DateTime ZelfdeDagVolgendeMaand(DateTime datum)
{
    if (!heeftDag(datum))
        return datum;
    DateTime r = datum + DagenInMaand(datum);
    // When the month number moved by two, a month was skipped: 31 January + 31 days is 3 March, so
    // the result becomes 1 March − 1, the last day of February.
    if (MaandVanDatum(datum) == MaandVanDatum(r) - 2)
        r = EersteDagVanMaand(r) - 1;
    return r;
}

DateTime ZelfdeDagVorigeMaand(DateTime datum)
{
    if (!heeftDag(datum))
        return datum;
    const int dag = DagVanMaand(datum);
    // Starts on the last day of the previous month and steps back a day at a time until the day
    // number is no larger than the original; 15 March walks from the end of February down to 15
    // February.
    DateTime r = EersteDagVanMaand(datum) - 1;
    while (DagVanMaand(r) > dag)
        r = r - 1;
    return r;
}

DateTime ZelfdeDatumVolgendJaar(DateTime datum) { return zelfdeDatumInJaar(datum, 1); }

DateTime ZelfdeDatumVorigJaar(DateTime datum) { return zelfdeDatumInJaar(datum, -1); }

} // namespace orv
