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
    PCInvGrbDebCre->tabBar()->hide();
    TbsInvGrbDebCre->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PCInvGrbDebCre);
}

void TFrmInvGrbDebCre::zetTabbladFormulier(TTabSheetForm *formulier)
{
    TabbladFormulier = formulier;
    pasFormulierAan();
}

bool TFrmInvGrbDebCre::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TbsInvGrbDebCre && event->type() == QEvent::Resize)
        pasFormulierAan();
    return QDialog::eventFilter(watched, event);
}

void TFrmInvGrbDebCre::pasFormulierAan()
{
    if (TabbladFormulier && TabbladFormulier->parentWidget() == TbsInvGrbDebCre)
        TabbladFormulier->setGeometry(TbsInvGrbDebCre->rect());
}

} // namespace orv
