#pragma once
// Small builders that the pages of the entry tabs share: a data-aware
// control on a field, a named group box, a labelled row, an amount that is
// only shown, a flag of a control record, the group and route lists, and a
// named item of a popup menu.

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBLookupComboBox.h"

namespace orv::invoervelden {

// A data-aware control named naam on the field dataVeld of bron.
template <class Control>
Control *veld(QWidget *ouder, const QString &naam, db::DataSource *bron, const QString &dataVeld)
{
    auto *c = new Control(ouder);
    c->setObjectName(naam);
    c->setDataSource(bron);
    c->setDataField(dataVeld);
    return c;
}

inline QGroupBox *groep(QWidget *ouder, const QString &naam, const QString &titel)
{
    auto *g = new QGroupBox(titel, ouder);
    g->setObjectName(naam);
    return g;
}

// A row with a label whose accelerator goes to the control.
inline void rij(QFormLayout *f, const QString &label, QWidget *w)
{
    f->addRow(label, w);
    if (auto *l = qobject_cast<QLabel *>(f->labelForField(w)))
        l->setBuddy(w);
}

// A read-only amount: shown, never typed, not in the tab order.
inline void alleenTonen(QWidget *w)
{
    w->setFocusPolicy(Qt::NoFocus);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setReadOnly(true);
}

// A yes/no field of a control record; false without a record.
inline bool aan(const db::Table &ctr, const char *veldnaam)
{
    return ctr.isActive() && !ctr.isEmpty() && ctr.fieldByName(QString::fromLatin1(veldnaam)).asBoolean();
}

// Groups and routes: "<Leeg>" for 0, then "number  name" per record; the
// list is read again when its table is refreshed.
inline void keuzelijst(ui::DBLookupComboBox *combo, db::Table *tabel, const QString &sleutel, QObject *eigenaar)
{
    combo->setListSource(new db::DataSource(tabel, eigenaar), sleutel, sleutel + QStringLiteral(";Naam"));
    combo->setEmptyItem(QStringLiteral("<Leeg>"), 0);
}

inline QAction *menuItem(QMenu *menu, const QString &naam, const QString &tekst)
{
    QAction *a = menu->addAction(tekst);
    a->setObjectName(naam);
    return a;
}

} // namespace orv::invoervelden
