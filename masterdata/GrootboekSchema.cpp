/*
 * Implements the mask rules of the ledger scheme and the ordering of its lines. dekt compares a
 * mask with an account number padded to six digits, and plaatsbaar checks that a mask's X's run to
 * its end. regels first finds, for each placeable subtotal, the highest covered account, then
 * writes the accounts with their subtotals after them. It ends with the subtotals that were not
 * placed.
 */
#include "masterdata/GrootboekSchema.h"

#include <map>

namespace orv::grootboekschema {

namespace {

constexpr int Posities = 6;

// Pads with leading zeros: 42 becomes "000042". A number above 999999 keeps all its digits and so
// comes out longer.
QString zesCijfers(int rekening)
{
    return QStringLiteral("%1").arg(rekening, Posities, 10, QLatin1Char('0'));
}

} // namespace

bool dekt(const QString &masker, int rekening)
{
    // A negative account or a mask not exactly six long covers nothing.
    if (rekening < 0 || masker.size() != Posities)
        return false;
    const QString nummer = zesCijfers(rekening);
    // Rejects account numbers of seven or more digits.
    if (nummer.size() != Posities)
        return false;
    for (int i = 0; i < Posities; ++i) {
        // X matches case-insensitively. For example, "10xxxx" covers 101234 because positions 0
        // and 1 hold 1 and 0.
        const QChar m = masker.at(i).toUpper();
        if (m != u'X' && m != nummer.at(i))
            return false;
    }
    return true;
}

bool plaatsbaar(const QString &masker)
{
    // "123456" and "12XXXX" can be placed; "12XX34" cannot, because a non-X follows the first X.
    const qsizetype eerste = masker.indexOf(u'X', 0, Qt::CaseInsensitive);
    if (eerste < 0)
        return true;
    for (qsizetype i = eerste; i < masker.size(); ++i)
        if (masker.at(i).toUpper() != u'X')
            return false;
    return true;
}

QList<QStringList> regels(const QList<QStringList> &rekeningen, const QList<Subtotaal> &subtotalen, bool metSubtotalen)
{
    // The account each placed line follows: the highest covered one.
    std::map<qsizetype, int> na;
    // The accounts come in number order, so the last assignment for a subtotal index is its
    // highest covered account.
    if (metSubtotalen) {
        for (const QStringList &rekening : rekeningen) {
            const int nummer = rekening.value(0).toInt();
            for (qsizetype s = 0; s < subtotalen.size(); ++s)
                if (plaatsbaar(subtotalen.at(s).masker) && dekt(subtotalen.at(s).masker, nummer))
                    na[s] = nummer;
        }
    }
    QList<QStringList> uit;
    for (const QStringList &rekening : rekeningen) {
        uit << rekening;
        if (!metSubtotalen)
            continue;
        const int nummer = rekening.value(0).toInt();
        // Puts one empty line before the first subtotal that follows this account.
        bool eerste = true;
        for (qsizetype s = 0; s < subtotalen.size(); ++s) {
            const auto it = na.find(s);
            if (it == na.end() || it->second != nummer)
                continue;
            if (eerste)
                uit << QStringList();
            eerste = false;
            // Each subtotal is followed by an empty line. For example, two masks placed after
            // 100020 give: account, empty, mask 1, empty, mask 2, empty.
            uit << QStringList{subtotalen.at(s).masker, subtotalen.at(s).omschrijving} << QStringList();
        }
    }
    if (metSubtotalen) {
        // This separating empty line is added even when no subtotal is left over.
        uit << QStringList();
        for (qsizetype s = 0; s < subtotalen.size(); ++s)
            if (!na.contains(s))
                uit << QStringList{subtotalen.at(s).masker, subtotalen.at(s).omschrijving};
    }
    return uit;
}

} // namespace orv::grootboekschema
