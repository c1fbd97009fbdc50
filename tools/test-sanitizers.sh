#!/usr/bin/env bash
# Builds the tests a second time with AddressSanitizer and
# UndefinedBehaviorSanitizer (GCC, -O1, without the benchmarks, in ./build-san
# or $ORV_SAN_BUILD_DIR) and runs them; every finding fails the run.
#
# - AddressSanitizer and LeakSanitizer write each report to a file in the
#   build folder; the files are printed at the end and any file fails the run,
#   also one from a process whose exit status no test looks at.
# - UndefinedBehaviorSanitizer reports on the test's own output (GCC's runtime
#   for it ignores log_path beside AddressSanitizer) and, built with
#   -fno-sanitize-recover, ends the process, so the test fails.
# - LeakSanitizer stays on without suppressions: the whole suite leaves no
#   leak, and the memory Qt and fontconfig keep until exit is still reachable.
# check_layers reads the sources only; the normal test run has done it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORV_SAN_BUILD_DIR:-$root/build-san}"
bash "$root/tools/deps.sh"
ORV_BUILD_DIR="$build" ORV_CMAKE_ARGS="${ORV_CMAKE_ARGS:-} -DORV_SANITIZE=ON -DORV_BUILD_BENCH=OFF" \
  bash "$root/tools/build.sh"

logs="$build/sanitizer-logs"
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="log_path=$logs/asan:log_exe_name=1:abort_on_error=1:detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:abort_on_error=1"
# The sanitizer's report holds the stack already.
export QTEST_DISABLE_STACK_DUMP=1

cd "$build"
set +e
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -E '^check_layers$'
status=$?
set -e

reports=("$logs"/*)
if [ -e "${reports[0]}" ]; then
  for r in "${reports[@]}"; do
    echo "=== $(basename "$r")"
    cat "$r"
  done
  echo "De sanitizers meldden fouten: ${#reports[@]} verslagen in $logs." >&2
  exit 1
fi
[ "$status" -eq 0 ] || exit "$status"
echo "Tests onder AddressSanitizer en UndefinedBehaviorSanitizer: goed."
