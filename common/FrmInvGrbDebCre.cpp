/*
 * Single-page host dialog with the tab bar hidden. Event filters on the page and on the form that
 * is set keep the form covering the page, and keep the page's minimum at the form's minimum size
 * hint.
 */
#include "common/FrmInvGrbDebCre.h"

#include <QEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/TabSheetForm.h"

namespace orv {

TFrmInvGrbDebCre::TFrmInvGrbDebCre(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmInvGrbDebCre"));
    setWindowTitle(QStringLiteral("Invoeren"));
    resize(954, 527);

    PCInvGrbDebCre = new QTabWidget(this);
    PCInvGrbDebCre->setObjectName(QStringLiteral("PCInvGrbDebCre"));
    TbsInvGrbDebCre = new QWidget;
    TbsInvGrbDebCre->setObjectName(QStringLiteral("TbsInvGrbDebCre"));
    PCInvGrbDebCre->addTab(TbsInvGrbDebCre, QStringLiteral("Invoeren"));
    // One page and no tab, so the tab widget acts as a plain frame.
    PCInvGrbDebCre->tabBar()->hide();
    TbsInvGrbDebCre->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PCInvGrbDebCre);
}

// The previous form stops being watched. A null form clears the minimum and leaves nothing to fit.
void TFrmInvGrbDebCre::zetTabbladFormulier(TTabSheetForm *formulier)
{
    if (TabbladFormulier)
        TabbladFormulier->removeEventFilter(this);
    TabbladFormulier = formulier;
    m_gevolgd = formulier;
    if (formulier)
        formulier->installEventFilter(this);
    volgMinimum();
    pasFormulierAan();
}

bool TFrmInvGrbDebCre::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TbsInvGrbDebCre && event->type() == QEvent::Resize)
        pasFormulierAan();
    // The form's fields change their room as their data comes.
    else if (watched == m_gevolgd && event->type() == QEvent::LayoutRequest && !TabbladFormulier.isNull())
        volgMinimum();
    // Events are never consumed here.
    return QDialog::eventFilter(watched, event);
}

void TFrmInvGrbDebCre::volgMinimum()
{
    // The sheet, and so the dialog, never smaller than the form needs to
    // show its fields whole.
    const QSize nodig = TabbladFormulier ? TabbladFormulier->minimumSizeHint() : QSize();
    // QSize() is (-1,-1), so with no form or no hint, expandedTo gives (0,0) and the minimum is
    // lifted.
    TbsInvGrbDebCre->setMinimumSize(nodig.expandedTo(QSize(0, 0)));
}

void TFrmInvGrbDebCre::pasFormulierAan()
{
    // Only a form parented into the sheet is fitted; any other form keeps its geometry.
    if (TabbladFormulier && TabbladFormulier->parentWidget() == TbsInvGrbDebCre)
        TabbladFormulier->setGeometry(TbsInvGrbDebCre->rect());
}

} // namespace orv
