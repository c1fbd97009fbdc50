#pragma once
// What the users tab decides about a user, over the users database.
//
// Passwords: the two password edits are empty when a user is shown. A post
// sets a new password only when both edits hold the same text; different
// texts (one of them empty included) refuse the post. A user never ends up
// without a password: a password of blanks only, and no password typed for
// a user who has none stored (a new user), refuse the post too. A password
// is stored as its Argon2id hash, without its leading and trailing blanks,
// as the login checks it.
//
// Deleting: the user who is logged in, and the last user holding the right
// to maintain users (position 42), cannot be deleted. The delete checks and
// removes the record under one write lock, so two workstations that each
// delete one of the last two such users at the same time cannot both
// succeed.

#include <QString>

namespace orv::db {
class Table;
}

namespace orv {

// The rights position of the users tab.
inline constexpr int PositieGebruikers = 42;

// Why a post with these password edits is refused; empty when it may go on.
// opgeslagenLeeg: the user has no password stored (a new user).
QString wachtwoordWeigering(const QString &wachtwoord1, const QString &wachtwoord2, bool opgeslagenLeeg);

// Why the current user of `gebruikers` may not be deleted; empty when it
// may. `ingelogde` is the name of the user who is logged in.
QString verwijderWeigering(db::Table &gebruikers, const QString &ingelogde);

// Deletes the current user of `gebruikers` after checking it once more
// under the write lock of the users database. Returns the reason when it is
// refused (nothing is deleted then); empty when it was deleted.
QString verwijderGebruiker(db::Table &gebruikers, const QString &ingelogde);

} // namespace orv
