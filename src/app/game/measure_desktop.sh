#!/usr/bin/env bash
# Measures the desktop game under Xvfb: time from exec to the first frame on screen (median of
# 8 runs), CPU use of an idle screen, and peak memory. Needs Xvfb; the scene walk needs xdotool.
#   src/app/game/measure_desktop.sh BUILD_DIR [startup|idle|rss|session|all]
# session (not part of all): peak memory through GAMES games (default 12, seed SEED, default 7),
# one START click every 8 s; the free games an award brings play on by themselves.
set -euo pipefail

build=${1:?usage: measure_desktop.sh BUILD_DIR [startup|idle|rss|session|all]}
what=${2:-all}
keno="$build/src/app/game/keno"
[ -x "$keno" ] || { echo "no $keno" >&2; exit 1; }
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own unless one is given.
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:97
  Xvfb "$DISPLAY" -screen 0 1920x1080x24 >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
fi

median() { sort -n | awk '{a[NR]=$1} END {if (NR % 2) print a[(NR+1)/2]; else printf "%.1f\n", (a[NR/2]+a[NR/2+1])/2}'; }

# Starts the game and waits for its first frame; leaves its pid in $game and the exec-to-frame
# time in $startup_ms.
launch() {
  log="$work/stderr.$RANDOM"
  local t0=${EPOCHREALTIME/./}  # microseconds, taken without forking
  KENO_PRINT_STARTUP=1 "$@" 2>"$log" &
  game=$!
  pids+=("$game")
  for _ in $(seq 1 400); do
    if grep -q '^startup:' "$log"; then break; fi
    sleep 0.01
  done
  local ns
  ns=$(sed -n 's/.*realtime_ns \([0-9]*\).*/\1/p' "$log")
  [ -n "$ns" ] || { echo "no first frame; stderr:" >&2; cat "$log" >&2; exit 1; }
  startup_ms=$(awk -v a="$ns" -v b="$t0" 'BEGIN {printf "%.1f", (a / 1000 - b) / 1000}')
}

stop() { kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; }

# CPU time (user + system) of a process, in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

if [ "$what" = startup ] || [ "$what" = all ]; then
  times=()
  for i in $(seq 1 8); do
    launch "$keno" --software --mute --data-dir "$work/data$i"
    times+=("$startup_ms")
    stop
    sleep 0.5  # the X server finishes with the last client first; a new one would wait for it
  done
  echo "startup (exec to first frame, software renderer): median $(printf '%s\n' "${times[@]}" | median) ms of ${times[*]}"
fi

# Window clicks at canvas points: the window is 1280x720, so x * 2/3 and 720 - y * 2/3.
click_canvas() {
  local win=$1 cx=$2 cy=$3
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove $((X + cx * 2 / 3)) $((Y + 720 - cy * 2 / 3)) click 1
}
# Clicks a canvas point until the game says the scene is on screen (a loaded machine may be
# slow to show the button), then lets the scene settle.
click_until_scene() {
  local win=$1 cx=$2 cy=$3 scene=$4
  for _ in $(seq 1 40); do
    grep -q "^scene: $scene " "$log" && { sleep 2; return; }
    click_canvas "$win" "$cx" "$cy"
    sleep 0.5
  done
  echo "scene $scene never showed; stderr:" >&2
  cat "$log" >&2
  exit 1
}
# From the splash to the lobby (PLAY at 960,280, shown from 2 s on) and on to the table (keno
# banner at 960,465).
to_lobby() { sleep 2.5; click_until_scene "$1" 960 280 Lobby; }
to_table() { click_until_scene "$1" 960 465 keno; }

# CPU use (percent of one core) of the game over ten seconds.
cpu10() {
  local a b hz
  hz=$(getconf CLK_TCK)
  a=$(ticks "$game")
  sleep 10
  b=$(ticks "$game")
  awk -v d=$((b - a)) -v hz="$hz" 'BEGIN {printf "%.1f", 100 * d / hz / 10}'
}

if [ "$what" = idle ] || [ "$what" = all ]; then
  command -v xdotool >/dev/null || { echo "idle: needs xdotool" >&2; exit 1; }
  for renderer in --software ""; do
    launch "$keno" $renderer --mute --data-dir "$work/idle$renderer" --windowed 1280x720
    win=$(xdotool search --pid "$game" | tail -1)
    to_lobby "$win"
    lobby=$(cpu10)
    to_table "$win"
    table=$(cpu10)
    echo "idle, ${renderer:-default renderer}: lobby $lobby %, keno table $table % of one core"
    stop
  done
fi

# Peak memory in the keno scene: splash, PLAY, the keno banner, a quick pick and a game.
if [ "$what" = rss ] || [ "$what" = all ]; then
  command -v xdotool >/dev/null || { echo "rss: needs xdotool" >&2; exit 1; }
  launch "$keno" --software --mute --seed 1 --data-dir "$work/rss" --windowed 1280x720
  win=$(xdotool search --pid "$game" | tail -1)
  to_lobby "$win"
  to_table "$win"
  lobby_hwm=$(awk '/VmHWM/ {print $2}' "/proc/$game/status")
  xdotool key --window "$win" q
  sleep 0.5
  xdotool key --window "$win" space
  sleep 12
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$game/status")
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$game/status")
  echo "memory, software renderer: peak $((hwm / 1024)) MB after a keno game (now $((rss / 1024)) MB; peak on entering the table $((lobby_hwm / 1024)) MB)"
  stop
fi

# Peak memory through a session of games at the table (the window's start button at 1650,50).
if [ "$what" = session ]; then
  command -v xdotool >/dev/null || { echo "session: needs xdotool" >&2; exit 1; }
  launch "$keno" --software --mute --seed "${SEED:-7}" --data-dir "$work/session" --windowed 1280x720
  win=$(xdotool search --pid "$game" | tail -1)
  to_lobby "$win"
  to_table "$win"
  mb() { awk -v k="$1" '$1 == k":" {printf "%.1f", $2 / 1024}' "/proc/$game/status"; }
  echo "session, software renderer: peak $(mb VmHWM) MB on entering the table"
  for g in $(seq 1 "${GAMES:-12}"); do
    click_canvas "$win" 1650 50
    sleep 8
    echo "  after game $g: peak $(mb VmHWM) MB (now $(mb VmRSS) MB)"
  done
  stop
fi
