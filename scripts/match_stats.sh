#!/usr/bin/env bash
# scripts/match_stats.sh N [CATEGORY [DIFFICULTY [BUILD]]]: plays seeded one-set matches (sets
# of six games) headless, computer against computer, and prints how their points went, from
# the match traces, one row per match type and difficulty: the matches, points, aces, double
# faults, points that needed a second serve (first serves missed), points that ended out, in
# the net and by a winner, the strokes a point (the serve counts one) and the points won by
# each side.
# CATEGORY is the match type: 0 men's singles, 1 men's doubles, 2 women's singles, 3 women's
# doubles, 4 mixed doubles, or all (the default). DIFFICULTY is the rival's level 0 (easiest)
# .. 2 (hardest), or all (the default). The self-playing user plays at one level whatever the
# difficulty, so 1 puts two sides of equal level on court and 0 and 2 show what the
# difficulty is worth.
# Each category and difficulty gets N runs; a run is one process that plays STATS_IN_A_ROW
# matches (default 2) back to back through the continue question. Run j (counted over all
# the rows from 0) uses seed STATS_FIRST + j (default 1) and court j mod 4; each side plays
# the group's first character (STATS_RIVAL names the rival's roster entry 0..35 instead),
# and in doubles both partners the group's next one (in mixed doubles the first woman), so
# the teams differ by the difficulty alone.
# STATS_JOBS runs at once (default 4: the machine is often shared); STATS_FRAMES caps a
# match's frames (default 40000); a match in which no point starts for STATS_STALL_FRAMES
# frames (default 3000) fails, naming its seed, the frame and the last trace line;
# STATS_KEEP=DIR keeps the traces there; STATS_DATA=DIR builds the archive from the data
# sources there (a copy of tools/data with its tables changed) rather than from tools/data.
# STATS_CHECK=1 also holds every row to what tennis looks like: aces at most 15 % of points,
# at least 3.5 strokes a point, at least 3 % of points in the net, some first serves missed
# and some double faults; at difficulty 0 the user wins at least 60 % of points, at 2 the
# rival does. A row that misses prints a "check:" line.
# Exits non-zero when a run fails, stalls, logs a NullPointer or ArrayOutOfBound line, does
# not end its matches, its trace breaks a rule of the independent checker, or a check misses.
set -uo pipefail
cd "$(dirname "$0")/.."
n=${1:-4}
categories=${2:-all}
difficulties=${3:-all}
build=${4:-build}
jobs=${STATS_JOBS:-4}
first=${STATS_FIRST:-1}
inarow=${STATS_IN_A_ROW:-2}
frames=${STATS_FRAMES:-40000}
stall=${STATS_STALL_FRAMES:-3000}
rival=${STATS_RIVAL:-}
check=${STATS_CHECK:-0}
headless="$build/sorv-headless"
checker="$build/sorv-trace-check"
usage() { echo "match_stats: $1" >&2; exit 2; }
for exe in "$headless" "$checker" "$build/tools/mkdata"; do
  [ -x "$exe" ] || usage "$exe is not built"
done
[[ "$n" =~ ^[1-9][0-9]*$ ]] || usage "N=$n is not a count"
[ "$categories" = all ] && categories="0 1 2 3 4"
[ "$difficulties" = all ] && difficulties="0 1 2"
[[ "$categories" =~ ^[0-4]( [0-4])*$ ]] || usage "CATEGORY=$categories is not 0..4 or all"
[[ "$difficulties" =~ ^[0-2]( [0-2])*$ ]] || usage "DIFFICULTY=$difficulties is not 0, 1, 2 or all"
for v in jobs inarow frames stall; do
  [[ "${!v}" =~ ^[1-9][0-9]*$ ]] || usage "the ${v} setting ${!v} is not a count"
done
[[ -z "$rival" || "$rival" =~ ^([0-9]|[12][0-9]|3[0-5])$ ]] || usage "STATS_RIVAL=$rival is not 0..35"

work=$(mktemp -d /tmp/sorv-stats-XXXXXX)
trap 'rm -rf "$work"' EXIT
install="Program Files/Kestovan/Sorvantel 2009"
"$build/tools/mkdata" --out "$work/root/$install" ${STATS_DATA:+--data "$STATS_DATA"} > /dev/null || usage "mkdata failed"

export SDL_VIDEODRIVER=dummy SORV_AUDIO=null SORV_VCLOCK=1 SORV_AUTOPLAY=1 SORV_UI_LANGID=0x0409
export SORV_AUTOPLAY_AGAIN=$((inarow - 1)) SORV_STALL_FRAMES=$stall

# One run: its traces in $work/trace<seed>.txt, a failure in $work/fail<seed>.
play() {
  local seed=$1 category=$2 difficulty=$3 court=$(($1 % 4))
  local women=$(( category == 2 || category == 3 ? 18 : 0 ))
  local own=${rival:-$women}
  local partners=$(( category == 4 ? 18 : women + 1 ))
  local root="$work/root$seed" trace="$work/trace$seed.txt"
  cp -a "$work/root" "$root"
  # From the boot to the main menu, then the quick match at the difficulty, until the last
  # match has handed back to the main menu (state 6).
  printf 'frames 59\nkey down 53\nkey up 53\nframes 25\nmatch %d %d 4 0 3 %d %d %d\nframes 5\nawait state 6 %d\nquit\n' \
    "$category" "$court" "$difficulty" "$own" "$partners" "$((frames * inarow))" > "$work/script$seed.txt"
  local out status what="seed $seed (category $category, difficulty $difficulty, court $court)"
  SORV_ROOT="$root" SORV_SEED=$seed SORV_MATCH_TRACE="$trace" SORV_LOG="$work/log$seed.txt" \
    "$headless" --script "$work/script$seed.txt" > "$work/out$seed.txt" 2>&1
  status=$?
  out=$(cat "$work/out$seed.txt")
  rm -rf "$root" "$work/out$seed.txt" "$work/log$seed.txt" "$work/script$seed.txt"
  if grep -q '^stall: ' <<< "$out"; then
    echo "$what: $(grep -m1 '^stall: ' <<< "$out")" > "$work/fail$seed"
  elif [ $status -ne 0 ] || ! grep -q 'NullPointer 0 ArrayOutOfBound 0' <<< "$out"; then
    echo "$what: the run failed ($status): $(tail -2 <<< "$out" | tr '\n' ' ')" > "$work/fail$seed"
  elif [ "$(grep -c '^over ' "$trace" 2> /dev/null)" -ne "$inarow" ]; then
    echo "$what: $(grep -c '^over ' "$trace" 2> /dev/null) of $inarow matches over in $((frames * inarow)) frames" > "$work/fail$seed"
  elif ! report=$("$checker" "$trace" 2>&1); then
    echo "$what: $(tr '\n' ' ' <<< "$report" | cut -c1-500)" > "$work/fail$seed"
  fi
}

start=$(date +%s)
running=0
seed=$first
for category in $categories; do
  for difficulty in $difficulties; do
    for ((r = 0; r < n; r++)); do
      if [ $running -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
      fi
      play "$seed" "$category" "$difficulty" &
      running=$((running + 1))
      seed=$((seed + 1))
    done
  done
done
wait

if [ -n "${STATS_KEEP:-}" ]; then
  mkdir -p "$STATS_KEEP" && cp "$work"/trace*.txt "$STATS_KEEP"/ 2> /dev/null
fi
failed=0
for ((s = first; s < seed; s++)); do
  if [ -e "$work/fail$s" ]; then
    cat "$work/fail$s"
    failed=$((failed + 1))
  fi
done
echo "match_stats: $((seed - first)) runs of $inarow matches (seeds $first..$((seed - 1))), $failed failed, $(( $(date +%s) - start )) s"
cat "$work"/trace*.txt 2> /dev/null | awk -v check="$check" '
  function field(key,   i, kv) {
    for (i = 2; i <= NF; i++) { split($i, kv, "="); if (kv[1] == key) return kv[2] }
    return ""
  }
  function pct(a, b) { return b > 0 ? 100 * a / b : 0 }
  BEGIN {
    name[0] = "men singles"; name[1] = "men doubles"; name[2] = "women singles"
    name[3] = "women doubles"; name[4] = "mixed doubles"
  }
  /^match / { row = field("category") " " field("difficulty"); matches[row]++; rows[row] = 1 }
  /^point / && row != "" {
    points[row]++
    strokes[row] += field("strokes")
    e = field("end")
    if (e == "ace") aces[row]++
    if (e == "double") doubles[row]++
    if (e == "out") outs[row]++
    if (e == "net") nets[row]++
    if (e == "winner") winners[row]++
    if (field("second") + 0 > 0) seconds[row]++
    if (field("winner") == "0") user[row]++
  }
  END {
    printf "%-14s %4s %4s %6s %6s %6s %6s %6s %6s %6s %7s %6s %6s\n", "category", "diff", "mtch", "points", \
           "ace%", "dbl%", "2nd%", "net%", "out%", "win%", "strokes", "user%", "rival%"
    misses = 0
    for (c = 0; c <= 4; c++) for (d = 0; d <= 2; d++) {
      row = c " " d
      if (!(row in rows)) continue
      p = points[row]
      if (p == 0) { printf "%-14s %4d %4d no points played\n", name[c], d, matches[row]; misses++; continue }
      a = pct(aces[row], p); n = pct(nets[row], p); s = strokes[row] / p
      u = pct(user[row], p); r = 100 - u
      printf "%-14s %4d %4d %6d %6.1f %6.1f %6.1f %6.1f %6.1f %6.1f %7.2f %6.1f %6.1f\n", name[c], d, matches[row], p, \
             a, pct(doubles[row], p), pct(seconds[row], p), n, pct(outs[row], p), pct(winners[row], p), s, u, r
      if (check != 1) continue
      why = ""
      if (a > 15) why = why sprintf(" aces %.1f %% > 15 %%;", a)
      if (s < 3.5) why = why sprintf(" %.2f strokes a point < 3.5;", s)
      if (n < 3) why = why sprintf(" net %.1f %% < 3 %%;", n)
      if (seconds[row] == 0) why = why " no first serve missed;"
      if (doubles[row] == 0) why = why " no double fault;"
      if (d == 0 && u < 60) why = why sprintf(" the easiest rival won %.1f %% > 40 %%;", r)
      if (d == 2 && r < 60) why = why sprintf(" the hardest rival won %.1f %% < 60 %%;", r)
      if (why != "") { printf "check: %s difficulty %d:%s\n", name[c], d, why; misses++ }
    }
    exit misses > 0
  }'
checked=$?
[ $failed -eq 0 ] && [ $checked -eq 0 ]
