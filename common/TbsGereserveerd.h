#pragma once
// Shown on a sub-tab that has no tab form (yet).

#include "common/TabSheetForm.h"

class QLabel;

namespace orv {

class TTbsGereserveerd : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsGereserveerd(QWidget *parent = nullptr);

    QLabel *LabelMelding = nullptr;
    QLabel *LabelNummer = nullptr;
};

} // namespace orv
