/*
 * Finds, under a root widget, the tabs, buddied labels, group boxes and buttons whose text carries
 * a given Alt mnemonic, and acts on them. mnemonicTargets walks the focus chain from root first,
 * then the remaining children, passing each widget through overweeg. triggerMnemonic acts fully on
 * a single match through activeer; with several it only moves the focus to the one after the
 * focused one. A tab change first hands over the focused editor through handOverFocusedEdit.
 */
#include "platform/widgets/Mnemonic.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>

#include "platform/widgets/EditHandOver.h"

namespace orv::ui {

namespace {

bool draagt(const QString &tekst, const QKeySequence &key)
{
    // An empty text never matches; otherwise QKeySequence::mnemonic turns the '&'-marked letter
    // into Alt plus that letter.
    return !tekst.isEmpty() && QKeySequence::mnemonic(tekst) == key;
}

bool bereikbaar(const QWidget *w)
{
    return w->isVisible() && w->isEnabled();
}

// The widget that gets the focus for a target.
QWidget *focusVan(const MnemonicTarget &doel)
{
    // For a label its buddy takes the focus, so triggerMnemonic compares the focus widget with the
    // buddy, not the label.
    if (const auto *label = qobject_cast<const QLabel *>(doel.widget))
        return label->buddy();
    return doel.widget;
}

void focusEersteKind(QGroupBox *groep)
{
    // Walks the focus chain until it comes round to the box, skipping widgets outside it. The
    // first visible, enabled, tab-focusable descendant gets the focus; with none the focus stays.
    for (QWidget *w = groep->nextInFocusChain(); w && w != groep; w = w->nextInFocusChain()) {
        if (!groep->isAncestorOf(w))
            continue;
        if (bereikbaar(w) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

// eenduidig is true only when the key has one target; then buttons are clicked and checkable boxes
// toggled, otherwise only the focus moves.
void activeer(const MnemonicTarget &doel, bool eenduidig)
{
    QWidget *w = doel.widget;
    if (auto *balk = qobject_cast<QTabBar *>(w)) {
        // Another page leaves the focused editor: its text is handed over
        // first, as a click on the tab does; a refusal keeps the page.
        if (balk->currentIndex() != doel.tab && handOverFocusedEdit(balk->window()))
            balk->setCurrentIndex(doel.tab);
        return;
    }
    if (auto *label = qobject_cast<QLabel *>(w)) {
        QWidget *buddy = label->buddy();
        buddy->setFocus(Qt::ShortcutFocusReason);
        if (auto *knop = qobject_cast<QAbstractButton *>(buddy); knop && eenduidig)
            knop->animateClick();
        return;
    }
    if (auto *groep = qobject_cast<QGroupBox *>(w)) {
        if (groep->isCheckable()) {
            groep->setFocus(Qt::ShortcutFocusReason);
            if (eenduidig)
                groep->setChecked(!groep->isChecked());
        } else {
            focusEersteKind(groep);
        }
        return;
    }
    if (auto *knop = qobject_cast<QAbstractButton *>(w)) {
        // A button that takes no focus is still clicked when eenduidig holds, but the focus stays
        // where it was.
        if (knop->focusPolicy() != Qt::NoFocus)
            knop->setFocus(Qt::ShortcutFocusReason);
        if (eenduidig)
            knop->animateClick();
    }
}

} // namespace

QKeySequence mnemonicKey(const QKeyEvent &event)
{
    // The keypad modifier is ignored, so Alt with a keypad key still counts. Alt with another
    // modifier, or Alt alone, gives an empty sequence.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if (mods != Qt::AltModifier || key == Qt::Key_Alt || key == 0 || key == Qt::Key_unknown)
        return {};
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
}

std::vector<MnemonicTarget> mnemonicTargets(const QWidget *root, const QKeySequence &key)
{
    std::vector<MnemonicTarget> doelen;
    if (!root || key.isEmpty())
        return doelen;
    const auto overweeg = [&](QWidget *w) {
        if (!bereikbaar(w))
            return;
        if (auto *balk = qobject_cast<QTabBar *>(w)) {
            // Each visible, enabled tab carrying the key becomes its own target, so one bar can
            // add several.
            for (int i = 0; i < balk->count(); ++i)
                if (balk->isTabVisible(i) && balk->isTabEnabled(i) && draagt(balk->tabText(i), key))
                    doelen.push_back({balk, i});
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->buddy() && bereikbaar(label->buddy()) && draagt(label->text(), key))
                doelen.push_back({label});
        } else if (auto *groep = qobject_cast<QGroupBox *>(w)) {
            if (draagt(groep->title(), key))
                doelen.push_back({groep});
        } else if (auto *knop = qobject_cast<QAbstractButton *>(w)) {
            if (draagt(knop->text(), key))
                doelen.push_back({knop});
        }
    };
    // The focus chain gives the order a user tabs through; controls
    // outside it (labels, tab bars without focus) follow in their order.
    std::vector<QWidget *> gezien;
    auto *start = const_cast<QWidget *>(root);
    // The chain may loop without coming back to root, so the walk stops at the first widget seen
    // twice. Widgets outside root are marked as seen but not considered.
    for (QWidget *w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (std::find(gezien.begin(), gezien.end(), w) != gezien.end())
            break;
        gezien.push_back(w);
        if (!root->isAncestorOf(w))
            continue;
        overweeg(w);
    }
    // Children the chain did not reach are considered afterwards, in findChildren order.
    for (QWidget *w : root->findChildren<QWidget *>())
        if (std::find(gezien.begin(), gezien.end(), w) == gezien.end())
            overweeg(w);
    return doelen;
}

bool triggerMnemonic(const QWidget *root, const QKeySequence &key)
{
    const std::vector<MnemonicTarget> doelen = mnemonicTargets(root, key);
    if (doelen.empty())
        return false;
    if (doelen.size() == 1) {
        activeer(doelen.front(), true);
        return true;
    }
    // Several: the focus moves on from the one that has it.
    const QWidget *focus = QApplication::focusWidget();
    std::size_t volgende = 0;
    // With three targets and the focus on the second (i = 1), volgende becomes 2. On the third it
    // becomes (2 + 1) % 3 = 0, wrapping to the first. With no match it stays 0.
    for (std::size_t i = 0; i < doelen.size(); ++i)
        if (focus && focusVan(doelen[i]) == focus)
            volgende = (i + 1) % doelen.size();
    activeer(doelen[volgende], false);
    return true;
}

} // namespace orv::ui
