/*
 * Builds the parts of the fixed-data tabs. groep makes a group box with a two-column grid, and rij
 * appends a row to it, counting rows in a dynamic property, so rij needs a group box made by
 * groep. The control factories create a control, bind and name it through gebonden, and size it
 * with zetBreedte. pagina and tweeKolommen lay group boxes out as two top-aligned columns on a tab
 * page. reeksGetallen and btwPercentages read numbered float fields of a control record, and
 * snelknop, zoekKnoppen and vastNavigator make the buttons and the record navigator.
 */
#include "masterdata/VeldOpbouw.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Meldingen.h"
#include "common/TamNumDBEdit.h"
#include "data/StandJet.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBSpinEdit.h"
#include "platform/widgets/EditHandOver.h"

namespace orv::vastopbouw {

QGroupBox *groep(QWidget *ouder, const QString &naam, const QString &titel)
{
    auto *g = new QGroupBox(titel, ouder);
    g->setObjectName(naam);
    auto *rooster = new QGridLayout(g);
    rooster->setContentsMargins(8, 4, 8, 4);
    rooster->setHorizontalSpacing(8);
    rooster->setVerticalSpacing(3);
    // Column 0 holds the labels at their own width; column 1, the controls, takes any spare width.
    rooster->setColumnStretch(1, 1);
    return g;
}

QLabel *rij(QGroupBox *groep, const QString &label, std::initializer_list<QWidget *> controles)
{
    // The cast holds only for a group box laid out by groep.
    auto *rooster = static_cast<QGridLayout *>(groep->layout());
    // The rows stand at the top; the row below the last takes the spare height.
    const int r = groep->property("orvRijen").toInt();
    // The row count lives in the property orvRijen, which reads as 0 when not yet set. Each call
    // clears the stretch of its own row and gives stretch to the next one: after three rows, rows
    // 0 to 2 have 0 and row 3 has 1.
    groep->setProperty("orvRijen", r + 1);
    rooster->setRowStretch(r, 0);
    rooster->setRowStretch(r + 1, 1);
    auto *l = new QLabel(label, groep);
    // With no controls, the label has no buddy and is named after its own text.
    QWidget *eerste = controles.size() ? *controles.begin() : nullptr;
    const auto *data = dynamic_cast<const ui::DataControl *>(eerste);
    // A DBEdit on the field Valutakode gives LabelValutakode; a plain widget named X gives LabelX.
    l->setObjectName(QStringLiteral("Label") + (data ? data->dataField() : eerste ? eerste->objectName() : label));
    l->setBuddy(eerste);
    rooster->addWidget(l, r, 0);
    auto *regel = new QHBoxLayout;
    regel->setSpacing(6);
    for (QWidget *c : controles)
        regel->addWidget(c);
    // The stretch after the controls keeps them at the left at their set widths.
    regel->addStretch(1);
    rooster->addLayout(regel, r, 1);
    return l;
}

ui::DBEdit *edit(QWidget *ouder, db::DataSource *bron, const QString &veld, int tekens, const QString &naam, int lengte)
{
    auto *e = gebonden(new ui::DBEdit(ouder), bron, veld, QStringLiteral("DBEdit"), naam);
    // Zero or less leaves the typed length as it is.
    if (lengte > 0)
        e->setMaxLength(lengte);
    zetBreedte(e, tekens);
    return e;
}

TTamNumDBEdit *getalEdit(QWidget *ouder, db::DataSource *bron, const QString &veld, int tekens)
{
    auto *e = gebonden(new TTamNumDBEdit(ouder), bron, veld, QStringLiteral("TamNumDBEdit"));
    zetBreedte(e, tekens);
    return e;
}

ui::DBCheckBox *vinkje(QWidget *ouder, db::DataSource *bron, const QString &veld, const QString &naam)
{
    return gebonden(new ui::DBCheckBox(ouder), bron, veld, QStringLiteral("DBCheckBox"), naam);
}

ui::DBComboBox *keuze(QWidget *ouder, db::DataSource *bron, const QString &veld, const QString &naam,
                      const QStringList &teksten, const QVariantList &waarden, int tekens)
{
    auto *c = gebonden(new ui::DBComboBox(ouder), bron, veld, QStringLiteral("DBComboBox"), naam);
    c->setItems(teksten, waarden);
    zetBreedte(c, tekens);
    // The list shows its longest text whole.
    c->view()->setMinimumWidth(c->view()->sizeHintForColumn(0) + 24);
    return c;
}

ui::DBLookupComboBox *opzoek(QWidget *ouder, db::DataSource *bron, const QString &veld, db::DataSource *lijst,
                             const QString &sleutel, const QString &tonen, const QString &leeg)
{
    auto *c = gebonden(new ui::DBLookupComboBox(ouder), bron, veld, QStringLiteral("JvDBLookupCombo"));
    c->setListSource(lijst, sleutel, tonen);
    // With leeg empty, no item is added for the value 0.
    if (!leeg.isEmpty())
        c->setEmptyItem(leeg, 0);
    // Every lookup combo is 30 characters wide.
    zetBreedte(c, 30);
    return c;
}

ui::DBSpinEdit *spin(QWidget *ouder, db::DataSource *bron, const QString &veld, int van, int tot)
{
    auto *s = gebonden(new ui::DBSpinEdit(ouder), bron, veld, QStringLiteral("DBSpinEdit"));
    s->setValueRange(van, tot);
    zetBreedte(s, 8);
    return s;
}

QGroupBox *staffelGroep(QWidget *ouder, db::DataSource *bron)
{
    QGroupBox *g = groep(ouder, QStringLiteral("GroupBoxStaffelprijzen"), QStringLiteral("Staffelprijzen"));
    auto *hoeveelheid = new QLabel(QStringLiteral("Hoeveelheid:"), g);
    hoeveelheid->setObjectName(QStringLiteral("LabelStaffelHoeveelheid"));
    auto *prijs = new QLabel(QStringLiteral("Prijs:"), g);
    prijs->setObjectName(QStringLiteral("LabelStaffelPrijs"));
    // Fourteen characters is the default width of getalEdit, so each caption is as wide as the
    // column of edits below it.
    for (QLabel *l : {hoeveelheid, prijs})
        zetBreedte(l, 14);
    // The caption row has no label text; it is renamed because rij would name it after the first
    // caption label, LabelLabelStaffelHoeveelheid.
    rij(g, {}, {hoeveelheid, prijs})->setObjectName(QStringLiteral("LabelStaffelKop"));
    // Rows 1 to 5 bind StaffelHoeveelheid1 and StaffelPrijs1 up to StaffelHoeveelheid5 and
    // StaffelPrijs5.
    for (int i = 1; i <= 5; ++i)
        rij(g, QStringLiteral("%1:").arg(i),
            {getalEdit(g, bron, QStringLiteral("StaffelHoeveelheid%1").arg(i)),
             getalEdit(g, bron, QStringLiteral("StaffelPrijs%1").arg(i))});
    return g;
}

QVariantList reeks(int van, int tot)
{
    QVariantList waarden;
    // reeks(0, 5) gives 0, 1, 2, 3, 4, 5; a van above tot gives an empty list.
    for (int i = van; i <= tot; ++i)
        waarden << i;
    return waarden;
}

QWidget *pagina(QTabWidget *pc, const QString &naam, const QString &titel, std::initializer_list<QWidget *> links,
                std::initializer_list<QWidget *> rechts)
{
    auto *blad = new QWidget(pc);
    blad->setObjectName(naam);
    tweeKolommen(blad, links, rechts);
    pc->addTab(blad, titel);
    return blad;
}

void tweeKolommen(QWidget *ouder, std::initializer_list<QWidget *> links, std::initializer_list<QWidget *> rechts)
{
    auto *layout = new QHBoxLayout(ouder);
    layout->setContentsMargins(6, 6, 6, 6);
    // Both columns get the same stretch, so they share the width equally; the stretch under the
    // widgets keeps them at the top.
    for (const auto &kolom : {links, rechts}) {
        auto *stapel = new QVBoxLayout;
        for (QWidget *w : kolom)
            stapel->addWidget(w, 0);
        stapel->addStretch(1);
        layout->addLayout(stapel, 1);
    }
}

QList<double> reeksGetallen(db::Table &ctr, const QString &basis, int van, int tot, int cijfers)
{
    QList<double> waarden;
    for (int i = van; i <= tot; ++i) {
        // Fields are numbered with leading zeros: basis PercentageBTW, i 3 and cijfers 2 give
        // PercentageBTW03.
        const QString naam = basis + QStringLiteral("%1").arg(i, cijfers, 10, QLatin1Char('0'));
        // A closed or empty table, or a missing field, gives 0.0 at that place, so the list holds
        // one value for each number from van to tot.
        const db::Field *veld = ctr.isActive() && !ctr.isEmpty() ? ctr.findField(naam) : nullptr;
        waarden << (veld ? veld->asFloat() : 0.0);
    }
    return waarden;
}

QList<double> btwPercentages()
{
    // Five values, for PercentageBTW01 to PercentageBTW05 of the TableACtr of StandJet.
    return reeksGetallen(*StandJet()->TableACtr, QStringLiteral("PercentageBTW"), 1, 5, 2);
}

QToolButton *snelknop(QWidget *ouder, const QString &naam, const QString &hint, const QIcon &icoon)
{
    auto *knop = new QToolButton(ouder);
    knop->setObjectName(naam);
    knop->setToolTip(hint);
    knop->setAutoRaise(true);
    knop->setFocusPolicy(Qt::NoFocus);
    // It takes no focus: what the focused edit holds counts before its click.
    ui::handOverBeforeClick(knop);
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
    // Both start disabled; enabling them is left to the caller.
    zoeken->setEnabled(false);
    leeg->setEnabled(false);
}

ui::DBNavigator *vastNavigator(QWidget *ouder)
{
    auto *nav = new ui::DBNavigator(ouder);
    nav->setObjectName(QStringLiteral("DBNavigatorVast"));
    nav->setHints({QStringLiteral("Eerste"), QStringLiteral("Vorige"), QStringLiteral("Volgende"),
                   QStringLiteral("Laatste"), QStringLiteral("Toevoegen"), QStringLiteral("Verwijderen"),
                   QStringLiteral("Wijzigen"), QStringLiteral("Wijzigingen verwerken"),
                   QStringLiteral("Wijzigingen laten vervallen"), QStringLiteral("Verversen")});
    // The answer of VraagBevestiging is handed to the navigator as the delete question.
    nav->setDeleteQuestion([] { return VraagBevestiging(QStringLiteral("Wilt u dit record verwijderen ?")); });
    return nav;
}

void zetBreedte(QWidget *controle, int tekens)
{
    // With an average character width of 7 pixels and 8 characters, this gives 7 * 8 + 12 = 68
    // pixels.
    const int breedte = controle->fontMetrics().averageCharWidth() * tekens + 12;
    if (auto *combo = qobject_cast<QComboBox *>(controle)) {
        // At least that wide, and as wide as its longest item, also one
        // that comes with the data later.
        const int x = std::max(1, combo->fontMetrics().horizontalAdvance(QLatin1Char('X')));
        // The width is turned back into characters of 'X', rounded up: 68 pixels with an 'X' 8
        // wide give (56 + 7) / 8 = 7. The max guards against a zero width.
        combo->setMinimumContentsLength((breedte - 12 + x - 1) / x);
        // The Fixed policy keeps the combo at its size hint horizontally.
        combo->setSizePolicy(QSizePolicy::Fixed, combo->sizePolicy().verticalPolicy());
        return;
    }
    // A date or number edit is never narrower than its widest value.
    controle->setFixedWidth(std::max(breedte, controle->minimumSizeHint().width()));
}

} // namespace orv::vastopbouw
