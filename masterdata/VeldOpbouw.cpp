#include "masterdata/VeldOpbouw.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include "platform/widgets/DBEdit.h"

namespace orv::vastopbouw {

QGroupBox *groep(QWidget *ouder, const QString &naam, const QString &titel)
{
    auto *g = new QGroupBox(titel, ouder);
    g->setObjectName(naam);
    auto *rooster = new QGridLayout(g);
    rooster->setContentsMargins(8, 4, 8, 4);
    rooster->setHorizontalSpacing(8);
    rooster->setVerticalSpacing(3);
    rooster->setColumnStretch(1, 1);
    return g;
}

QLabel *rij(QGroupBox *groep, const QString &label, std::initializer_list<QWidget *> controles)
{
    auto *rooster = static_cast<QGridLayout *>(groep->layout());
    // The rows stand at the top; the row below the last takes the spare height.
    const int r = groep->property("orvRijen").toInt();
    groep->setProperty("orvRijen", r + 1);
    rooster->setRowStretch(r, 0);
    rooster->setRowStretch(r + 1, 1);
    auto *l = new QLabel(label, groep);
    QWidget *eerste = controles.size() ? *controles.begin() : nullptr;
    const auto *data = dynamic_cast<const ui::DataControl *>(eerste);
    l->setObjectName(QStringLiteral("Label") + (data ? data->dataField() : eerste ? eerste->objectName() : label));
    l->setBuddy(eerste);
    rooster->addWidget(l, r, 0);
    auto *regel = new QHBoxLayout;
    regel->setSpacing(6);
    for (QWidget *c : controles)
        regel->addWidget(c);
    regel->addStretch(1);
    rooster->addLayout(regel, r, 1);
    return l;
}

ui::DBEdit *edit(QWidget *ouder, db::DataSource *bron, const QString &veld, int tekens, const QString &naam, int lengte)
{
    auto *e = gebonden(new ui::DBEdit(ouder), bron, veld, QStringLiteral("DBEdit"), naam);
    if (lengte > 0)
        e->setMaxLength(lengte);
    zetBreedte(e, tekens);
    return e;
}

QToolButton *snelknop(QWidget *ouder, const QString &naam, const QString &hint, const QIcon &icoon)
{
    auto *knop = new QToolButton(ouder);
    knop->setObjectName(naam);
    knop->setToolTip(hint);
    knop->setAutoRaise(true);
    knop->setFocusPolicy(Qt::NoFocus);
    knop->setIcon(icoon);
    knop->setIconSize(QSize(16, 16));
    return knop;
}

void zoekKnoppen(QWidget *ouder, QToolButton *&zoeken, QToolButton *&leeg)
{
    zoeken = snelknop(ouder, QStringLiteral("SpdBZoeken"), QStringLiteral("Zoek record op grond van zoektekst"),
                      ouder->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    leeg = snelknop(ouder, QStringLiteral("SpdBLeeg"), QStringLiteral("Zoektekst leeg maken"),
                    ouder->style()->standardIcon(QStyle::SP_LineEditClearButton));
    zoeken->setEnabled(false);
    leeg->setEnabled(false);
}

void zetBreedte(QWidget *controle, int tekens)
{
    controle->setFixedWidth(controle->fontMetrics().averageCharWidth() * tekens + 12);
}

} // namespace orv::vastopbouw
