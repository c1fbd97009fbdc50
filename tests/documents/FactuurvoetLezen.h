#pragma once
// The figures under an invoice's lines read back from the text of its PDF
// (pdftotext with its layout, blanks made single), and added up as a
// customer would: the rows from "Netto" down to the VAT heading, the VAT
// amount of every VAT row (the last figure of the row), against the total
// of "Factuurbedrag".

#include <QString>
#include <QStringList>

#include "platform/core/Format.h"
#include "platform/core/Money.h"

namespace orv::testhulp {

struct GelezenFactuurvoet {
    QStringList regels;   // from "Netto" to "Factuurbedrag", empty lines left out
    Money som;            // the rows and the VAT amounts added up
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
    const qsizetype kop = regel(QStringLiteral("Basis BTW BTW % BTW Bedrag"), netto + 1);
    const qsizetype totaal = regel(QStringLiteral("Factuurbedrag "), kop + 1);
    if (netto < 0 || kop < 0 || totaal < 0) {
        v.fout = QStringLiteral("Netto, de BTW-kop of Factuurbedrag ontbreekt");
        return v;
    }
    const auto laatsteBedrag = [&v](const QString &r) {
        const auto b = fmt::parseMoney(r.section(u' ', -1));
        if (!b)
            v.fout += QStringLiteral("geen bedrag aan het eind van \"%1\"\n").arg(r);
        return b.value_or(Money());
    };
    for (qsizetype i = netto; i <= totaal; ++i) {
        const QString &r = pagina[i];
        if (r.isEmpty())
            continue;
        v.regels << r;
        if (i == totaal)
            v.totaal = laatsteBedrag(r);
        else if (i != kop)
            v.som += laatsteBedrag(r);
    }
    return v;
}

} // namespace orv::testhulp
