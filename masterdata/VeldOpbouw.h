#pragma once
// Building blocks of the fixed-data tabs: group boxes of labelled rows and
// data-aware controls bound to a field, named after their kind and field
// ("DBEditNaam", "TamNumDBEditKoers") unless the tab gives a name of its own.

#include <initializer_list>

#include <QString>

class QGroupBox;
class QIcon;
class QLabel;
class QToolButton;
class QWidget;

namespace orv {

namespace db {
class DataSource;
}
namespace ui {
class DBEdit;
}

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

// A flat speed button with an icon and a hint.
QToolButton *snelknop(QWidget *ouder, const QString &naam, const QString &hint, const QIcon &icoon);
// The two buttons beside a search field, "SpdBZoeken" and "SpdBLeeg", with
// their hints; disabled until there is a search text.
void zoekKnoppen(QWidget *ouder, QToolButton *&zoeken, QToolButton *&leeg);

// The width of a control in average characters of its font, as the forms
// size their edits.
void zetBreedte(QWidget *controle, int tekens);

} // namespace vastopbouw

} // namespace orv
