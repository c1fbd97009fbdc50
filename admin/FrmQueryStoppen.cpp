/*
 * Watches a long query. The constructor registers werkt as the database's progress handler and
 * starts the clock. werkt shows the window once Wachttijd has passed and processes events so that
 * Stoppen can be clicked. The destructor removes the handler.
 */
#include "admin/FrmQueryStoppen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/Database.h"

namespace orv {

TFrmQueryStoppen::TFrmQueryStoppen(db::Database &database, QWidget *parent)
    : QDialog(parent)
    , m_database(database)
{
    setObjectName(QStringLiteral("FrmQueryStoppen"));
    setWindowTitle(QStringLiteral("Query"));
    setWindowModality(Qt::ApplicationModal);
    LabelStatus = new QLabel(QStringLiteral("De query wordt uitgevoerd; met Stoppen breekt u haar af."), this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    ButtonStoppen = new QPushButton(QStringLiteral("&Stoppen"), this);
    ButtonStoppen->setObjectName(QStringLiteral("ButtonStoppen"));
    ButtonStoppen->setDefault(true);
    auto *l = new QVBoxLayout(this);
    l->addWidget(LabelStatus);
    l->addWidget(ButtonStoppen, 0, Qt::AlignHCenter);
    ButtonStoppen->setFocus();
    connect(ButtonStoppen, &QPushButton::clicked, this, [this] { Stoppen(); });
    m_sinds.start();
    m_database.setProgressHandler([this] { werkt(); });
}

TFrmQueryStoppen::~TFrmQueryStoppen()
{
    m_database.setProgressHandler({});
}

void TFrmQueryStoppen::werkt()
{
    if (!isVisible()) {
        // With Wachttijd at 300, callbacks in the first 300 ms return at once, so a quick query
        // never shows the window.
        if (m_sinds.elapsed() < Wachttijd)
            return;
        show();
    }
    QCoreApplication::processEvents();
}

void TFrmQueryStoppen::Stoppen()
{
    // The query is interrupted only once, however often the user clicks or presses Escape.
    if (m_gestopt)
        return;
    m_gestopt = true;
    // The running query is interrupted here, but the window stays; only the label and the disabled
    // button show that stopping is under way.
    m_database.interrupt();
    LabelStatus->setText(QStringLiteral("De query wordt gestopt."));
    ButtonStoppen->setEnabled(false);
}

void TFrmQueryStoppen::reject()
{
    // The window goes when the query has stopped.
    Stoppen();
}

} // namespace orv
