#include "common/TabSheetForm.h"

namespace orv {

TTabSheetForm::TTabSheetForm(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TabSheetForm"));
    resize(944, 524);
}

} // namespace orv
