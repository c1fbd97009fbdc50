#pragma once
// The cursors (and later the lookup queries) that open and close with an
// administration and are re-read at every change of tab form. The data
// modules add their cursors in their own order; ActiveerTabellen opens them
// in that order and closes them in reverse, VernieuwBestanden re-reads the
// open ones.
//
// - ActiveerTabellen(true): when one cursor cannot be opened (a declared
//   field is missing, the table is absent), the ones opened before it are
//   closed again and the error travels on, so an administration is either
//   opened whole or not at all.
// - VernieuwBestanden: a cursor that is being edited is left alone, so an
//   edit in progress is never lost by a refresh.
// Cursors that are destroyed drop out by themselves.

#include <QList>
#include <QPointer>

#include "platform/db/Dataset.h"

namespace orv {

class CursorLijst {
public:
    void voegToe(db::Dataset *cursor);
    QList<db::Dataset *> cursors() const;

    void ActiveerTabellen(bool Actief);
    void VernieuwBestanden();

private:
    QList<QPointer<db::Dataset>> m_cursors;
};

} // namespace orv
