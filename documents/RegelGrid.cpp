/*
 * Extends the data grid so that the form sees column moves, keys, double clicks and context menus
 * before the grid acts on them. A delegate installs the grid as event filter on each editor it
 * makes, so keys typed in a cell also pass through eventFilter, which offers action keys to
 * toetsHaak and hands '.' to the comma conversion for the named fields. currentChanged commits the
 * left cell, emits kolomVerlaten and runs voorRijWissel under a reentrancy flag. It compares a
 * counter, raised on each model reset, before and after those handlers to tell whether they read
 * the rows again, which makes the move's indexes stale.
 */
#include "documents/RegelGrid.h"

#include <algorithm>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>

#include "platform/widgets/NumEdit.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

// Every cell editor goes through the grid's key handling first.
class RegelGridDelegate : public QStyledItemDelegate {
public:
    explicit RegelGridDelegate(RegelGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base delegate may give no editor for a cell; only a real editor gets the grid's
        // filter.
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            m_grid->editorGemaakt(editor);
        return editor;
    }

private:
    RegelGrid *m_grid;
};

namespace {

// Sets a flag for the length of a scope and puts back the value it had, also when a handler
// throws. Nested use keeps it true: outer false becomes true, an inner Vlag restores true, and the
// outer one restores false.
class Vlag {
public:
    explicit Vlag(bool &vlag) : m_vlag(vlag), m_oud(vlag) { m_vlag = true; }
    ~Vlag() { m_vlag = m_oud; }
    Vlag(const Vlag &) = delete;
    Vlag &operator=(const Vlag &) = delete;

private:
    bool &m_vlag;
    bool m_oud;
};

} // namespace

RegelGrid::RegelGrid(QWidget *parent) : ui::DBGrid(parent)
{
    setItemDelegate(new RegelGridDelegate(this));
    // Counts every reset of the model; currentChanged compares the count before and after its
    // handlers to see that the rows were read again.
    connect(datasetModel(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { ++m_inlezingen; });
}

QString RegelGrid::veld(int kolom) const
{
    const auto &kolommen = datasetModel()->columns();
    // A column outside the model, such as -1 from an invalid current index, gives an empty field
    // name.
    return kolom >= 0 && kolom < int(kolommen.size()) ? kolommen[std::size_t(kolom)].field : QString();
}

int RegelGrid::kolomVan(const QString &naam) const
{
    const auto &kolommen = datasetModel()->columns();
    for (std::size_t i = 0; i < kolommen.size(); ++i)
        if (kolommen[i].field == naam)
            return int(i);
    return -1;
}

QMenu *RegelGrid::popup(int kolom) const
{
    const auto it = m_popups.find(kolom);
    return it == m_popups.end() ? nullptr : it->second;
}

void RegelGrid::gaNaarKolom(int kolom)
{
    const int rij = datasetModel()->currentRow();
    // Without a current record (-1) or with a column outside the model, the cursor stays where it
    // is.
    if (rij >= 0 && kolom >= 0 && kolom < model()->columnCount())
        setCurrentIndex(model()->index(rij, kolom));
}

void RegelGrid::gaNaarVolgendeCel()
{
    moveToNextCell(false);
}

void RegelGrid::gaNaarVorigeCel()
{
    moveToNextCell(true);
}

int RegelGrid::kolomNa(int kolom) const
{
    // With no current record, the answer is taken from the first row.
    const int rij = std::max(datasetModel()->currentRow(), 0);
    if (kolom < 0 || kolom >= model()->columnCount() || rij >= model()->rowCount())
        return kolom;
    const QModelIndex na = nextCell(model()->index(rij, kolom), false);
    // When nextCell wraps to the next row (Tab from the last visible column), the column itself
    // comes back.
    return na.row() == rij ? na.column() : kolom;
}

// True tells the base grid that the form handled Tab or Enter on the last cell; without a handler
// it does its own.
bool RegelGrid::atLastCell()
{
    if (!naLaatsteCel)
        return false;
    naLaatsteCel();
    return true;
}

// Not editing means nothing is pending, so true. A refused text leaves the editor open; otherwise
// the text is committed before the editor closes, because closing alone would drop it.
bool RegelGrid::legCelVast()
{
    if (state() != QAbstractItemView::EditingState)
        return true;
    if (!editorAccepted())
        return false;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return true;
}

void RegelGrid::sluitCel()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // RevertModelCache closes the editor so that its typed text is not written to the field.
    if (QWidget *editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

QString RegelGrid::cellRefusal(const QModelIndex &index, const QString &text) const
{
    QString weigering = ui::DBGrid::cellRefusal(index, text);
    // The field's own refusal comes first; celWeigering is asked only when the field takes the
    // text.
    if (weigering.isEmpty() && celWeigering)
        weigering = celWeigering(index.column(), text);
    return weigering;
}

void RegelGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    const bool andereKolom = previous.isValid() && current.isValid() && previous.column() != current.column();
    const bool andereRij = previous.isValid() && current.isValid() && previous.row() != current.row();
    // While kolomVerlaten or voorRijWissel runs, m_verlaten is set, so a move that a handler makes
    // skips the commit and the handlers and only does the base move.
    if (!m_verlaten && (andereKolom || andereRij)) {
        // What was typed in the cell left counts before the handlers run
        // (a change of the row they make reloads an open editor).
        if (QWidget *editor = previous.isValid() ? indexWidget(previous) : nullptr)
            commitData(editor);
        const int inlezingen = m_inlezingen;
        {
            Vlag v(m_verlaten);
            if (andereKolom)
                emit kolomVerlaten(previous.column());
        }
        // The rows were read again: the indexes of this move are gone, and
        // the handler put the cursor where it belongs.
        if (m_inlezingen != inlezingen)
            return;
        // voorRijWissel runs after kolomVerlaten and only when the row changes.
        if (andereRij && voorRijWissel) {
            {
                Vlag v(m_verlaten);
                voorRijWissel(previous.row());
            }
            // A new line was dropped: the rows above it are where they were.
            if (m_inlezingen != inlezingen) {
                // After a dropped line the same row and column number are chosen again when that
                // row still exists; when it was the last row, e.g. row 3 of now 3 rows, no cell is
                // set.
                if (current.row() < model()->rowCount())
                    setCurrentIndex(model()->index(current.row(), current.column()));
                return;
            }
        }
    }
    ui::DBGrid::currentChanged(current, previous);
    // A handler or the base move may have put the cursor elsewhere; kolomBetreden then does not
    // come.
    if (andereKolom && currentIndex() == current)
        emit kolomBetreden(current.column());
}

// A '.' becomes the decimal comma in the columns named (the size columns
// keep it); the cell's editor, when given, keeps in mind it was a point.
QKeyEvent *RegelGrid::kommaVoorPunt(QKeyEvent *event, std::unique_ptr<QKeyEvent> &vervanging, QLineEdit *editor)
{
    // Fields outside the list keep the event unchanged; otherwise a replacement may come back,
    // owned by vervanging, which the caller must keep alive while the event is used.
    return m_kommaVelden.contains(huidigVeld()) ? ui::decimalCommaKey(editor, event, vervanging) : event;
}

void RegelGrid::keyPressEvent(QKeyEvent *event)
{
    // A key the hook handles never reaches the grid's own handling.
    if (toetsHaak && toetsHaak(event)) {
        event->accept();
        return;
    }
    std::unique_ptr<QKeyEvent> vervanging;
    QKeyEvent *toets = kommaVoorPunt(event, vervanging);
    ui::DBGrid::keyPressEvent(toets);
    // The result on a replacement event is copied back, so Qt's propagation follows the key as
    // handled.
    event->setAccepted(toets->isAccepted());
}

void RegelGrid::editorGemaakt(QWidget *editor)
{
    editor->installEventFilter(this);
}

bool RegelGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses aimed at child widgets (the cell editors) are handled here; the grid's own
    // keys go through keyPressEvent.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched != this) {
        auto *toets = static_cast<QKeyEvent *>(event);
        // Keys that move or act go to the form first; typing stays in the cell.
        const bool handeling = toets->text().isEmpty() || toets->key() == Qt::Key_F4 || toets->key() == Qt::Key_F5
            || (toets->modifiers() & Qt::ControlModifier);
        // Tab and Backtab are kept from the hook so they move between cells as the grid does.
        if (handeling && toets->key() != Qt::Key_Tab && toets->key() != Qt::Key_Backtab && toetsHaak
            && toetsHaak(toets))
            return true;
        // A comma typed as such (not one a typed '.' became).
        auto *editor = qobject_cast<QLineEdit *>(watched);
        if (!m_puntAlsKomma && m_kommaVelden.contains(huidigVeld()))
            ui::groupingBeforeComma(editor, toets);
        std::unique_ptr<QKeyEvent> vervanging;
        // The converted key is sent to the editor instead and the original is swallowed; the flag
        // marks this comma as not typed as such for the check above.
        if (QKeyEvent *komma = kommaVoorPunt(toets, vervanging, editor); komma != toets) {
            Vlag v(m_puntAlsKomma);
            QApplication::sendEvent(watched, komma);
            return true;
        }
    }
    return ui::DBGrid::eventFilter(watched, event);
}

void RegelGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The double-clicked cell becomes current first, so the hook acts on its row and column.
    const QModelIndex cel = indexAt(event->position().toPoint());
    if (cel.isValid() && dubbelKlikHaak) {
        if (cel != currentIndex())
            setCurrentIndex(cel);
        if (dubbelKlikHaak(cel.column())) {
            event->accept();
            return;
        }
    }
    ui::DBGrid::mouseDoubleClickEvent(event);
}

void RegelGrid::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex cel = indexAt(event->pos());
    // Cells of columns without a menu, and empty space, get the base grid's context menu.
    QMenu *menu = cel.isValid() ? popup(cel.column()) : nullptr;
    if (!menu) {
        ui::DBGrid::contextMenuEvent(event);
        return;
    }
    if (cel != currentIndex())
        setCurrentIndex(cel);
    menu->exec(event->globalPos());
    event->accept();
}

void RegelGrid::focusOutEvent(QFocusEvent *event)
{
    ui::DBGrid::focusOutEvent(event);
    const Qt::FocusReason reden = event->reason();
    // Switching windows or opening a popup menu does not count as leaving the grid.
    if (reden == Qt::ActiveWindowFocusReason || reden == Qt::PopupFocusReason)
        return;
    // Into a cell editor of this grid is no leaving.
    QWidget *nieuw = QApplication::focusWidget();
    // No focus widget, or one outside the grid, counts as leaving; the grid or one of its editors
    // does not.
    if (nieuw && (nieuw == this || isAncestorOf(nieuw)))
        return;
    emit verlaten();
}

} // namespace orv
