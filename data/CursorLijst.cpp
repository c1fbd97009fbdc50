/*
 * Keeps the registered cursors in order through guarded pointers and opens, closes and re-reads
 * them as a group.
 */
#include "data/CursorLijst.h"

#include "platform/db/Query.h"

namespace orv {

void CursorLijst::voegToe(db::Dataset *cursor)
{
    // Null and already listed cursors are ignored, so each cursor is opened and closed once per
    // call.
    if (cursor && !m_cursors.contains(cursor))
        m_cursors.append(cursor);
}

QList<db::Dataset *> CursorLijst::cursors() const
{
    QList<db::Dataset *> uit;
    for (const auto &c : m_cursors)
        if (c)
            uit.append(c.data());
    return uit;
}

void CursorLijst::ActiveerTabellen(bool Actief)
{
    const QList<db::Dataset *> lijst = cursors();
    if (!Actief) {
        for (auto it = lijst.crbegin(); it != lijst.crend(); ++it)
            (*it)->close();
        return;
    }
    QList<db::Dataset *> geopend;
    try {
        for (db::Dataset *c : lijst) {
            // A cursor already open is skipped and not recorded, so a failure closes only what
            // this call opened.
            if (c->isActive())
                continue;
            c->open();
            geopend.append(c);
        }
    } catch (...) {
        for (auto it = geopend.crbegin(); it != geopend.crend(); ++it)
            (*it)->close();
        throw;
    }
}

void CursorLijst::VernieuwBestanden()
{
    for (db::Dataset *c : cursors()) {
        if (!c->isActive() || c->isEditing())
            continue;
        // A query is run again; any other dataset is refreshed.
        if (auto *q = qobject_cast<db::Query *>(c))
            q->heropen();
        else
            c->refresh();
    }
}

} // namespace orv
