/*
 * Builds the fallback page for a forbidden tab: one large bold message label at the top, held
 * there by a stretch below it.
 */
#include "common/TbsGeblokkeerd.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orv {

QLabel *maakMeldingLabel(const QString &tekst, QWidget *parent)
{
    auto *label = new QLabel(tekst, parent);
    label->setObjectName(QStringLiteral("LabelMelding"));
    // Starts from the label's own font, so only weight and size change.
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(32);
    label->setFont(font);
    return label;
}

TTbsGeblokkeerd::TTbsGeblokkeerd(QWidget *parent)
    : TTabSheetForm(parent)
{
    setObjectName(QStringLiteral("TbsGeblokkeerd"));
    LabelMelding = maakMeldingLabel(QStringLiteral("Deze pagina is voor u niet beschikbaar"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelMelding);
    layout->addStretch();
}

} // namespace orv
