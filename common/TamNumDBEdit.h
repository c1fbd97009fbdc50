#pragma once
// Data-aware edit for amounts and numbers: a '.' typed becomes the decimal
// comma while the decimal separator in force is ','; a ',' typed after such
// commas makes them the thousands points they were ("1.000,50").

#include "platform/widgets/DBEdit.h"

namespace orv {

class TTamNumDBEdit : public ui::DBEdit {
    Q_OBJECT
public:
    explicit TTamNumDBEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace orv
