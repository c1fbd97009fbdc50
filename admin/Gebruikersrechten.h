#pragma once
// The rights of a user as the users tab shows them: one check box per tab,
// in the groups of the main tabs, each at its position of the rights string.
//
// - Only '1' at a position checks its box; a stored string shorter than 50
//   characters shows the positions it lacks unchecked.
// - Written back, the string always has 50 characters: '1' for a checked
//   box, '0' for an unchecked one and for the 16 positions that have no box.
// - The user "Factuur" (trailing blanks of the name ignored) always gets 50
//   times '1', the positions without a box included: that user keeps every
//   right.

#include <set>
#include <vector>

#include <QString>

namespace orv {

struct RechtVakje {
    const char *naam;     // object name of the check box ("CheckBoxMutInvFac")
    const char *titel;    // its caption
    int positie;          // rights position, 1-based
};

struct RechtGroep {
    const char *naam;     // object name of the group box ("GroupBoxMut")
    const char *titel;
    std::vector<RechtVakje> vakjes;
};

// The 34 check boxes in their 8 groups, in screen order.
const std::vector<RechtGroep> &rechtGroepen();
// Whether a check box stands for the position.
bool heeftVakje(int positie);

// The positions whose box is checked for the stored rights string.
std::set<int> aangevinkteVakjes(const QString &rechten);
// The 50-character rights string of the checked positions (positions without
// a box are ignored) for the user `naam`.
QString rechtenVanVakjes(const std::set<int> &aangevinkt, const QString &naam);

} // namespace orv
