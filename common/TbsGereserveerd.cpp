/*
 * Builds the placeholder page: the shared message label with an empty number label below it in the
 * same font, both held at the top by a stretch.
 */
#include "common/TbsGereserveerd.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/TbsGeblokkeerd.h"

namespace orv {

TTbsGereserveerd::TTbsGereserveerd(QWidget *parent)
    : TTabSheetForm(parent)
{
    setObjectName(QStringLiteral("TbsGereserveerd"));
    LabelMelding = maakMeldingLabel(QStringLiteral("Deze pagina is in ontwikkeling"), this);
    LabelNummer = new QLabel(this);
    LabelNummer->setObjectName(QStringLiteral("LabelNummer"));
    LabelNummer->setFont(LabelMelding->font());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelMelding);
    layout->addWidget(LabelNummer);
    layout->addStretch();
}

} // namespace orv
