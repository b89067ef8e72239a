#!/usr/bin/env bash
# scripts/signal_soak.sh N [BUILD]: ends N headless runs of the game, each with SIGTERM at a
# random moment (after its main has opened the log, then 0-3 s: the boot, the menus or a
# match the computer plays for both sides), and then SIGNAL_SOAK_WINDOWED runs (default 20)
# of the windowed program on a virtual X server of its own, one after another, each within
# 0-3 s of its start. Every process must be gone within 5 s of its signal, by the game's
# quit (exit status 0, the log's line for the request); a headless one must have printed its
# summary, a windowed one must have closed its runtime. Prints one line per failed run, then
# the counts and the times from signal to exit (mean and longest); exits non-zero on any
# failure. SIGNAL_SOAK_JOBS headless runs at once (default 3).
set -uo pipefail
cd "$(dirname "$0")/.."
n=${1:-200}
build=${2:-build}
jobs=${SIGNAL_SOAK_JOBS:-3}
windowed=${SIGNAL_SOAK_WINDOWED:-20}
headless="$build/sorv-headless"
for exe in "$headless" "$build/sorvantel" "$build/tools/mkdata"; do
  [ -x "$exe" ] || { echo "signal soak: $exe is not built" >&2; exit 2; }
done
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "signal soak: SIGNAL_SOAK_JOBS=$jobs is not a count" >&2; exit 2; }

work=$(mktemp -d /tmp/sorv-signal-soak-XXXXXX)
xserver=
cleanup() {
  [ -n "$xserver" ] && kill "$xserver" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
install="Program Files/Kestovan/Sorvantel 2009"
"$build/tools/mkdata" --out "$work/root/$install" > /dev/null || { echo "signal soak: mkdata failed" >&2; exit 2; }
printf 'frames 59\nkey down 53\nkey up 53\nframes 25\nmatch 0 0 4 2\nframes 200000\n' > "$work/script.txt"
export SORV_AUDIO=null SORV_AUTOPLAY=1 SORV_UI_LANGID=0x0409

now_ms() { date +%s%3N; }

# One run of a program (the rest of the arguments) on its own copy of the data: waits until
# its log exists, a random 0-3 s, signals it and waits up to 5 s. Writes "<ms to exit> <status>"
# to $work/time<i>, or "gone-late" when it had to be killed.
end_one() {
  local i=$1
  shift
  local root="$work/root$i" log="$work/log$i.txt"
  cp -a "$work/root" "$root"
  SORV_ROOT="$root" SORV_SEED=$i SORV_LOG="$log" SORV_TRACE="$work/trace$i.txt" "$@" > "$work/out$i.txt" 2>&1 &
  local pid=$! waited=0
  while [ ! -e "$log" ] && [ $waited -lt 3000 ]; do sleep 0.01; waited=$((waited + 1)); done
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", r % 3000 / 1000 }')"
  local start end
  start=$(now_ms)
  kill -TERM "$pid" 2> /dev/null
  while kill -0 "$pid" 2> /dev/null && [ $(( $(now_ms) - start )) -lt 5000 ]; do
    # Reaped by wait below; a zombie counts as gone.
    [[ $(ps -o stat= -p "$pid") == Z* ]] && break
    sleep 0.005
  done
  end=$(now_ms)
  if kill -0 "$pid" 2> /dev/null && [[ $(ps -o stat= -p "$pid") != Z* ]]; then
    kill -KILL "$pid"
    wait "$pid"
    echo "gone-late" > "$work/time$i"
  else
    wait "$pid"
    echo "$((end - start)) $?" > "$work/time$i"
  fi
  rm -rf "$root"
}

# What went wrong with run i (nothing when it passed); $2 is "headless" or "windowed".
verdict() {
  local i=$1 kind=$2 ms status
  read -r ms status < "$work/time$i"
  if [ "$ms" = gone-late ]; then echo "run $i ($kind): not gone within 5 s of SIGTERM"; return; fi
  [ "$status" = 0 ] || echo "run $i ($kind): exit status $status: $(tail -2 "$work/out$i.txt" | tr '\n' ' ')"
  grep -q 'Shell: termination requested, the game quits' "$work/log$i.txt" ||
    echo "run $i ($kind): no termination line in the log"
  if [ "$kind" = headless ]; then
    grep -qE '^frames [0-9]+ NullPointer [0-9]+ ArrayOutOfBound [0-9]+$' "$work/out$i.txt" ||
      echo "run $i ($kind): no summary"
  else
    grep -q 'Application::destoryMIDlet' "$work/log$i.txt" || echo "run $i ($kind): the runtime was not closed"
  fi
}

started=$(date +%s)
running=0
for ((i = 1; i <= n; i++)); do
  if [ $running -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  SDL_VIDEODRIVER=dummy SORV_VCLOCK=1 end_one "$i" "$headless" --script "$work/script.txt" &
  running=$((running + 1))
done
wait

if [ "$windowed" -gt 0 ]; then
  # Xvfb writes the display it chose to the file once it serves.
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
  xserver=$!
  for ((t = 0; t < 300; t++)); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=$(head -1 "$work/display")
  [ -n "$display" ] || { echo "signal soak: no virtual X server (scripts/deps.sh installs it)" >&2; exit 2; }
  for ((i = n + 1; i <= n + windowed; i++)); do
    SDL_VIDEODRIVER=x11 DISPLAY=":$display" end_one "$i" "$build/sorvantel"
  done
fi

failed=0 gone=0 total_ms=0 longest=0
for ((i = 1; i <= n + windowed; i++)); do
  kind=headless
  [ $i -gt "$n" ] && kind=windowed
  report=$(verdict "$i" "$kind")
  if [ -n "$report" ]; then
    echo "$report"
    failed=$((failed + 1))
  fi
  read -r ms _ < "$work/time$i"
  if [ "$ms" != gone-late ]; then
    gone=$((gone + 1))
    total_ms=$((total_ms + ms))
    [ "$ms" -gt "$longest" ] && longest=$ms
  fi
done
runs=$((n + windowed))
echo "signal soak: $runs runs ($n headless, $windowed windowed), $gone gone within 5 s, $failed failures;" \
  "signal to exit mean $((gone > 0 ? total_ms / gone : 0)) ms, longest $longest ms; $(( $(date +%s) - started )) s"
[ $failed -eq 0 ]
