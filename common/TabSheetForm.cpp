/*
 * Builds the borderless base tab form and runs one of its five operations, but only after the
 * focused editor has been handed over.
 */
#include "common/TabSheetForm.h"

#include "platform/widgets/EditHandOver.h"

namespace orv {

TTabSheetForm::TTabSheetForm(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TabSheetForm"));
    resize(944, 524);
}

void TTabSheetForm::VoerUit(Operatie operatie)
{
    // A false result means the editor refused its value; no operation starts then.
    if (!ui::handOverFocusedEdit(this))
        return;
    switch (operatie) {
    case Operatie::Nieuw: Nieuw(); break;
    case Operatie::Open: Open(); break;
    case Operatie::Sluit: Sluit(); break;
    case Operatie::Print: Print(); break;
    case Operatie::PrintDirect: PrintDirect(); break;
    }
}

} // namespace orv
