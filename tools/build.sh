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
# moved, build folder included) is emptied and built again for this one:
# CMake refuses a cache made elsewhere. Where the build folder holds the
# sources themselves only CMake's own files go.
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
    echo "$reden"
    case "$hier_bron/" in
      "$hier_map"/*) rm -rf -- "$cache" "$build/CMakeFiles" ;;
      *) find "$hier_map" -mindepth 1 -maxdepth 1 -exec rm -rf -- {} + ;;
    esac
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
