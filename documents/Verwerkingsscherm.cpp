/*
 * Builds the shared processing screen, keeps its grid rows and tab order in step, and supplies the
 * starting date for the processing tabs. MaakVerwerkingsscherm creates the groups and the button
 * on the tab; rij then fills the grid row by row and extends the tab chain through laatste.
 */
#include "documents/Verwerkingsscherm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/Database.h"

namespace orv {

void Verwerkingsscherm::rij(int r, const QString &tekst, QWidget *van, QWidget *tm)
{
    auto *label = new QLabel(tekst, parameters);
    label->setBuddy(van);
    rijen->addWidget(label, r, 0);
    rijen->addWidget(van, r, 1);
    // A single edit takes only columns 0 and 1; a range puts "t/m" in column 2 and the second edit
    // in column 3, while column 4 stretches.
    if (tm) {
        rijen->addWidget(new QLabel(QStringLiteral("t/m"), parameters), r, 2);
        rijen->addWidget(tm, r, 3);
    }
    // The edits row by row in the tab order, the start button after them.
    if (laatste)
        QWidget::setTabOrder(laatste, van);
    laatste = van;
    if (tm) {
        QWidget::setTabOrder(van, tm);
        laatste = tm;
    }
    // This is repeated for each row, so the start button always follows the newest edit: after
    // rows (debVan, debTm) and (ordVan, ordTm) the chain runs debVan, debTm, ordVan, ordTm, start.
    QWidget::setTabOrder(laatste, start);
}

Verwerkingsscherm MaakVerwerkingsscherm(QWidget *tab, const QString &startTekst)
{
    Verwerkingsscherm s;
    s.parameters = new QGroupBox(QStringLiteral("Parameters"), tab);
    s.parameters->setObjectName(QStringLiteral("GroupBoxParameters"));
    s.rijen = new QGridLayout(s.parameters);
    s.rijen->setColumnStretch(4, 1);

    s.status = new QGroupBox(QStringLiteral("Status"), tab);
    s.status->setObjectName(QStringLiteral("GroupBoxStatus"));
    s.statusregel = new QLabel(s.status);
    s.statusregel->setObjectName(QStringLiteral("LabelStatus"));
    s.voortgang = new QProgressBar(s.status);
    s.voortgang->setObjectName(QStringLiteral("ProgressBarStatus"));
    s.voortgang->setValue(0);
    auto *status = new QVBoxLayout(s.status);
    status->addWidget(s.statusregel);
    status->addWidget(s.voortgang);

    s.start = new QToolButton(tab);
    s.start->setObjectName(QStringLiteral("SpdButtonStart"));
    s.start->setText(startTekst);
    s.start->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *onder = new QHBoxLayout;
    onder->addStretch();
    onder->addWidget(s.start);
    onder->addStretch();

    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(s.parameters);
    layout->addWidget(s.status);
    layout->addLayout(onder);
    layout->addStretch();
    return s;
}

QDate VandaagInFactuurjaar(db::Database &database)
{
    QDate datum = QDate::currentDate();
    // Only the first ten characters are parsed as an ISO date; a bound that does not parse is
    // ignored.
    const QDate eind = QDate::fromString(
        database.scalar(QStringLiteral("SELECT Einddatum FROM FactuurControlebestand")).toString().left(10), Qt::ISODate);
    const QDate begin = QDate::fromString(
        database.scalar(QStringLiteral("SELECT Begindatum FROM FactuurControlebestand")).toString().left(10), Qt::ISODate);
    if (eind.isValid() && eind < datum)
        datum = eind;
    // The begin is applied last, so when it lies after the end, the begin date wins.
    if (begin.isValid() && begin > datum)
        datum = begin;
    return datum;
}

} // namespace orv
