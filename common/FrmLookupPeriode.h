#pragma once
// The list dialog for choosing a bookkeeping period.

#include "common/FrmLookup.h"

namespace orv {

class TFrmLookupPeriode : public TFrmLookup {
    Q_OBJECT
public:
    explicit TFrmLookupPeriode(QWidget *parent = nullptr);
};

} // namespace orv
