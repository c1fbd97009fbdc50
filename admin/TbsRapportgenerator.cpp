/*
 * Shows one start button, centred near the top of the tab. A click builds a
 * TFrmPrintRapportgenerator over the program folder and hands it the report store path, asked for
 * at that moment, together with the administration.
 */
#include "admin/TbsRapportgenerator.h"

#include <QPushButton>

#include "admin/FrmPrintRapportgenerator.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

TTbsRapportgenerator::TTbsRapportgenerator(std::function<QString()> rapportbestand, QString administratie,
                                           QString programmamap, QWidget *parent)
    : TTabSheetForm(parent)
    , m_rapportbestand(std::move(rapportbestand))
    , m_administratie(std::move(administratie))
    , m_programmamap(std::move(programmamap))
{
    setObjectName(QStringLiteral("TbsRapportgenerator"));
    ButtonStart = new QPushButton(QStringLiteral("&Start rapportgenerator"), this);
    ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
    ButtonStart->setDefault(true);
    ButtonStart->setAutoDefault(true);
    connect(ButtonStart, &QPushButton::clicked, this, ui::guarded(this, [this] { ButtonStartClick(); }));
}

void TTbsRapportgenerator::resizeEvent(QResizeEvent *event)
{
    TTabSheetForm::resizeEvent(event);
    FormResize();
}

void TTbsRapportgenerator::FormResize()
{
    // expandedTo keeps the button at least 147 by 25; a larger size hint widens it to the right of
    // the centre.
    const QSize knop = ButtonStart->sizeHint().expandedTo(QSize(147, 25));
    ButtonStart->setGeometry(width() / 2 - 73, 24, knop.width(), knop.height());
}

void TTbsRapportgenerator::ButtonStartClick()
{
    TFrmPrintRapportgenerator houder(m_programmamap);
    // Without a rapportbestand function the generator gets an empty path.
    houder.StartRapportgenerator(m_rapportbestand ? m_rapportbestand() : QString(), m_administratie, this);
}

} // namespace orv
