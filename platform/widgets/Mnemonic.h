#pragma once
// Mnemonics (Alt+letter) resolved within one part of a window: the buttons,
// labels with a buddy, group boxes and tabs under a root that carry the
// key's letter, and what typing it does to them, as Qt does for a window.
// A host uses it to give the controls of the page in front precedence over
// the same letter elsewhere in the window (the tab bars around the page).

#include <vector>

#include <QKeySequence>

class QWidget;
class QKeyEvent;

namespace orv::ui {

struct MnemonicTarget {
    QWidget *widget = nullptr;
    int tab = -1;   // the tab of a tab bar; -1 for other controls
};

// The key as a mnemonic: Alt with one key and no other modifier, or an
// empty sequence.
QKeySequence mnemonicKey(const QKeyEvent &event);

// The visible, enabled controls under root that key reaches, in the order
// of the focus chain.
std::vector<MnemonicTarget> mnemonicTargets(const QWidget *root, const QKeySequence &key);

// Does what Qt does with a mnemonic: one target is clicked, toggled,
// focused or its tab chosen; among several the focus moves on to the next
// without clicking. Before another tab is chosen the focused editor hands
// its text over (handOverFocusedEdit); a refusal keeps the tab. False when
// no control under root carries it.
bool triggerMnemonic(const QWidget *root, const QKeySequence &key);

} // namespace orv::ui
