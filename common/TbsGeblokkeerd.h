#pragma once
// Shown in place of a tab form that the user has no right to.

#include "common/TabSheetForm.h"

class QLabel;

namespace orv {

class TTbsGeblokkeerd : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsGeblokkeerd(QWidget *parent = nullptr);

    QLabel *LabelMelding = nullptr;
};

// A large bold label as the fallback tab forms show it.
QLabel *maakMeldingLabel(const QString &tekst, QWidget *parent);

} // namespace orv
