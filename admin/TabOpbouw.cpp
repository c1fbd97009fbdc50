/*
 * Builds the shared parts of the long-job tabs and lets them repaint during a job; stapelTab
 * creates the status widgets and hands them back through its reference arguments, so a tab can use
 * LabelStatus and ProgressBarStatus only after calling it.
 */
#include "admin/TabOpbouw.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

QToolButton *maakStartknop(QWidget *tab, const QString &tekst)
{
    auto *knop = new QToolButton(tab);
    knop->setObjectName(QStringLiteral("SpdButtonStart"));
    knop->setText(tekst);
    knop->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return knop;
}

void stapelTab(QWidget *tab, QGroupBox *parameters, QAbstractButton *start, QGroupBox *&groepStatus,
               QLabel *&labelStatus, QProgressBar *&voortgang)
{
    groepStatus = new QGroupBox(QStringLiteral("Status verwerking"), tab);
    groepStatus->setObjectName(QStringLiteral("GroupBoxStatus"));
    labelStatus = new QLabel(groepStatus);
    labelStatus->setObjectName(QStringLiteral("LabelStatus"));
    voortgang = new QProgressBar(groepStatus);
    voortgang->setObjectName(QStringLiteral("ProgressBarStatus"));
    voortgang->setValue(0);
    auto *status = new QVBoxLayout(groepStatus);
    status->addWidget(labelStatus);
    status->addWidget(voortgang);

    auto *onder = new QHBoxLayout;
    onder->addStretch();
    onder->addWidget(start);
    onder->addStretch();
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(parameters);
    layout->addWidget(groepStatus);
    layout->addLayout(onder);
    // The last stretch keeps the boxes at the top when the tab is taller than they are.
    layout->addStretch();
}

void herteken(QWidget *widget)
{
    // The paint happens at once, since the job holds the event loop; processEvents then runs the
    // other pending events that are not user input.
    widget->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace orv
