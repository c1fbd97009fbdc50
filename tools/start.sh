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
# ORV_CMAKE_ARGS); the source or build folder moved; or a program missing.
# The stamp in the build folder holds the settings and the checksum of every
# source; a failed build leaves no stamp, so the next start builds again.
#
# The build tool decides by dates, and a changed file older than what was
# built from it would not be compiled again. So the script also keeps the
# checksum of every source as its last build saw it (.start-bronnen), and a
# file that differs from it, or is new, is given the current time before the
# build. Without that record beside an earlier build the dates of no file
# can be trusted, and every source is given the current time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/deps.sh"
build="${ORV_BUILD_DIR:-$root/build}"
data="${ORV_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Orvanta}"
stempel="$build/.start-gebouwd"
gezien="$build/.start-bronnen"
instellingen="orvanta orvanta-beheer|${ORV_BUILD_TYPE:-}|${ORV_CMAKE_ARGS:-}|$(realpath -m -- "$root")|$(realpath -m -- "$build")"

# The checksum of each source, one line each ("checksum  ./path"), in a fixed
# order. Left out: what building and running write (build and data folders)
# and git's own.
bronnen() {
  local map uit=()
  for map in "$build" "$data"; do
    map="$(cd "$map" 2>/dev/null && pwd || echo "$map")"
    case "$map" in "$root"/*) uit+=(-o -path "./${map#"$root"/}") ;; esac
  done
  (cd "$root" && find . \( -path ./.git -o -path "./build*" -o -path ./data-dir "${uit[@]}" \) -prune \
    -o -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum --)
}

bijgewerkt() {
  [ -f "$stempel" ] && [ "$(cat "$stempel")" = "$1" ] || return 1
  [ -x "$build/app/orvanta" ] && [ -x "$build/tools/orvanta-beheer" ]
}

# Gives the current time to every source that differs from the record of the
# last build, so that the build tool compiles it (and what includes it).
vernieuw_data() {
  local anders
  if [ -f "$gezien" ]; then
    anders="$(LC_ALL=C comm -13 <(LC_ALL=C sort "$gezien") <(LC_ALL=C sort <<<"$1"))"
  elif [ -f "$build/CMakeCache.txt" ]; then
    anders="$1"
  else
    return 0
  fi
  [ -n "$anders" ] || return 0
  local bestand
  (cd "$root" && cut -c67- <<<"$anders" | tr '\n' '\0' | xargs -0 -r touch -c -- 2>/dev/null) && return 0
  while IFS= read -r bestand; do
    touch -c -- "$root/$bestand" 2>/dev/null && continue
    echo "Bouwen mislukt: de datum van $root/${bestand#./} is niet bij te werken (geen schrijfrecht?)." >&2
    exit 1
  done < <(cut -c67- <<<"$anders")
}

lijst="$(bronnen)"
gebouwd="$(printf '%s\n%s' "$instellingen" "$lijst")"
if bijgewerkt "$gebouwd"; then
  echo "Bouwen overgeslagen: niets veranderd sinds het laatste bouwen."
else
  rm -f "$stempel"
  mkdir -p "$build"
  vernieuw_data "$lijst"
  # The record is the list taken before building (what changes during the
  # build counts next time), written after it: a build folder that belonged to
  # another source folder is emptied by the build.
  status=0
  bash "$root/tools/build.sh" orvanta orvanta-beheer || status=$?
  printf '%s\n' "$lijst" >"$gezien"
  [ "$status" -eq 0 ] || exit "$status"
  printf '%s\n' "$gebouwd" >"$stempel"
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
