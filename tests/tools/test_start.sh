#!/usr/bin/env bash
# The start script on a first and a later start: it sets up the data folder
# once, the first password is the last thing it prints before the program
# starts, and a later start shows no password. The script runs from a copy of
# the tools folder whose set-up and build steps do nothing, beside the real
# orvanta-beheer and a stand-in for the program. A later start builds only
# after a change: of a source (its content or name, whatever its date), of
# the build settings, or after a failed build. Then the real start and build
# scripts build a small project of the same shape: what the built programs
# print shows that an update with older dates, over a failed build too, is
# compiled, and that a folder copied with its build folder builds and starts
# from its new place.
set -euo pipefail
bron="$1"      # source folder
beheer="$2"    # the built orvanta-beheer
werk="$(mktemp -d)"
trap 'rm -rf "$werk"' EXIT

mkdir -p "$werk/root/tools" "$werk/build/tools" "$werk/build/app"
cp "$bron/tools/start.sh" "$werk/root/tools/"
printf '#!/usr/bin/env bash\necho "pakketten klaar"\n' >"$werk/root/tools/deps.sh"
printf '#!/usr/bin/env bash\necho "bouwen klaar: $*"\n' >"$werk/root/tools/build.sh"
ln -s "$beheer" "$werk/build/tools/orvanta-beheer"
cat >"$werk/build/app/orvanta" <<'PROG'
#!/usr/bin/env bash
echo "PROGRAMMA GESTART in $(pwd) met $*"
PROG
chmod +x "$werk/build/app/orvanta"

fout() { echo "FOUT: $*" >&2; echo "--- uitvoer:" >&2; cat "$werk/uit" >&2; exit 1; }

export ORV_BUILD_DIR="$werk/build" ORV_DATA_DIR="$werk/data"
bash "$werk/root/tools/start.sh" >"$werk/uit" 2>&1 || fout "eerste start mislukt"

grep -q 'bouwen klaar: orvanta orvanta-beheer' "$werk/uit" || fout "bouwt niet alleen het programma en het hulpprogramma"
[ -f "$werk/data/Demo.mdb" ] || fout "geen demo-administratie"
[ -f "$werk/data/OrvantaUsers.mdc" ] || fout "geen gebruikersbestand"
[ "$(stat -c %a "$werk/data")" = 700 ] || fout "datamap is niet alleen voor de eigenaar"
[ "$(tail -n 1 "$werk/uit")" = "PROGRAMMA GESTART in $werk/data met /B=Demo.mdb" ] || fout "programma niet gestart met de demo"
# Between the password and the program's start only the advice to keep it.
wachtwoordregel="$(grep -n '^ *wachtwoord [0-9a-f]\{18\}$' "$werk/uit" | cut -d: -f1)"
[ -n "$wachtwoordregel" ] || fout "geen wachtwoord getoond"
na="$(tail -n +"$((wachtwoordregel + 1))" "$werk/uit" | grep -v '^$' | head -n -1)"
[ "$na" = "Bewaar dit wachtwoord: het wordt nergens leesbaar opgeslagen en niet
opnieuw getoond. Kwijt? Verwijder $werk/data/OrvantaUsers.mdc en start opnieuw." ] ||
  fout "na het wachtwoord staat nog andere uitvoer: $na"
wachtwoord="$(sed -n "${wachtwoordregel}p" "$werk/uit" | awk '{print $2}')"
grep -rq "$wachtwoord" "$werk/data" && fout "het wachtwoord staat leesbaar in de datamap"

# A later start: no password, the same files, the program with the user's own arguments.
cp "$werk/data/OrvantaUsers.mdc" "$werk/gebruikers.voor"
bash "$werk/root/tools/start.sh" /B=Ander.mdb >"$werk/uit" 2>&1 || fout "tweede start mislukt"
grep -q wachtwoord "$werk/uit" && fout "tweede start toont een wachtwoord"
cmp -s "$werk/data/OrvantaUsers.mdc" "$werk/gebruikers.voor" || fout "tweede start veranderde het gebruikersbestand"
[ "$(tail -n 1 "$werk/uit")" = "PROGRAMMA GESTART in $werk/data met /B=Ander.mdb" ] || fout "eigen argumenten niet doorgegeven"
grep -q 'bouwen klaar' "$werk/uit" && fout "tweede start bouwde terwijl er niets veranderd is"
grep -q 'Bouwen overgeslagen' "$werk/uit" || fout "tweede start zegt niet dat het bouwen is overgeslagen"

# Other build settings build again; so does a changed source, after a failed build too.
ORV_BUILD_TYPE=Debug bash "$werk/root/tools/start.sh" >"$werk/uit" 2>&1 || fout "start met andere instellingen mislukt"
grep -q 'bouwen klaar' "$werk/uit" || fout "andere bouwinstellingen bouwden niet"
ORV_BUILD_TYPE=Debug bash "$werk/root/tools/start.sh" >"$werk/uit" 2>&1 || fout "start zonder wijziging mislukt"
grep -q 'bouwen klaar' "$werk/uit" && fout "bouwde opnieuw zonder wijziging"
mv "$werk/root/tools/build.sh" "$werk/build.sh.goed"
printf '#!/usr/bin/env bash\necho "bouwen mislukt"; exit 1\n' >"$werk/root/tools/build.sh"
echo 'int nieuw;' >"$werk/root/nieuw.cpp"
bash "$werk/root/tools/start.sh" >"$werk/uit" 2>&1 && fout "start na een mislukte bouw ging door"
grep -q 'PROGRAMMA GESTART' "$werk/uit" && fout "programma gestart na een mislukte bouw"
mv "$werk/build.sh.goed" "$werk/root/tools/build.sh"
bash "$werk/root/tools/start.sh" >"$werk/uit" 2>&1 || fout "start na herstel mislukt"
grep -q 'bouwen klaar' "$werk/uit" || fout "na een mislukte bouw werd niet opnieuw gebouwd"
bash "$werk/root/tools/start.sh" >"$werk/uit" 2>&1 || fout "start na herstel mislukt"
grep -q 'bouwen klaar' "$werk/uit" && fout "bouwde opnieuw zonder wijziging"
# What counts is the content of the sources, not their dates: an update
# unpacked with tar or copied with cp -p keeps older dates than the last build.
start() {
  bash "$werk/root/tools/start.sh" >"$werk/uit" 2>&1 || fout "start $1 mislukt"
}
bouwde() {   # $1: yes or no, $2: what happened
  if grep -q 'bouwen klaar' "$werk/uit"; then
    [ "$1" = ja ] || fout "bouwde opnieuw $2"
  else
    [ "$1" = nee ] || fout "bouwde niet $2"
    grep -q 'Bouwen overgeslagen' "$werk/uit" || fout "zegt niet dat het bouwen is overgeslagen $2"
  fi
}
oud=200001010000
echo 'int nieuw = 2;' >"$werk/root/nieuw.cpp"
touch -t "$oud" "$werk/root/nieuw.cpp"
start "na een wijziging met een oude datum"
bouwde ja "na een gewijzigde bron met een oude datum"
start "zonder wijziging"
bouwde nee "zonder wijziging"
touch -d "@$(($(date +%s) + 5))" "$werk/root/nieuw.cpp"
start "na een nieuwere datum"
bouwde nee "na alleen een nieuwere datum, de inhoud gelijk"
mkdir -p "$werk/update/sub"
echo 'int toegevoegd;' >"$werk/update/sub/toegevoegd.cpp"
touch -t "$oud" "$werk/update/sub/toegevoegd.cpp" "$werk/update/sub"
cp -rp "$werk/update/sub" "$werk/root/"
start "na een toegevoegde bron"
bouwde ja "na een met cp -p toegevoegde bron met een oude datum"
mv "$werk/root/sub/toegevoegd.cpp" "$werk/root/sub/hernoemd.cpp"
touch -t "$oud" "$werk/root/sub" "$werk/root"
start "na een hernoemde bron"
bouwde ja "na een hernoemde bron"
rm -r "$werk/root/sub"
start "na een verwijderde bron"
bouwde ja "na een verwijderde bron"
start "zonder wijziging"
bouwde nee "zonder wijziging na het verwijderen"

# With a real build: a small project of the same shape (the program in app/,
# the tool in tools/) with the real start and build scripts, built by CMake
# and the compiler. What counts is what the built programs print.
unset ORV_BUILD_DIR ORV_BUILD_TYPE ORV_CMAKE_ARGS
export ORV_DATA_DIR="$werk/klein-data"
mkdir -p "$ORV_DATA_DIR"
: >"$ORV_DATA_DIR/OrvantaUsers.mdc"
klein="$werk/klein"
mkdir -p "$klein/tools" "$klein/app"
cp "$bron/tools/start.sh" "$bron/tools/build.sh" "$werk/root/tools/deps.sh" "$klein/tools/"
cat >"$klein/CMakeLists.txt" <<'TEKST'
cmake_minimum_required(VERSION 3.16)
project(Klein CXX)
add_subdirectory(app)
add_subdirectory(tools)
TEKST
echo 'add_executable(orvanta main.cpp Scherm.cpp)' >"$klein/app/CMakeLists.txt"
# Beheer.cpp is compiled before main.cpp, also when main.cpp does not compile.
echo 'add_executable(orvanta-beheer Beheer.cpp main.cpp)' >"$klein/tools/CMakeLists.txt"
cat >"$klein/app/Scherm.h" <<'TEKST'
#pragma once
inline const char *kop = "Orvanta 1";
const char *scherm();
TEKST
echo '#include "Scherm.h"
const char *scherm() { return kop; }' >"$klein/app/Scherm.cpp"
# main.cpp includes the header as well: a changed header builds both again.
cat >"$klein/app/main.cpp" <<'TEKST'
#include "Scherm.h"
#include <cstdio>
int main(int, char **argv) { std::printf("PROGRAMMA %s | %s | %s\n", scherm(), kop, argv[0]); }
TEKST
echo 'const char *gebruik() { return "Gebruik: orvanta-beheer 1"; }' >"$klein/tools/Beheer.cpp"
echo '#include <cstdio>
const char *gebruik();
int main() { std::puts(gebruik()); }' >"$klein/tools/main.cpp"

kstart() {   # $1: the source folder, $2: what happened
  bash "$1/tools/start.sh" >"$werk/uit" 2>&1 || fout "start $2 mislukt"
}
# $1: the source folder, $2: the program's text, $3: the tool's, $4: what happened
draait() {
  local prog
  prog="$(tail -n 1 "$werk/uit")"
  [ "$prog" = "PROGRAMMA $2 | $2 | $1/build/app/orvanta" ] || fout "programma $4 toont: $prog"
  prog="$("$1/build/tools/orvanta-beheer")"
  [ "$prog" = "Gebruik: orvanta-beheer $3" ] || fout "orvanta-beheer $4 toont: $prog"
}
kstart "$klein" "eerste keer"
grep -q 'Bouwen klaar' "$werk/uit" || fout "eerste start bouwde niet"
draait "$klein" "Orvanta 1" 1 "na de eerste start"
kstart "$klein" "zonder wijziging"
grep -q 'Bouwen overgeslagen' "$werk/uit" || fout "bouwde zonder wijziging"
draait "$klein" "Orvanta 1" 1 "zonder wijziging"

# An update unpacked with tar, with the dates of its files: older than the
# build. A header, the tool's source and the build description change, a
# source goes.
cp -a "$klein" "$werk/versie"
rm -rf "$werk/versie/build" "$werk/versie/app/Scherm.cpp"
echo 'add_executable(orvanta main.cpp)' >"$werk/versie/app/CMakeLists.txt"
cat >"$werk/versie/app/Scherm.h" <<'TEKST'
#pragma once
inline const char *kop = "Orvanta 2";
inline const char *scherm() { return kop; }
TEKST
sed -i 's/orvanta-beheer 1/orvanta-beheer 2/' "$werk/versie/tools/Beheer.cpp"
find "$werk/versie" -exec touch -h -t "$oud" {} +
tar -C "$werk/versie" -cf "$werk/versie.tar" .
rm "$klein/app/Scherm.cpp"
tar -C "$klein" -xf "$werk/versie.tar"
[ "$(stat -c %Y "$klein/tools/Beheer.cpp")" -lt "$(stat -c %Y "$klein/build/tools/orvanta-beheer")" ] ||
  fout "de update is niet ouder dan het programma"
kstart "$klein" "na een update met tar"
draait "$klein" "Orvanta 2" 2 "na een update met tar"
kstart "$klein" "na de update"
grep -q 'Bouwen overgeslagen' "$werk/uit" || fout "bouwde opnieuw na de update"

# An update copied with cp -p that does not compile stops before the program.
# The mended update, with a date older than what the failed build compiled of
# it, is built.
cp "$klein/tools/main.cpp" "$werk/main.cpp.goed"
sed -i 's/orvanta-beheer 2/orvanta-beheer 3/' "$werk/versie/tools/Beheer.cpp"
echo 'int main( {' >"$werk/versie/tools/main.cpp"
touch -t "$oud" "$werk/versie/tools/Beheer.cpp" "$werk/versie/tools/main.cpp"
cp -p "$werk/versie/tools/Beheer.cpp" "$werk/versie/tools/main.cpp" "$klein/tools/"
bash "$klein/tools/start.sh" >"$werk/uit" 2>&1 && fout "start met een fout in de bron ging door"
grep -q 'Bouwen mislukt' "$werk/uit" || fout "zegt niet dat het bouwen mislukte"
grep -q 'PROGRAMMA' "$werk/uit" && fout "programma gestart na een mislukte bouw"
sed -i 's/orvanta-beheer 3/orvanta-beheer 2/' "$werk/versie/tools/Beheer.cpp"
cp "$werk/main.cpp.goed" "$werk/versie/tools/main.cpp"
touch -t "$oud" "$werk/versie/tools/Beheer.cpp" "$werk/versie/tools/main.cpp"
cp -p "$werk/versie/tools/Beheer.cpp" "$werk/versie/tools/main.cpp" "$klein/tools/"
kstart "$klein" "na herstel"
draait "$klein" "Orvanta 2" 2 "na herstel met cp -p"

# The whole folder copied, build folder included: built again for its new
# place, and from then on its own sources count. A file of the user's in the
# build folder stays.
echo "eigen aantekening" >"$klein/build/notities.txt"
cp -a "$klein" "$werk/kopie"
kstart "$werk/kopie" "in een gekopieerde map"
grep -qx "De bouwmap hoort bij een andere bronmap; opnieuw bouwen voor $(realpath "$werk/kopie")." "$werk/uit" ||
  fout "zegt niet dat de bouwmap bij een andere bronmap hoort"
grep -q 'CMake' "$werk/uit" && fout "CMake-tekst in de uitvoer"
[ "$(cat "$werk/kopie/build/notities.txt" 2>/dev/null)" = "eigen aantekening" ] ||
  fout "een eigen bestand in de bouwmap is weg"
draait "$werk/kopie" "Orvanta 2" 2 "in de gekopieerde map"
sed -i 's/orvanta-beheer 2/orvanta-beheer 4/' "$werk/kopie/tools/Beheer.cpp"
touch -t "$oud" "$werk/kopie/tools/Beheer.cpp"
kstart "$werk/kopie" "na een wijziging in de kopie"
draait "$werk/kopie" "Orvanta 2" 4 "na een wijziging in de kopie"
kstart "$klein" "in de oorspronkelijke map"
grep -q 'Bouwen overgeslagen' "$werk/uit" || fout "de oorspronkelijke map bouwde na een wijziging in de kopie"
draait "$klein" "Orvanta 2" 2 "in de oorspronkelijke map"
# A build folder of another project named as the build folder: refused,
# nothing in it removed.
mkdir -p "$werk/ander/CMakeFiles"
printf 'CMAKE_PROJECT_NAME:STATIC=Ander\nCMAKE_HOME_DIRECTORY:INTERNAL=/elders\nCMAKE_CACHEFILE_DIR:INTERNAL=/elders/b\n' \
  >"$werk/ander/CMakeCache.txt"
ORV_BUILD_DIR="$werk/ander" bash "$klein/tools/start.sh" >"$werk/uit" 2>&1 && fout "bouwde in de map van een ander project"
grep -qx "De bouwmap $(realpath "$werk/ander") hoort bij een ander project; kies een andere bouwmap (ORV_BUILD_DIR)." \
  "$werk/uit" || fout "zegt niet dat de bouwmap bij een ander project hoort"
[ -d "$werk/ander/CMakeFiles" ] && grep -q Ander "$werk/ander/CMakeCache.txt" || fout "de map van een ander project is aangetast"
echo "start.sh: goed"
