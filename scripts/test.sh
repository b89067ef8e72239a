#!/usr/bin/env bash
# Installs what is missing, builds Release (build/) and the sanitizer build (build-asan/),
# and runs every test in both: in Release all of them, and the whole-program tests (label
# e2e) once more with the memory stress switches on, as "<name>.stressed"; in the sanitizer
# build the whole-program tests as they are and the others with the switches on. Each test
# carries the switches it runs under (cmake/sorv.cmake), so each build folder's tests run in
# one ctest pass, which keeps every core busy to its end.
#
# A unit test runs under the sanitizer with the switches on only: there every allocation also
# collects and moves memory, which the sanitizer then watches. The whole-program tests turn
# the switches off under the sanitizer (a match collecting before every allocation there
# takes many minutes), so their stressed run is Release's, and the real-window tests turn
# them off everywhere, so they have no stressed copy. Long tests scale their work down in the
# sanitizer build and under the switches (tests/support/run_budget.h); the plain Release
# tests run them whole. A load that many unit tests make the same way before their own steps
# runs stressed in the first test of each suite only (tests/support/repeated_load.h).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORV_SANITIZE=ON

export SDL_VIDEODRIVER=dummy SORV_AUDIO=null
export ASAN_OPTIONS=detect_stack_use_after_return=0:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(nproc)
status=0
failures=()
reports=()
# run_tests DIR: one ctest pass over a build folder. ctest leaves the failed tests' names in
# LastTestsFailed.log; they are printed again at the end, so the tail of a long run says which
# pass failed and on what, and how long each pass took. A failed real-window test fails its
# pass; it then runs once more alone, and the tail says whether it passed there (a test that
# fails only while the rest of the suite loads the machine) or failed again.
run_tests() {
  local dir=$1
  local started=$SECONDS
  echo "== ctest $dir"
  if ctest --test-dir "$dir" --output-on-failure -j "$jobs"; then
    reports+=("$dir: passed in $((SECONDS - started)) s")
    return
  fi
  status=1
  local failed="$dir/Testing/Temporary/LastTestsFailed.log"
  local names
  names=$(cut -d: -f2 "$failed" 2> /dev/null | tr '\n' ' ')
  failures+=("$dir: $names")
  reports+=("$dir: FAILED in $((SECONDS - started)) s")
  if [ -s "$failed" ] && grep -q ":RealWindow" "$failed"; then
    local alone
    alone=$(grep ":RealWindow" "$failed" | cut -d: -f2 | paste -sd'|')
    echo "== again, alone: $alone"
    if ctest --test-dir "$dir" --output-on-failure -R "^($alone)\$"; then
      reports+=("$dir: the real-window test(s) $alone failed in the pass and passed alone")
    else
      reports+=("$dir: the real-window test(s) $alone failed in the pass and again alone")
    fi
  fi
}
run_tests build
run_tests build-asan
for report in "${reports[@]}"; do echo "== pass $report"; done
for failure in "${failures[@]}"; do echo "FAILED: $failure"; done
echo "== $((SECONDS / 60)) min $((SECONDS % 60)) s in all"
exit $status
