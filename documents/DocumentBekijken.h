#pragma once
// Opening one invoice or order read-only from a viewer: its entry tab is
// hosted in the modal dialog TFrmInvGrbDebCre in view mode (AlleenBekijken),
// so nothing can be changed and Print prints without closing anything.
// When the dialog returns, the entry tab is closed and freed.

#include <QtGlobal>

class QWidget;

namespace orv {

void BekijkFactuur(QWidget *eigenaar, int debiteur, qint64 factuur);
void BekijkOrder(QWidget *eigenaar, int debiteur, qint64 order);

} // namespace orv
