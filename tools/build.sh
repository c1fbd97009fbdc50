#!/usr/bin/env bash
# Configures and builds in ./build (or $ORV_BUILD_DIR).
#   build.sh                 builds everything (program, tools, tests, benchmarks)
#   build.sh TARGET...       builds only those targets and what they need
# The compiler's output goes to build/bouwen.log; the terminal shows the
# progress in steps of a quarter, and on a failure the end of the log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORV_BUILD_DIR:-$root/build}"
mkdir -p "$build"

# A build folder made for another source folder (the whole folder copied or
# moved, build folder included) loses what building and testing made there
# and is built again for this one: CMake refuses a cache made elsewhere.
# Where the build folder holds the sources themselves only CMake's own files
# go; a folder whose cache is another project's is refused.
cache="$build/CMakeCache.txt"
if [ -f "$cache" ]; then
  hier_bron="$(realpath -m -- "$root")"
  hier_map="$(realpath -m -- "$build")"
  was() { realpath -m -- "$(sed -n "s/^$1:INTERNAL=//p" "$cache" | grep . || echo '?')"; }
  reden=""
  if [ "$(was CMAKE_HOME_DIRECTORY)" != "$hier_bron" ]; then
    reden="De bouwmap hoort bij een andere bronmap; opnieuw bouwen voor $hier_bron."
  elif [ "$(was CMAKE_CACHEFILE_DIR)" != "$hier_map" ]; then
    reden="De bouwmap is op een andere plaats gemaakt; opnieuw bouwen in $hier_map."
  fi
  if [ -n "$reden" ]; then
    # Only a build folder of this program, and in it only what building and
    # testing made: anything else a user put there stays.
    project="$(sed -n 's/^project(\([A-Za-z0-9_]*\).*/\1/p' "$root/CMakeLists.txt")"
    if [ "$(sed -n 's/^CMAKE_PROJECT_NAME:STATIC=//p' "$cache")" != "$project" ]; then
      echo "De bouwmap $hier_map hoort bij een ander project; kies een andere bouwmap (ORV_BUILD_DIR)." >&2
      exit 1
    fi
    echo "$reden"
    case "$hier_bron/" in
      "$hier_map"/*) gemaakt=(CMakeCache.txt CMakeFiles) ;;   # the sources themselves: CMake's own files
      *) gemaakt=(CMakeCache.txt CMakeFiles Makefile cmake_install.cmake CTestTestfile.cmake compile_commands.json
           DartConfiguration.tcl Testing .qt bouwen.log test-home sanitizer-logs .start-gebouwd .start-gebouwd.nieuw
           .start-bronnen platform routines data common documents masterdata admin reports app tools tests bench) ;;
    esac
    for naam in "${gemaakt[@]}"; do
      rm -rf -- "${hier_map:?}/$naam"
    done
  fi
fi

log="$build/bouwen.log"
: >"$log"

mislukt() {
  echo "Bouwen mislukt; de laatste regels van $log:" >&2
  tail -n 40 "$log" >&2
  exit 1
}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${ORV_BUILD_TYPE:-RelWithDebInfo}" \
  ${ORV_CMAKE_ARGS:-} >>"$log" 2>&1 || mislukt

args=()
for t in "$@"; do args+=(--target "$t"); done

wat="alles"
[ $# -gt 0 ] && wat="$*"
echo "Bouwen ($wat) in $build ..."
set +e
cmake --build "$build" -j"$(nproc)" "${args[@]}" 2>&1 | tee -a "$log" | awk '
  match($0, /^\[ *[0-9]+%\]/) {
    p = substr($0, RSTART + 1, RLENGTH - 3) + 0
    stap = int(p / 25) * 25
    if (stap > laatst) { printf "  %3d%%\n", stap; fflush(); laatst = stap }
  }
  BEGIN { laatst = -1 }'
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] || mislukt
echo "Bouwen klaar."
