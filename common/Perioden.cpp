/*
 * Reads the period dates from the control record cursor of StandJet, turns them into the lines of
 * the period list, and owns the one period dialog, which is made and released in pairs.
 */
#include "common/Perioden.h"

#include <memory>

#include <QCoreApplication>

#include "common/FrmLookupPeriode.h"
#include "routines/GetalRoutines.h"
#include "data/StandJet.h"
#include "platform/core/Format.h"
#include "platform/db/Dataset.h"

namespace orv {

TFrmLookupPeriode *FrmLookupPeriode = nullptr;

namespace {

std::unique_ptr<TFrmLookupPeriode> periodeLijst;

// The control record cursor, when it is open.
db::Dataset *periodeBron()
{
    TStandJet *jet = StandJet();
    return jet && jet->TableACtr && jet->TableACtr->isActive() ? jet->TableACtr : nullptr;
}

bool bestaandePeriode(int periode)
{
    // Only 1 to 14 and 61 to 66 are real periods; 0, 15 to 60 and anything above 66 are not.
    return (periode >= 1 && periode <= 14) || (periode >= 61 && periode <= 66);
}

db::Field &datumVeld(const db::Dataset &ctr, bool einde, int periode)
{
    // The field name is built from begin or end plus a two-digit number, for example the end of
    // period 3 reads Einddatum03 and the begin of period 61 reads Begindatum61.
    return ctr.fieldByName((einde ? QStringLiteral("Einddatum") : QStringLiteral("Begindatum"))
                           + MetVoorloopNullen(periode, 2));
}

QString datumTekst(const db::Field &veld)
{
    // A null field gives empty text rather than a formatted zero date.
    return veld.isNull() ? QString() : fmt::formatDate(veld.asDateTime());
}

QString periodeRegel(const db::Dataset &ctr, int periode)
{
    return MetVoorloopNullen(periode, 2) + QStringLiteral(": ") + datumTekst(datumVeld(ctr, false, periode))
        + QStringLiteral(" t/m ") + datumTekst(datumVeld(ctr, true, periode));
}

} // namespace

DateTime PeriodeDatum(const db::Dataset &ctr, int periode, bool einde)
{
    // For example, period 0 or period 20 gives Begindatum01, whether einde is true or false.
    if (!bestaandePeriode(periode))
        return datumVeld(ctr, false, 1).asDateTime();
    return datumVeld(ctr, einde, periode).asDateTime();
}

DateTime PeriodeDatum(int periode, bool einde)
{
    const db::Dataset *ctr = periodeBron();
    return ctr ? PeriodeDatum(*ctr, periode, einde) : DateTime();
}

QStringList PeriodeRegels(const db::Dataset &ctr, bool zonder61tm66)
{
    QStringList regels;
    regels << QStringLiteral("00: Beginbalans per ") + datumTekst(datumVeld(ctr, false, 1));
    regels << periodeRegel(ctr, 1);
    const auto maximum = ctr.fieldByName(QStringLiteral("Maximumperiode")).asInteger();
    for (int n = 2; n <= 14; ++n) {
        if (maximum > n - 1)
            regels << periodeRegel(ctr, n);
    }
    // Periods 61 to 66 do not depend on Maximumperiode; they are listed whenever zonder61tm66 is
    // false.
    if (!zonder61tm66) {
        for (int n = 61; n <= 66; ++n)
            regels << periodeRegel(ctr, n);
    }
    return regels;
}

void VulPeriodeLijst(TFrmLookup &dialoog, bool zonder61tm66)
{
    const db::Dataset *ctr = periodeBron();
    dialoog.VulLijst(ctr ? PeriodeRegels(*ctr, zonder61tm66) : QStringList());
}

void MaakPeriodeLijst(bool zonder61tm66)
{
    // The old dialog is released first, so FrmLookupPeriode never points to a dialog that is being
    // replaced.
    SluitPeriodeLijst();
    // A caller that never released the list: it goes before the application
    // object does.
    static const bool opgeruimd = [] {
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { SluitPeriodeLijst(); });
        return true;
    }();
    Q_UNUSED(opgeruimd);
    periodeLijst = std::make_unique<TFrmLookupPeriode>();
    FrmLookupPeriode = periodeLijst.get();
    VulPeriodeLijst(*FrmLookupPeriode, zonder61tm66);
}

void SluitPeriodeLijst()
{
    // The pointer is cleared before the reset, so it never refers to a dialog while that dialog is
    // being destroyed.
    FrmLookupPeriode = nullptr;
    periodeLijst.reset();
}

} // namespace orv
