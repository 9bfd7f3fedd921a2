#!/usr/bin/env bash
# Measures the figures of docs/PERFORMANCE.md that only a fresh process shows, on a release
# build folder: every start is a new process (nothing cached in memory from a run before).
#   scripts/perf-figures.sh [BUILD] [RUNS] [SPAN_SECONDS]
# Prints, for RUNS starts each: the headless start to the title's PNG, the window start to the
# first title frame (under a private Xvfb), and the window's CPU and peak RSS while the title
# stands for SPAN_SECONDS (measured from /proc after four seconds of start-up), once with the
# privacy question of a first start open over it and once plain. The art cache is a folder of
# this script's own: the first headless start finds it empty (and paints), the later ones and
# the window's read it; the window's first start paints again, into an emptied folder.
# With xdotool, the window's CPU is also read on the map (with the day's bonus open, then
# plain), in the first level, and while aiming there (the pointer held and swept), and the peak
# RSS of that whole run.
# RENDERERS="auto gpu software" measures the window once per renderer choice; RENDERERS=none
# runs a build that has no --renderer or --quit-after-frames options (an older one, for a
# figure before a change): then only the title standing is measured.
set -euo pipefail
build="${1:-build/release}"
runs="${2:-5}"
span="${3:-10}"
game="$build/app/hexpop"
[ -x "$game" ] || { echo "perf-figures: no $game (build the release preset first)" >&2; exit 1; }
tmp="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
export XDG_CACHE_HOME="$tmp/cache"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Wall seconds and peak RSS (KiB) of one command, on one line.
timed() { /usr/bin/time -f "%e %M" -o "$tmp/time" "$@" >/dev/null 2>&1; cat "$tmp/time"; }

echo "== headless: hexpop screenshot --scene main, $runs fresh processes"
: >"$tmp/rows"
for _ in $(seq "$runs"); do
  rm -rf "$tmp/data"
  timed "$game" screenshot --scene main --out "$tmp/shot.png" --data-dir "$tmp/data" >>"$tmp/rows"
done
echo "first start (empty art cache): $(head -1 "$tmp/rows" | cut -d' ' -f1) s"
echo "wall s: $(cut -d' ' -f1 "$tmp/rows" | tr '\n' ' ')-> median $(cut -d' ' -f1 "$tmp/rows" | median)"
echo "peak RSS MiB: median $(cut -d' ' -f2 "$tmp/rows" | median | awk '{ printf "%.1f", $1 / 1024 }')"

if ! command -v Xvfb >/dev/null; then
  echo "== window: no Xvfb, skipped"
  exit 0
fi
# Preferences of a player who answered the privacy question (a simulation presses Accept).
printf 'until GDPR\npress GDPR.acceptButton\nwait 1\n' >"$tmp/answer.sim"
"$game" sim --data-dir "$tmp/answered" --script "$tmp/answer.sim" >/dev/null
mkfifo "$tmp/display"
Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb=$!
read -r -t 10 display <"$tmp/display" || { echo "perf-figures: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display" SDL_VIDEODRIVER=x11

for renderer in ${RENDERERS:-auto}; do
  choice=(--renderer "$renderer")
  if [ "$renderer" = none ]; then
    choice=()
  else
    echo "== window ($renderer renderer): start to the first title frame and out, $runs fresh processes"
    rm -rf "$tmp/cache"
    : >"$tmp/rows"
    for _ in $(seq "$runs"); do
      rm -rf "$tmp/data"
      timed "$game" "${choice[@]}" --quit-after-frames 1 --data-dir "$tmp/data" >>"$tmp/rows"
    done
    echo "first start (empty art cache): $(head -1 "$tmp/rows" | cut -d' ' -f1) s"
    echo "wall s: $(cut -d' ' -f1 "$tmp/rows" | tr '\n' ' ')-> median $(cut -d' ' -f1 "$tmp/rows" | median)"
    echo "peak RSS MiB: median $(cut -d' ' -f2 "$tmp/rows" | median | awk '{ printf "%.1f", $1 / 1024 }')"
  fi

  # A first start asks the privacy question over the title (two seconds in); a player who
  # answered it sees the plain title. Measured from four seconds in, the question open.
  for title in question plain; do
    echo "== window ($renderer renderer): the title standing for $span s ($title)"
    rm -rf "$tmp/data"
    [ "$title" = plain ] && cp -r "$tmp/answered" "$tmp/data"
    "$game" "${choice[@]}" --data-dir "$tmp/data" >/dev/null 2>&1 &
    pid=$!
    sleep 4
    ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
    before=$(ticks)
    sleep "$span"
    after=$(ticks)
    hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
    threads=$(awk '/Threads/ { print $2 }' "/proc/$pid/status")
    kill -TERM "$pid"
    wait "$pid" || true
    hz=$(getconf CLK_TCK)
    awk -v a="$after" -v b="$before" -v hz="$hz" -v s="$span" \
      'BEGIN { printf "CPU: %.1f %% of a core\n", 100 * (a - b) / hz / s }'
    echo "peak RSS MiB: $(awk -v k="$hwm" 'BEGIN { printf "%.1f", k / 1024 }'); threads: $threads"
  done

  # The map and a level, reached by clicks where a 540 x 960 window shows the buttons: Play
  # on the title, Collect on the day's bonus, the first pin, Play on the level's window; then
  # aiming: the button held down and the pointer swept over the field.
  if ! command -v xdotool >/dev/null; then
    echo "== window ($renderer renderer): no xdotool, the map and aiming are not measured"
    continue
  fi
  rm -rf "$tmp/data"
  cp -r "$tmp/answered" "$tmp/data"
  "$game" "${choice[@]}" --data-dir "$tmp/data" >/dev/null 2>&1 &
  pid=$!
  sleep 3
  win=$(xdotool search --pid "$pid" | head -1)
  hz=$(getconf CLK_TCK)
  cpu() { # LABEL SECONDS [COMMAND...]: the game's CPU while COMMAND runs, or for SECONDS
    local label=$1 seconds=$2 before after start end
    shift 2
    before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    start=$(date +%s.%N)
    if [ $# -gt 0 ]; then "$@"; else sleep "$seconds"; fi
    end=$(date +%s.%N)
    after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    awk -v a="$after" -v b="$before" -v hz="$hz" -v s="$start" -v e="$end" -v l="$label" \
      'BEGIN { printf "CPU, %s: %.1f %% of a core over %.1f s\n", l, 100 * (a - b) / hz / (e - s), e - s }'
  }
  click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep "$3"; }
  sweep() {
    xdotool mousemove --window "$win" 150 500 mousedown 1
    for i in $(seq 100); do
      xdotool mousemove --window "$win" $((150 + (i % 10) * 25)) 500
      sleep 0.1
    done
    xdotool mouseup 1
  }
  echo "== window ($renderer renderer): the map and a level"
  click 270 695 3
  cpu "the map with the day's bonus open" "$span"
  click 270 710 3
  cpu "the map" "$span"
  click 270 740 2
  click 270 650 5
  cpu "a level standing" "$span"
  cpu "aiming" 0 sweep
  awk '/VmHWM/ { printf "peak RSS MiB, from the title through the map to aiming: %.1f\n", $2 / 1024 }' \
    "/proc/$pid/status"
  kill -TERM "$pid"
  wait "$pid" || true
done
