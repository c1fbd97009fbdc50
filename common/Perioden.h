#pragma once
// Bookkeeping periods of the shared control record: periods 1 to 14 and 61
// to 66, each with a begin and an end date (Begindatum01 .. Einddatum66),
// and Maximumperiode, the highest regular period in use.
//
// The routines read TableACtr of the installed TStandJet (StandJet()), on
// the one record of Controlebestand. While there is none or it is closed,
// PeriodeDatum gives date 0 and the list holds no lines.
//
// Caller pattern for choosing a period: MaakPeriodeLijst once, then per
// request run FrmLookupPeriode modally; on OK the first two characters of
// Gekozen() are the period number ("00" is the opening balance, period 0);
// SluitPeriodeLijst when the caller closes.

#include <QStringList>

#include "platform/core/DateTime.h"

namespace orv {

namespace db {
class Dataset;
}
class TFrmLookup;
class TFrmLookupPeriode;

// The begin date of the period, or its end date when einde is true; for a
// number outside 1..14 and 61..66 the begin date of period 1 either way.
DateTime PeriodeDatum(int periode, bool einde);
DateTime PeriodeDatum(const db::Dataset &ctr, int periode, bool einde);

// The lines of the period list: "00: Beginbalans per <begin 1>", "01: <begin>
// t/m <end>", then 02 .. Maximumperiode (at most 14), then 61 .. 66 unless
// zonder61tm66. Dates as dd-mm-yyyy; an empty date gives an empty text.
QStringList PeriodeRegels(const db::Dataset &ctr, bool zonder61tm66);

// Replaces the dialog's lines by the period lines.
void VulPeriodeLijst(TFrmLookup &dialoog, bool zonder61tm66);

// The one period list dialog (owned by these routines); nullptr until
// MaakPeriodeLijst made it and after SluitPeriodeLijst.
extern TFrmLookupPeriode *FrmLookupPeriode;
// Makes FrmLookupPeriode (replacing an earlier one) and fills it.
void MaakPeriodeLijst(bool zonder61tm66);
// Releases FrmLookupPeriode.
void SluitPeriodeLijst();

} // namespace orv
