#pragma once
// Building blocks of the fixed-data tabs: group boxes of labelled rows and
// data-aware controls bound to a field, named after their kind and field
// ("DBEditNaam", "TamNumDBEditKoers") unless the tab gives a name of its own.

#include <initializer_list>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QGroupBox;
class QIcon;
class QLabel;
class QTabWidget;
class QToolButton;
class QWidget;

namespace orv {

namespace db {
class DataSource;
class Table;
}
namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBNavigator;
class DBSpinEdit;
}
class TTamNumDBEdit;

namespace vastopbouw {

// A group box with a caption whose rows are labels and controls.
QGroupBox *groep(QWidget *ouder, const QString &naam, const QString &titel);

// One row "label  control [control ...]" at the foot of the group box. The
// label is named "Label" + the first control's field (or object name).
QLabel *rij(QGroupBox *groep, const QString &label, std::initializer_list<QWidget *> controles);

// Binds a data-aware control (any class with setDataSource/setDataField) and
// names it; naam empty: prefix + field.
template <class C>
C *gebonden(C *controle, db::DataSource *bron, const QString &veld, const QString &prefix,
            const QString &naam = {})
{
    controle->setObjectName(naam.isEmpty() ? prefix + veld : naam);
    controle->setDataSource(bron);
    controle->setDataField(veld);
    return controle;
}

// A data-aware edit on the field, `tekens` characters wide, named naam (empty:
// "DBEdit" + field); lengte > 0 limits what can be typed (a number's key).
ui::DBEdit *edit(QWidget *ouder, db::DataSource *bron, const QString &veld, int tekens, const QString &naam = {},
                 int lengte = 0);

// A numeric edit (TTamNumDBEdit) on the field, named "TamNumDBEdit" + field.
TTamNumDBEdit *getalEdit(QWidget *ouder, db::DataSource *bron, const QString &veld, int tekens = 14);
// A check box on the field, named "DBCheckBox" + field unless named.
ui::DBCheckBox *vinkje(QWidget *ouder, db::DataSource *bron, const QString &veld, const QString &naam = {});
// A combo of fixed texts and the values they store, named "DBComboBox" +
// field unless named; its list shows its longest text whole.
ui::DBComboBox *keuze(QWidget *ouder, db::DataSource *bron, const QString &veld, const QString &naam,
                      const QStringList &teksten, const QVariantList &waarden, int tekens);
// A lookup combo on the field over the list source (key field, shown fields
// "A;B"), named "JvDBLookupCombo" + field; leeg not empty: the item for the
// value 0.
ui::DBLookupComboBox *opzoek(QWidget *ouder, db::DataSource *bron, const QString &veld, db::DataSource *lijst,
                             const QString &sleutel, const QString &tonen, const QString &leeg = {});
// A spin edit from van to tot, named "DBSpinEdit" + field.
ui::DBSpinEdit *spin(QWidget *ouder, db::DataSource *bron, const QString &veld, int van, int tot);
// The group box "GroupBoxStaffelprijzen" ("Staffelprijzen") of the quantity
// breaks: rows "1:" to "5:" with StaffelHoeveelheid<i> and StaffelPrijs<i>
// in numeric edits under the captions "Hoeveelheid:" and "Prijs:".
QGroupBox *staffelGroep(QWidget *ouder, db::DataSource *bron);
// The values van .. tot.
QVariantList reeks(int van, int tot);
// Lays out the widget as two columns of group boxes, each at the top.
void tweeKolommen(QWidget *ouder, std::initializer_list<QWidget *> links, std::initializer_list<QWidget *> rechts);
// A page of the page control with two columns of group boxes.
QWidget *pagina(QTabWidget *pc, const QString &naam, const QString &titel, std::initializer_list<QWidget *> links,
                std::initializer_list<QWidget *> rechts);
// The floats of the fields basis + van .. tot (numbered with `cijfers`
// digits) of the control record's current record; 0 for a field that is
// missing or a record that is not there.
QList<double> reeksGetallen(db::Table &ctr, const QString &basis, int van, int tot, int cijfers);
// The VAT percentages PercentageBTW01 .. 05 of the shared control record.
QList<double> btwPercentages();

// A flat speed button with an icon and a hint.
QToolButton *snelknop(QWidget *ouder, const QString &naam, const QString &hint, const QIcon &icoon);
// The two buttons beside a search field, "SpdBZoeken" and "SpdBLeeg", with
// their hints; disabled until there is a search text.
void zoekKnoppen(QWidget *ouder, QToolButton *&zoeken, QToolButton *&leeg);

// The record navigator "DBNavigatorVast" of the fixed-data tabs: all ten
// buttons with their Dutch hints; a delete asks "Wilt u dit record
// verwijderen ?" first.
ui::DBNavigator *vastNavigator(QWidget *ouder);

// The width of a control in average characters of its font, as the forms
// size their edits.
void zetBreedte(QWidget *controle, int tekens);

} // namespace vastopbouw

} // namespace orv
