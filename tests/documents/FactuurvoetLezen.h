#pragma once
// The figures under an invoice's lines read back from the text of its PDF
// (pdftotext with its layout, blanks made single), and added up as a
// customer would: the rows from "Netto" down to the VAT heading, the basis
// and the VAT amount of every VAT row (the first and the last figure of the
// row), against the total of "Factuurbedrag". An invoice without VAT rows
// has no VAT heading: the rows then run from "Netto" to the total.

#include <QString>
#include <QStringList>

#include "platform/core/Format.h"
#include "platform/core/Money.h"

namespace orv::testhulp {

struct GelezenFactuurvoet {
    QStringList regels;   // from "Netto" to "Factuurbedrag", empty lines left out
    Money som;            // the rows and the VAT amounts added up
    Money rijen;          // the rows above the VAT heading added up
    Money basissen;       // the bases of the VAT rows added up
    bool btwKop = false;  // the VAT heading was printed
    Money totaal;         // the printed total
    QString fout;         // what could not be read; empty when all was read
};

inline GelezenFactuurvoet leesFactuurvoet(const QStringList &pagina)
{
    GelezenFactuurvoet v;
    const auto regel = [&pagina](const QString &begin, qsizetype vanaf) {
        for (qsizetype i = vanaf; i < pagina.size(); ++i)
            if (pagina[i].startsWith(begin))
                return i;
        return qsizetype(-1);
    };
    const qsizetype netto = regel(QStringLiteral("Netto "), 0);
    const qsizetype totaal = regel(QStringLiteral("Factuurbedrag "), netto + 1);
    if (netto < 0 || totaal < 0) {
        v.fout = QStringLiteral("Netto of Factuurbedrag ontbreekt");
        return v;
    }
    qsizetype kop = regel(QStringLiteral("Basis BTW BTW % BTW Bedrag"), netto + 1);
    if (kop > totaal)
        kop = -1;
    v.btwKop = kop >= 0;
    const auto bedrag = [&v](const QString &r, int sectie) {
        const auto b = fmt::parseMoney(r.section(u' ', sectie, sectie));
        if (!b)
            v.fout += QStringLiteral("geen bedrag in \"%1\"\n").arg(r);
        return b.value_or(Money());
    };
    for (qsizetype i = netto; i <= totaal; ++i) {
        const QString &r = pagina[i];
        if (r.isEmpty())
            continue;
        v.regels << r;
        if (i == totaal) {
            v.totaal = bedrag(r, -1);
        } else if (i != kop) {
            v.som += bedrag(r, -1);
            if (kop < 0 || i < kop)
                v.rijen += bedrag(r, -1);
            else
                v.basissen += bedrag(r, 0);
        }
    }
    if (kop < 0 && !v.basissen.isZero())
        v.fout += QStringLiteral("BTW-regels zonder kop\n");
    return v;
}

} // namespace orv::testhulp
