/*
 * Reads and writes one text field of the invoicing control record. Both do nothing when the table
 * is missing, closed or empty.
 */
#include "masterdata/PrintInstelling.h"

#include "common/Meldingen.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"

namespace orv {

namespace {

bool bruikbaar(db::Table *ctr)
{
    // A null, closed or empty table gives false.
    return ctr && ctr->isActive() && !ctr->isEmpty();
}

} // namespace

QString LeesInstelling(db::Table *factuurControle, const QString &veld)
{
    return bruikbaar(factuurControle) ? factuurControle->fieldByName(veld).asString() : QString();
}

bool BewaarInstelling(db::Table *ctr, const QString &veld, const QString &tekst)
{
    // Skips the write when the text is unchanged. A table already in edit mode is written anyway.
    if (!bruikbaar(ctr) || (!ctr->isEditing() && ctr->fieldByName(veld).asString() == tekst))
        return false;
    try {
        ctr->edit();
        ctr->fieldByName(veld).setAsString(tekst);
        ctr->post();
        return true;
    } catch (const db::Error &fout) {
        // Cancels the pending edit so the record is not left in edit mode after a failed post.
        if (ctr->isEditing())
            ctr->cancel();
        ToonInformatieEnLog(fout.message());
    } catch (const db::Abort &) {
        if (ctr->isEditing())
            ctr->cancel();
    }
    return false;
}

} // namespace orv
