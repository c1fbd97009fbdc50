/*
 * Builds the SQL text and the LIKE pattern of the debtor search from a choice index and a typed
 * text. The caller binds patroonWaarde to :ParPatroon only when the SQL has a WHERE.
 */
#include "masterdata/DebiteurZoekopdracht.h"

#include "platform/db/SqlText.h"

namespace orv {

QStringList DebiteurZoekopdracht::keuzes()
{
    return {QStringLiteral("Beginstuk uit Naam"), QStringLiteral("Gedeelte uit Naam"),
            QStringLiteral("Gedeelte uit Adres"), QStringLiteral("Gedeelte uit Postcode"),
            QStringLiteral("Gedeelte uit Plaats"), QStringLiteral("Gedeelte uit Tav")};
}

// The index follows keuzes(): 0 and 1 both search Naam, and 0 matches only at the start.
QString DebiteurZoekopdracht::kolom(int keuze)
{
    switch (keuze) {
    case 2: return QStringLiteral("Adres");
    case 3: return QStringLiteral("Postcode");
    case 4: return QStringLiteral("Plaats");
    case 5: return QStringLiteral("Tav");
    default: return QStringLiteral("Naam");
    }
}

QString DebiteurZoekopdracht::patroon(int keuze, const QString &tekst)
{
    // The text is folded as foldedText folds the column in the WHERE, so both sides compare alike.
    const QString t = db::sqltext::foldCase(tekst.trimmed());
    QString p = keuze <= 0 ? QString() : QStringLiteral("%");
    for (const QChar c : t) {
        if (c == u'\\' || c == u'%' || c == u'_')
            p += u'\\';
        // With keuze 1 and "ab_*": "%", "ab", then "\_" for the escaped underscore, "%" for the
        // star and the closing "%", giving "%ab\_%%".
        p += c == u'*' ? QChar(u'%') : c == u'?' ? QChar(u'_') : c;
    }
    return p + u'%';
}

DebiteurZoekopdracht::DebiteurZoekopdracht(int keuze, const QString &tekst)
    : zoekKolom(kolom(keuze))
{
    sql << QStringLiteral("SELECT Nummer,Naam,Adres,Postcode,Plaats,Tav,Voorletters,Voorvoegsels")
        << QStringLiteral("FROM Debiteuren");
    // A blank text adds no WHERE, so every debtor is listed. zoekKolom comes only from kolom(), so
    // only a fixed name is ever put into the SQL.
    if (!tekst.trimmed().isEmpty()) {
        patroonWaarde = patroon(keuze, tekst);
        sql << QStringLiteral("WHERE ") + db::sqltext::foldedText(zoekKolom) + QStringLiteral(" LIKE :ParPatroon ESCAPE '\\'");
    }
    // The column's own collation sorts without regard to case.
    sql << QStringLiteral("ORDER BY ") + zoekKolom + QStringLiteral(", Nummer");
}

} // namespace orv
