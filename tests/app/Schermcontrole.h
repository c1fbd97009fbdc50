#pragma once
// Checks of what a screen shows, shared by the tests that walk every tab
// and dialog of the program:
// - passen(): every date edit, number edit and combo box shows its value
//   whole: the text (for a combo box every item of its list) is no wider
//   than the room the widget gives it in its font;
// - engelseWoorden(): window titles, group titles, tab texts and button
//   texts hold no English word of a short list, but for texts the program
//   keeps as they stand.

#include <functional>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QListView>
#include <QTableView>
#include <QTreeView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QAbstractSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "common/TamNumDBEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/NumEdit.h"

namespace orv::test {

// The room a line edit gives its text: its contents less the frame, the
// text margins, the buttons inside its edge and the edit's own margin.
inline int tekstruimte(const QLineEdit *edit)
{
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit).marginsRemoved(edit->textMargins());
    for (const QToolButton *knop : edit->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        if (knop->isVisible())
            r.setRight(std::min(r.right(), knop->geometry().left() - 1));
    return r.width() - 4;   // the edit keeps two pixels on each side
}

inline int comboruimte(const QComboBox *combo)
{
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    opt.subControls = QStyle::SC_All;
    opt.rect = combo->rect();
    const QRect r = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    return r.width() - 4;
}

inline bool isGetalEdit(const QLineEdit *edit)
{
    return qobject_cast<const ui::NumEdit *>(edit) || qobject_cast<const TTamNumDBEdit *>(edit)
        || (edit->alignment() & Qt::AlignRight);
}

inline QString naamVan(const QWidget *w)
{
    QString naam = w->objectName();
    for (const QWidget *p = w->parentWidget(); naam.isEmpty() && p; p = p->parentWidget())
        naam = p->objectName().isEmpty() ? QString() : p->objectName() + QStringLiteral("/") + w->metaObject()->className();
    return naam;
}

// "widget: text" of every value that does not fit, on the visible widgets under root.
inline QStringList passen(const QWidget *root)
{
    QStringList fout;
    for (const QLineEdit *edit : root->findChildren<QLineEdit *>()) {
        if (!edit->isVisible() || edit->text().isEmpty())
            continue;
        const bool spin = qobject_cast<const QSpinBox *>(edit->parentWidget());
        const bool combo = qobject_cast<const QComboBox *>(edit->parentWidget());
        if (combo || !(spin || qobject_cast<const ui::DateEdit *>(edit) || isGetalEdit(edit)))
            continue;
        const int nodig = edit->fontMetrics().horizontalAdvance(edit->text());
        if (nodig > tekstruimte(edit))
            fout << QStringLiteral("%1: \"%2\" (%3 > %4)")
                        .arg(naamVan(spin ? edit->parentWidget() : edit), edit->text())
                        .arg(nodig)
                        .arg(tekstruimte(edit));
    }
    for (const QComboBox *combo : root->findChildren<QComboBox *>()) {
        if (!combo->isVisible())
            continue;
        for (int i = 0; i < combo->count(); ++i) {
            const int nodig = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
            if (nodig > comboruimte(combo)) {
                fout << QStringLiteral("%1: \"%2\" (%3 > %4)")
                            .arg(naamVan(combo), combo->itemText(i))
                            .arg(nodig)
                            .arg(comboruimte(combo));
                break;
            }
        }
    }
    return fout;
}

// "view: column" of every column of a table or tree that is narrower than
// its title and its values (up to 80 average characters), and of every list
// item that is cut; the last column of a view may take what is left.
inline QStringList kolommen(const QWidget *root)
{
    QStringList fout;
    const auto controleer = [&fout](const QAbstractItemView *view, const QHeaderView *kop) {
        const int max = view->fontMetrics().averageCharWidth() * 80;
        int laatste = -1;
        for (int c = kop->count() - 1; c >= 0 && laatste < 0; --c)
            if (!kop->isSectionHidden(c))
                laatste = c;
        for (int c = 0; c < kop->count(); ++c) {
            if (kop->isSectionHidden(c))
                continue;
            if (c == laatste)
                continue;
            // The title, and the texts of the first rows with the cell's margins.
            int nodig = kop->sectionSizeHint(c);
            const QAbstractItemModel *model = view->model();
            const QModelIndex wortel = view->rootIndex();
            for (int r = 0; r < std::min(model->rowCount(wortel), 200); ++r) {
                const QModelIndex i = model->index(r, c, wortel);
                nodig = std::max(nodig, view->fontMetrics().horizontalAdvance(i.data().toString()) + 8
                                            + (qobject_cast<const QTreeView *>(view) && c == 0
                                                   ? qobject_cast<const QTreeView *>(view)->indentation()
                                                   : 0));
            }
            nodig = std::min(nodig, max);
            if (kop->sectionSize(c) + 1 < nodig)
                fout << QStringLiteral("%1: kolom \"%2\" (%3 < %4)")
                            .arg(naamVan(view), view->model()->headerData(c, Qt::Horizontal).toString())
                            .arg(kop->sectionSize(c))
                            .arg(nodig);
        }
    };
    for (const QTableView *t : root->findChildren<QTableView *>())
        if (t->isVisible() && t->model() && !t->horizontalHeader()->isHidden())
            controleer(t, t->horizontalHeader());
    for (const QTreeView *t : root->findChildren<QTreeView *>())
        if (t->isVisible() && t->model() && !t->header()->isHidden() && t->model()->columnCount() > 1)
            controleer(t, t->header());
    for (const QListView *l : root->findChildren<QListView *>()) {
        if (!l->isVisible() || !l->model() || qobject_cast<const QComboBox *>(l->parentWidget()))
            continue;
        for (int r = 0; r < l->model()->rowCount(); ++r) {
            const QModelIndex i = l->model()->index(r, 0);
            const QRect plek = l->visualRect(i);
            if (plek.isEmpty())
                continue;
            if (l->sizeHintForIndex(i).width() > std::max(plek.width(), l->viewport()->width())) {
                fout << QStringLiteral("%1: \"%2\"").arg(naamVan(l), i.data().toString());
                break;
            }
        }
    }
    return fout;
}

// "view: column" of every column of a table or tree that is narrower than
// its title and its values as the view itself measures them (margins, check
// boxes and indentation included; up to 80 average characters), but for the
// one that takes what is left (a stretched section, or the last one when
// its header stretches the last section): the last column, too, shows whole
// unless it takes the rest. List items as kolommen() checks them.
inline QStringList kolommenTotRest(const QWidget *root)
{
    QStringList fout;
    std::vector<std::pair<const QAbstractItemView *, const QHeaderView *>> lijsten;
    for (const QTableView *t : root->findChildren<QTableView *>())
        lijsten.emplace_back(t, t->horizontalHeader());
    for (const QTreeView *t : root->findChildren<QTreeView *>())
        if (t->model() && t->model()->columnCount() > 1)
            lijsten.emplace_back(t, t->header());
    for (const auto &[view, kop] : lijsten) {
        if (!view->isVisible() || !view->model() || kop->isHidden())
            continue;
        int laatste = kop->count() - 1;
        while (laatste >= 0 && kop->isSectionHidden(laatste))
            --laatste;
        for (int c = 0; c < kop->count(); ++c) {
            if (kop->isSectionHidden(c) || kop->sectionResizeMode(c) == QHeaderView::Stretch
                || (c == laatste && kop->stretchLastSection()))
                continue;
            const int nodig = std::min(std::max(kop->sectionSizeHint(c), view->sizeHintForColumn(c)),
                                       view->fontMetrics().averageCharWidth() * 80);
            if (kop->sectionSize(c) < nodig)
                fout << naamVan(view) + QStringLiteral(": kolom \"")
                            + view->model()->headerData(c, Qt::Horizontal).toString()
                            + QStringLiteral("\" is %1 breed, nodig %2").arg(kop->sectionSize(c)).arg(nodig);
        }
    }
    // The list items as kolommen() finds them.
    for (const QString &f : kolommen(root))
        if (!f.contains(QLatin1String(": kolom \"")))
            fout << f;
    return fout;
}

// "widget: text" of every date edit, number edit and combo box under root
// that its parents cut off or a widget in front of it covers (a group box
// narrower than its fields lays them over each other); only the horizontal
// cut by a parent counts, as a scroll area scrolls up and down.
inline QStringList afgesneden(const QWidget *root)
{
    QStringList fout;
    const auto controleer = [&fout](const QWidget *w, const QString &tekst) {
        int links = 0;
        int rechts = w->width();
        QPoint plek(0, 0);
        QString bedekt;
        for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
            const QWidget *ouder = p->parentWidget();
            // The siblings made later lie in front of it.
            const QObjectList &broers = ouder->children();
            for (qsizetype i = broers.indexOf(const_cast<QWidget *>(p)) + 1; i < broers.size(); ++i) {
                const auto *broer = qobject_cast<const QWidget *>(broers.at(i));
                const QRect over = broer && broer->isVisible() && !broer->isWindow()
                                       ? broer->geometry().intersected(p->geometry())
                                       : QRect();
                if (over.width() > 2 && over.height() > 2 && bedekt.isEmpty())
                    bedekt = naamVan(broer);
            }
            plek = p->mapToParent(plek);
            links = std::max(links, -plek.x());
            rechts = std::min(rechts, ouder->width() - plek.x());
        }
        if (links > 0 || rechts < w->width())
            fout << QStringLiteral("%1: \"%2\" afgesneden (%3 van %4 zichtbaar)")
                        .arg(naamVan(w), tekst)
                        .arg(std::max(0, rechts - links))
                        .arg(w->width());
        else if (!bedekt.isEmpty())
            fout << QStringLiteral("%1: \"%2\" bedekt door %3").arg(naamVan(w), tekst, bedekt);
    };
    for (const QLineEdit *edit : root->findChildren<QLineEdit *>()) {
        if (!edit->isVisible() || qobject_cast<const QComboBox *>(edit->parentWidget()))
            continue;
        if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(edit->parentWidget()))
            controleer(spin, edit->text());
        else if (qobject_cast<const ui::DateEdit *>(edit) || isGetalEdit(edit))
            controleer(edit, edit->text());
    }
    for (const QComboBox *combo : root->findChildren<QComboBox *>())
        if (combo->isVisible())
            controleer(combo, combo->currentText());
    return fout;
}

// Runs check on root, then again with every page of every page control in
// it shown in turn; the findings of all runs, each once.
inline QStringList opElkePagina(QWidget *root, const std::function<QStringList(const QWidget *)> &check)
{
    QStringList alles = check(root);
    for (QTabWidget *pc : root->findChildren<QTabWidget *>()) {
        if (!pc->isVisible())
            continue;
        const int was = pc->currentIndex();
        for (int i = 0; i < pc->count(); ++i) {
            if (!pc->isTabVisible(i) || !pc->isTabEnabled(i))
                continue;
            pc->setCurrentIndex(i);
            QCoreApplication::processEvents();
            for (const QString &f : check(root))
                if (!alles.contains(f))
                    alles << f;
        }
        pc->setCurrentIndex(was);
    }
    return alles;
}

// The English words no title or button may hold, and the texts kept as
// they stand although they hold one.
inline QStringList engelseWoorden(const QWidget *root, const QStringList &toegestaan)
{
    static const QRegularExpression engels(
        QStringLiteral("\\b(File|Cancel|Open|Save|Print|Preview|Error|Warning|Close|Yes|No)\\b"));
    QStringList teksten;
    if (root->isWindow())
        teksten << root->windowTitle();
    for (const QAbstractButton *b : root->findChildren<QAbstractButton *>())
        teksten << b->text();
    for (const QGroupBox *g : root->findChildren<QGroupBox *>())
        teksten << g->title();
    for (const QTabBar *t : root->findChildren<QTabBar *>())
        for (int i = 0; i < t->count(); ++i)
            teksten << t->tabText(i);
    QStringList fout;
    for (QString t : std::as_const(teksten)) {
        t.remove(u'&');
        if (!t.isEmpty() && !toegestaan.contains(t) && engels.match(t).hasMatch() && !fout.contains(t))
            fout << t;
    }
    return fout;
}

// The English words of engelseWoorden() in the title or text of a message.
inline QStringList engelseWoordenIn(const QString &tekst, const QStringList &toegestaan)
{
    QWidget drager;
    drager.setWindowTitle(tekst);
    return engelseWoorden(&drager, toegestaan);
}

} // namespace orv::test
