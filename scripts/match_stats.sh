#!/usr/bin/env bash
# scripts/match_stats.sh N [DIFFICULTY [BUILD]]: plays N seeded one-set singles matches (sets
# of six games) headless, computer against computer, and prints how their points went, from
# the match traces: aces, double faults, points that needed a second serve, strokes a point
# (the serve counts one), how the points ended (ace, double fault, winner, out, net) and the
# points won by each side. The self-playing user plays at one level whatever the difficulty;
# the rival plays at DIFFICULTY (0 easiest .. 2 hardest, default 1), so at 1 the two are of
# equal level and 0 and 2 show what the difficulty is worth.
# Match i uses seed i, court i mod 4, men (even i) or women (odd i); both players are the
# group's first character unless STATS_RIVAL names the rival's roster entry (0..35).
# STATS_JOBS matches run at once (default: the number of cores); STATS_FIRST starts the
# numbering at another match (default 1); STATS_FRAMES caps a match's frames (default 40000);
# STATS_KEEP=DIR keeps the traces there.
# Exits non-zero when a run fails, logs a NullPointer or ArrayOutOfBound line, does not end
# its match, or its trace breaks a rule of the independent checker.
set -uo pipefail
cd "$(dirname "$0")/.."
n=${1:-20}
difficulty=${2:-1}
build=${3:-build}
jobs=${STATS_JOBS:-$(nproc)}
first=${STATS_FIRST:-1}
frames=${STATS_FRAMES:-40000}
rival=${STATS_RIVAL:-}
headless="$build/sorv-headless"
checker="$build/sorv-trace-check"
for exe in "$headless" "$checker" "$build/tools/mkdata"; do
  [ -x "$exe" ] || { echo "match_stats: $exe is not built" >&2; exit 2; }
done
[[ "$n" =~ ^[1-9][0-9]*$ ]] || { echo "match_stats: N=$n is not a count" >&2; exit 2; }
[[ "$difficulty" =~ ^[0-2]$ ]] || { echo "match_stats: DIFFICULTY=$difficulty is not 0, 1 or 2" >&2; exit 2; }
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "match_stats: STATS_JOBS=$jobs is not a count" >&2; exit 2; }
[[ -z "$rival" || "$rival" =~ ^([0-9]|[12][0-9]|3[0-5])$ ]] || { echo "match_stats: STATS_RIVAL=$rival is not 0..35" >&2; exit 2; }

work=$(mktemp -d /tmp/sorv-stats-XXXXXX)
trap 'rm -rf "$work"' EXIT
install="Program Files/Kestovan/Sorvantel 2009"
"$build/tools/mkdata" --out "$work/root/$install" > /dev/null || { echo "match_stats: mkdata failed" >&2; exit 2; }

export SDL_VIDEODRIVER=dummy SORV_AUDIO=null SORV_VCLOCK=1 SORV_AUTOPLAY=1 SORV_UI_LANGID=0x0409

# One match: its trace in $work/trace<i>.txt, a failure in $work/fail<i>.
play() {
  local i=$1
  local category=$(( (i % 2) * 2 )) court=$((i % 4))
  local own=$(( (i % 2) * 18 ))
  local opponent=${rival:-$own}
  local root="$work/root$i" trace="$work/trace$i.txt"
  cp -a "$work/root" "$root"
  # From the boot to the main menu, then the quick match at the difficulty against the rival,
  # until the match has handed back to the main menu (state 6).
  printf 'frames 59\nkey down 53\nkey up 53\nframes 25\nmatch %d %d 4 0 3 %d %d\nframes 5\nawait state 6 %d\nquit\n' \
    "$category" "$court" "$difficulty" "$opponent" "$frames" > "$work/script$i.txt"
  local out status
  SORV_ROOT="$root" SORV_SEED=$i SORV_MATCH_TRACE="$trace" SORV_LOG="$work/log$i.txt" \
    "$headless" --script "$work/script$i.txt" > "$work/out$i.txt" 2>&1
  status=$?
  out=$(cat "$work/out$i.txt")
  rm -rf "$root" "$work/out$i.txt" "$work/log$i.txt" "$work/script$i.txt"
  if [ $status -ne 0 ] || ! grep -q 'NullPointer 0 ArrayOutOfBound 0' <<< "$out"; then
    echo "match $i: the run failed ($status): $(tail -2 <<< "$out" | tr '\n' ' ')" > "$work/fail$i"
  elif ! grep -q '^over ' "$trace" 2> /dev/null; then
    echo "match $i: not over in $frames frames" > "$work/fail$i"
  elif ! report=$("$checker" "$trace" 2>&1); then
    echo "match $i: $(tr '\n' ' ' <<< "$report" | cut -c1-500)" > "$work/fail$i"
  fi
}

start=$(date +%s)
running=0
for ((i = first; i < first + n; i++)); do
  if [ $running -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  play "$i" &
  running=$((running + 1))
done
wait

if [ -n "${STATS_KEEP:-}" ]; then
  mkdir -p "$STATS_KEEP" && cp "$work"/trace*.txt "$STATS_KEEP"/ 2> /dev/null
fi
failed=0
for ((i = first; i < first + n; i++)); do
  if [ -e "$work/fail$i" ]; then
    cat "$work/fail$i"
    failed=$((failed + 1))
  fi
done
echo "match_stats: $n matches (seeds $first..$((first + n - 1))), difficulty $difficulty, $failed failed, $(( $(date +%s) - start )) s"
cat "$work"/trace*.txt 2> /dev/null | awk '
  function field(key,   i, kv) {
    for (i = 2; i <= NF; i++) { split($i, kv, "="); if (kv[1] == key) return kv[2] }
    return ""
  }
  function pct(a, b) { return b > 0 ? sprintf("%5.1f %%", 100 * a / b) : "    - " }
  /^point / {
    points++
    strokes += field("strokes")
    ends[field("end")]++
    won[field("winner")]++
    if (field("second") + 0 > 0) seconds++
  }
  /^let / { lets++ }
  END {
    if (points == 0) { print "no points played"; exit }
    printf "points              %d\n", points
    printf "aces                %d  %s\n", ends["ace"], pct(ends["ace"], points)
    printf "double faults       %d  %s\n", ends["double"], pct(ends["double"], points)
    printf "second serves       %d  %s of points (first serves missed)\n", seconds, pct(seconds, points)
    printf "strokes a point     %.2f (the serve counts one)\n", strokes / points
    printf "ended by a winner   %d  %s\n", ends["winner"], pct(ends["winner"], points)
    printf "ended out           %d  %s\n", ends["out"], pct(ends["out"], points)
    printf "ended in the net    %d  %s\n", ends["net"], pct(ends["net"], points)
    printf "lets                %d\n", lets
    printf "won by the user     %d  %s\n", won[0], pct(won[0], points)
    printf "won by the rival    %d  %s\n", won[1], pct(won[1], points)
  }'
[ $failed -eq 0 ]
