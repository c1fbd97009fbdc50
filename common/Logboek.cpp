/*
 * Keeps the log target in one static: a guarded pointer to the log cursor and the user's name.
 * SchrijfLogboek appends rows through that cursor and writes nothing while it is unset or closed.
 */
#include "common/Logboek.h"

#include <QPointer>

#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace orv {

namespace {

constexpr qsizetype StukLengte = 80;
constexpr qsizetype GebruikerLengte = 10;

struct LogboekDoel {
    // QPointer becomes null when the table object is destroyed, so a destroyed cursor counts as
    // none.
    QPointer<db::Table> tabel;
    QString gebruiker;
};

LogboekDoel &doel()
{
    static LogboekDoel d;
    return d;
}

} // namespace

void koppelLogboek(db::Table *logboek)
{
    doel().tabel = logboek;
}

db::Table *gekoppeldLogboek()
{
    return doel().tabel.data();
}

void zetLogboekGebruiker(const QString &gebruiker)
{
    doel().gebruiker = gebruiker;
}

void SchrijfLogboek(const QString &tekst)
{
    db::Table *tabel = doel().tabel.data();
    if (!tabel || !tabel->isActive())
        return;
    const QString gebruiker = doel().gebruiker.left(GebruikerLengte);
    // For example, a 170-character text gives rows of 80, 80 and 10 characters, each with its own
    // DateTime::now().
    for (qsizetype positie = 0; positie < tekst.size(); positie += StukLengte) {
        tabel->append();
        try {
            tabel->fieldByName(QStringLiteral("Gebruiker")).setAsString(gebruiker);
            tabel->fieldByName(QStringLiteral("DatumTijd")).setAsDateTime(DateTime::now());
            tabel->fieldByName(QStringLiteral("Tekst")).setAsString(tekst.mid(positie, StukLengte));
            tabel->post();
        } catch (...) {
            if (tabel->isEditing())
                tabel->cancel();
            throw;
        }
    }
}

} // namespace orv
