#pragma once
// The price list update without widgets: for the price lists from..to (0 is
// the standard article prices) and the articles from..to (compared as text)
// the prices are recomputed by BerekenPrijs, in one write transaction.
//
// - Price list 0: every price of the article (Prijs0..Prijs5,
//   StaffelPrijs1..5) from its own value.
// - A price list above 0 that does not exist is passed by without a message.
//   One whose currency code is missing, or whose rate is 0 or less, is
//   passed by with "Prijslijst p valutakode niet aanwezig".
// - A price-list row (Prijs, StaffelPrijs1..5): with overwriting on, from the
//   article's standard prices (Prijs0, StaffelPrijs1..5) converted at the
//   rate; otherwise from its own prices, not converted. An article without
//   a row gets one (key and those prices only) when adding is on.
// - An empty price (NULL) is a price not in use: it is not recomputed and
//   the field it would go to is left as it is (a new row leaves it empty;
//   an overwritten row keeps its own price there). A price of 0 is a price
//   and is recomputed. The run counts the empty prices it passed by.
// - The lists are done in ascending order, so a list reads the standard
//   prices as this run left them.
// - voerUit() first writes the line "Prijslijst berekenen: ..." to the log
//   book, then runs the transaction. Any error rolls the whole run back and
//   logs the error's text (for a database error) and "VERWERKING IS
//   AFGEBROKEN"; it never leaves as an exception. The messages of the run
//   wait until the transaction has ended: the caller shows and logs them.

#include <functional>

#include <QString>
#include <QStringList>

#include "admin/BerekenPrijs.h"
#include "admin/Schrijfacties.h"

namespace orv::db {
class Database;
}

namespace orv {

struct PrijslijstKeuze {
    int prijslijstVan = 0;
    int prijslijstTm = 0;
    QString artikelVan = QStringLiteral("0");
    QString artikelTm = QStringLiteral("zzzzzzzzzzzzzz");
    bool overschrijven = false;
    bool toevoegen = false;
    PrijsParameters parameters;   // its koers is set per price list by the run
};

struct PrijslijstUitkomst {
    bool gereed = false;          // committed
    QStringList meldingen;        // to show and log, in order
    int legePrijzen = 0;          // empty prices passed by (committed runs)
    QString fout;                 // Afgebroken: the text of the error, when it had one
};

class PrijslijstBijwerken : public Schrijfacties {
public:
    explicit PrijslijstBijwerken(db::Database &database);

    // The log book line of a run with these choices.
    static QString logregel(const PrijslijstKeuze &keuze);

    // `prijslijst` is told when a price list starts (its number and its
    // count of articles), `artikel` after every article.
    PrijslijstUitkomst voerUit(const PrijslijstKeuze &keuze,
                               const std::function<void(int prijslijst, int artikelen)> &prijslijst = {},
                               const std::function<void()> &artikel = {});

private:
    class Run;
    db::Database &m_database;
};

} // namespace orv
