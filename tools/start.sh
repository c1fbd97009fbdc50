#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program and starts it.
#
# On the first run it makes a data folder (ORV_DATA_DIR, by default
# ~/.local/share/Orvanta) with a demo administration (Demo.mdb) and the users
# database (OrvantaUsers.mdc) whose user "Factuur" gets a random password,
# which is printed once and stored nowhere in clear. The program then starts
# in that folder; without arguments of your own it opens the demo. While the
# setting Rapportbestand is empty the program itself makes the report store
# HelvoraRapport.mdb in that folder at its start and fills in the setting.
#
# A later start builds only when something changed since the last successful
# build of this script: the sources (every file under the source tree, the
# build and data folders and .git left out) differ from those it built, by
# content or name, whatever their dates (an update unpacked with tar or
# copied with cp -p keeps older ones); other build settings (ORV_BUILD_TYPE,
# ORV_CMAKE_ARGS); or a program missing. The stamp in the build folder holds
# the settings and a checksum of the sources. A failed build leaves no
# stamp, so the next start builds again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/deps.sh"
build="${ORV_BUILD_DIR:-$root/build}"
data="${ORV_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Orvanta}"
stempel="$build/.start-gebouwd"
instellingen="orvanta orvanta-beheer|${ORV_BUILD_TYPE:-}|${ORV_CMAKE_ARGS:-}"

# A checksum of the sources: of each file's name and content, in a fixed
# order. Left out: what building and running write (build and data folders)
# and git's own.
bronnen() {
  local map uit=()
  for map in "$build" "$data"; do
    map="$(cd "$map" 2>/dev/null && pwd || echo "$map")"
    case "$map" in "$root"/*) uit+=(-o -path "./${map#"$root"/}") ;; esac
  done
  (cd "$root" && find . \( -path ./.git -o -path "./build*" -o -path ./data-dir "${uit[@]}" \) -prune \
    -o -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum -- | sha256sum | cut -d' ' -f1)
}

bijgewerkt() {
  [ -f "$stempel" ] && [ "$(cat "$stempel")" = "$1" ] || return 1
  [ -x "$build/app/orvanta" ] && [ -x "$build/tools/orvanta-beheer" ]
}

gebouwd="$(printf '%s\n%s' "$instellingen" "$(bronnen)")"
if bijgewerkt "$gebouwd"; then
  echo "Bouwen overgeslagen: niets veranderd sinds het laatste bouwen."
else
  rm -f "$stempel"
  mkdir -p "$build"
  # Taken before building: what changes during the build counts next time.
  printf '%s\n' "$gebouwd" >"$stempel.nieuw"
  bash "$root/tools/build.sh" orvanta orvanta-beheer
  mv "$stempel.nieuw" "$stempel"
fi
beheer="$build/tools/orvanta-beheer"

if [ ! -f "$data/OrvantaUsers.mdc" ]; then
  mkdir -p "$data"
  chmod 700 "$data"
  [ -f "$data/Demo.mdb" ] || "$beheer" demo "$data/Demo.mdb" >/dev/null
  wachtwoord="$(od -An -N9 -tx1 /dev/urandom | tr -d ' \n')"
  # Through standard input: an argument would show in the process list.
  printf '%s\n' "$wachtwoord" | "$beheer" gebruikers "$data/OrvantaUsers.mdc" - >/dev/null
  cat <<TEKST

Orvanta is ingericht in $data
  - demo-administratie: $data/Demo.mdb
  - gebruikersbestand:  $data/OrvantaUsers.mdc

Inloggen:  gebruiker  Factuur
           wachtwoord $wachtwoord

Bewaar dit wachtwoord: het wordt nergens leesbaar opgeslagen en niet
opnieuw getoond. Kwijt? Verwijder $data/OrvantaUsers.mdc en start opnieuw.

TEKST
fi

# The default report layouts live in the program folder (the data folder, where
# the program starts). A layout already there may have been changed by the user
# in the layout designer: only missing ones are installed.
shopt -s nullglob
for layout in "$root"/reports/*.rtm; do
  [ -e "$data/$(basename "$layout")" ] || cp "$layout" "$data/"
done
shopt -u nullglob

cd "$data"
if [ $# -eq 0 ]; then
  set -- "/B=Demo.mdb"
fi
exec "$build/app/orvanta" "$@"
