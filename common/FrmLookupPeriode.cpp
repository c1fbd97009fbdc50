/*
 * Sets the period dialog's object name, title and label; all behaviour comes from TFrmLookup.
 */
#include "common/FrmLookupPeriode.h"

#include <QLabel>

namespace orv {

TFrmLookupPeriode::TFrmLookupPeriode(QWidget *parent)
    : TFrmLookup(parent)
{
    setObjectName(QStringLiteral("FrmLookupPeriode"));
    setWindowTitle(QStringLiteral("Selecteren periode"));
    LabelZoekTekst->setText(QStringLiteral("Kies de gewenste periode:"));
}

} // namespace orv
