#pragma once
// The four data modules over one administration, opened as the program opens
// it: the tables activated on open, deactivated and the database closed again
// when the fixture goes.

#include <QString>

#include "data/StandFac.h"
#include "data/StandFacK.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"

namespace orv::testhulp {

struct Modules {
    TStandJet jet;
    TStandFac fac{jet};
    TStandQrp qrp{jet};
    TStandFacK facK{jet};

    explicit Modules(const QString &pad)
    {
        jet.DAODatabaseHelvora->open(pad);
        jet.Cursors().ActiveerTabellen(true);
    }
    ~Modules()
    {
        jet.Cursors().ActiveerTabellen(false);
        jet.DAODatabaseHelvora->close();
    }
    Modules(const Modules &) = delete;
    Modules &operator=(const Modules &) = delete;
};

// The cursor of the data modules on `tabel`; nullptr when there is none.
inline db::Table *cursorOp(TStandJet &jet, const QString &tabel)
{
    for (db::Dataset *c : jet.Cursors().cursors())
        if (auto *t = qobject_cast<db::Table *>(c); t && t->tableName() == tabel)
            return t;
    return nullptr;
}

} // namespace orv::testhulp
