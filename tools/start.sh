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
# build of this script: a file or folder under the source tree (the build
# folder and .git left out) newer than the stamp in the build folder, other
# build settings (ORV_BUILD_TYPE, ORV_CMAKE_ARGS), or a program missing. A
# failed build leaves no stamp, so the next start builds again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/deps.sh"
build="${ORV_BUILD_DIR:-$root/build}"
data="${ORV_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Orvanta}"
stempel="$build/.start-gebouwd"
instellingen="orvanta orvanta-beheer|${ORV_BUILD_TYPE:-}|${ORV_CMAKE_ARGS:-}"

bijgewerkt() {
  [ -f "$stempel" ] && [ "$(cat "$stempel")" = "$instellingen" ] || return 1
  [ -x "$build/app/orvanta" ] && [ -x "$build/tools/orvanta-beheer" ] || return 1
  # Left out: what building and running write (build and data folders) and git's own.
  local bouwmap datamap nieuwer
  bouwmap="$(cd "$build" && pwd)" || return 1
  datamap="$(cd "$data" 2>/dev/null && pwd || echo "$data")"
  nieuwer="$(find "$root" \( -path "$bouwmap" -o -path "$datamap" -o -path "$root/.git" -o -path "$root/build*" \
    -o -path "$root/data-dir" \) -prune -o -newer "$stempel" -print -quit)" || return 1
  [ -z "$nieuwer" ]
}

if bijgewerkt; then
  echo "Bouwen overgeslagen: niets veranderd sinds het laatste bouwen."
else
  rm -f "$stempel"
  mkdir -p "$build"
  # Taken before building: what changes during the build counts next time.
  printf '%s\n' "$instellingen" >"$stempel.nieuw"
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
