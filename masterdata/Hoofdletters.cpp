/*
 * A validator that turns the text into capitals in place and accepts any input.
 */
#include "masterdata/Hoofdletters.h"

namespace orv {

QValidator::State Hoofdletters::validate(QString &tekst, int &) const
{
    tekst = tekst.toUpper();
    return Acceptable;
}

} // namespace orv
