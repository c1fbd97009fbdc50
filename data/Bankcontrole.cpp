/*
 * Checks bank numbers for the table rules: account numbers by the weighted 11-test, an IBAN by its
 * country's length and mod-97 check digits, and a BIC by its length and country part; an empty
 * IBAN or BIC passes.
 */
#include "data/Bankcontrole.h"

// Interim bodies until the shared bank routines are merged in.

#include <cmath>

#include <QHash>

namespace orv::regels {

namespace {
const QString Landcodes = QStringLiteral(
    "AL_AD_AT_BE_BA_BG_HR_CY_CZ_DK_EE_FO_FI_FR_DE_GI_GR_GL_HU_IS_IE_IL_IT_LV_LB_LI_LT_LU_MK_MT_MU_MC_ME_NL_NO_"
    "PL_PT_RO_SM_SA_RS_SK_SI_ES_SE_CH_TN_TR_GB_");
const int Lengtes[] = {28, 24, 20, 16, 20, 22, 21, 28, 24, 18, 20, 18, 18, 27, 22, 23, 27,
                       18, 28, 26, 22, 23, 27, 21, 28, 21, 20, 20, 19, 31, 30, 27, 22, 18,
                       15, 28, 25, 24, 27, 24, 22, 24, 19, 24, 24, 21, 24, 26, 22};

// Index of a two-letter code in Landcodes, whose entries sit three characters apart; the same
// index picks the length from Lengtes, and anything else gives -1.
int landIndex(const QString &code)
{
    if (code.size() != 2)
        return -1;
    for (int i = 0; i * 3 < Landcodes.size(); ++i)
        if (Landcodes.mid(i * 3, 2) == code)
            return i;
    return -1;
}
} // namespace

bool elfproefGeldig(double nummer)
{
    if (nummer < 0)
        return false;
    // Numbers up to 100000000 pass without the test. Above that, 123456789 is padded to 0123456789
    // and weighted 10 down to 1, summing to 165; 165 % 11 == 0, so it passes.
    if (nummer <= 100000000.0)
        return true;
    QString s = QString::number(std::llround(nummer));
    while (s.size() < 10)
        s.prepend(QLatin1Char('0'));
    int som = 0;
    for (int i = 0; i < 10; ++i)
        som += (10 - i) * s.at(i).digitValue();
    return som % 11 == 0;
}

bool ibanGeldig(const QString &iban)
{
    if (iban.isEmpty())
        return true;
    const QString s = iban.toUpper();
    const int land = landIndex(s.left(2));
    if (land < 0 || s.size() != Lengtes[land])
        return false;
    const QString herschikt = s.mid(4) + s.left(4);
    int rest = 0;
    for (QChar c : herschikt) {
        // The remainder mod 97 is kept digit by digit, so no big number is built; a letter counts
        // as two digits, A as 10.
        if (c >= u'0' && c <= u'9')
            rest = (rest * 10 + c.digitValue()) % 97;
        else if (c >= u'A' && c <= u'Z')
            rest = (rest * 100 + (c.unicode() - u'A' + 10)) % 97;
        else
            return false;
    }
    return rest == 1;
}

bool bicGeldig(const QString &bic)
{
    if (bic.isEmpty())
        return true;
    return (bic.size() == 8 || bic.size() == 11) && landIndex(bic.mid(4, 2)) >= 0;
}

} // namespace orv::regels
