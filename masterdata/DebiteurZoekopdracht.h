#pragma once
// The query of the debtor search: the debtors whose chosen column begins
// with (first choice) or contains (the other choices) the typed text, in any
// case, ordered by that column. The column comes only from the fixed list of
// choices, and the text is bound as a parameter: a quote, '%' or '_' in it is
// searched for as it stands, while '*' and '?' typed by the user stand for
// any number of characters and any one character.

#include <QString>
#include <QStringList>

namespace orv {

struct DebiteurZoekopdracht {
    // The choices of "Zoeken op:", in order.
    static QStringList keuzes();
    // The column searched for a choice ("Naam", "Adres", ...); "Naam" for a
    // choice outside the list.
    static QString kolom(int keuze);
    // The LIKE pattern of a typed text (trimmed), with '\' as escape character.
    static QString patroon(int keuze, const QString &tekst);

    DebiteurZoekopdracht(int keuze, const QString &tekst);

    QString zoekKolom;
    QStringList sql;        // with the parameter :ParPatroon when there is a text
    QString patroonWaarde;  // empty: every debtor
};

} // namespace orv
