#!/usr/bin/env bash
# What a game costs: runs the built game in a real window under Xvfb for
# 20 s of play, with the pointer sweeping across the playfield every 50 ms,
# and prints the game's CPU use (% of one core) and its peak memory. Each
# run has a private sound server of its own (tests/gui/pulse.sh), so that
# sound=true and sound=false compare a game heard with one muted.
#
#   bench/cpu.sh [-p PATH/TO/mubra] [CHOICES ...]
#
# Each CHOICES is one run with the player's remembered choices set as given,
# comma-separated (zoom=3 or zoom=1,sound=false), and the game's environment
# as given by the choices in capitals (MUBRA_GAMEPAD=off, a game without its
# gamepads); the runs follow one another in the same call, so that their
# figures can be set side by side. Without any, one run with the defaults. The program defaults to build/mubra.
# After each run comes one of the floor, the labelled window of the game's
# size repainting a 300 x 400 frame every 75 ms (bench_labelled_window), and
# the run's CPU is given as a ratio to it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$here/../build/mubra
if [ "${1:-}" = -p ]; then
  program=$2
  shift 2
fi
program=$(readlink -f "$program")
[ $# -gt 0 ] || set -- ""

floor=$here/../build/bench/bench_labelled_window
if [ -z "${MUBRA_BENCH_ONE:-}" ]; then
  [ -x "$floor" ] || { echo "cpu.sh: build bench_labelled_window first" >&2; exit 2; }
  cpu_of() { awk '/^CPU use:/ { print $3 }' <<<"$1"; }
  for choices in "$@"; do
    echo "== ${choices:-defaults}"
    game=$(MUBRA_BENCH_ONE=game "$0" -p "$program" "$choices")
    echo "$game"
    bare=$(MUBRA_BENCH_ONE=floor "$0" -p "$(readlink -f "$floor")" "$choices")
    awk -v g="$(cpu_of "$game")" -v f="$(cpu_of "$bare")" \
      'BEGIN { printf "The floor repainting: %.2f %% of one core; ratio %.2f\n", f, g / f }'
  done
  exit 0
fi

seconds=${MUBRA_BENCH_SECONDS:-20}
# shellcheck source=tests/gui/session.sh
. "$here/../tests/gui/session.sh"
# shellcheck source=tests/gui/pulse.sh
. "$here/../tests/gui/pulse.sh"

# A screen with room for a game at 3 x, or the one MUBRA_BENCH_SCREEN names
# (1366x768 for full screen filled by sharp scaling).
SCREEN_SIZE=${MUBRA_BENCH_SCREEN:-2560x1440}
session_begin cpu
pulse_begin "$WORK/pulse" || fail "no private sound server"
record_begin "$WORK/sound.raw" || fail "no recording of the sound server"
IFS=, read -r -a choices <<<"$1"
lines=()
for choice in "${choices[@]}"; do
  if [[ $choice =~ ^[A-Z_]+= ]]; then export "${choice?}"; else lines+=("$choice"); fi
done
[ ${#lines[@]} -eq 0 ] || settings "${lines[@]}"
if [ "$MUBRA_BENCH_ONE" = floor ]; then
  export MUBRA_BENCH_REPAINT=yes
  session_run "$program"
else
  session_run "$program"
  sleep 1.5   # past the intro
  key F2
fi

# The farmer follows the pointer to and fro along the bottom of the field,
# in playfield pixels scaled to the window's client area.
eval "$(xdotool getwindowgeometry --shell "$WIN")"
scale=$((WIDTH / 412))
[ "$scale" -ge 1 ] || scale=1
(
  x=10 step=6
  while app_alive; do
    xdotool mousemove $((X + scale * x)) $((Y + scale * 300))
    x=$((x + step))
    if [ "$x" -ge 290 ] || [ "$x" -le 10 ]; then step=$((-step)); fi
    sleep 0.05
  done
) &
mover=$!

cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}
hz=$(getconf CLK_TCK)
ticks_before=$(cpu_ticks "$APP")
server_before=$(cpu_ticks "$PULSE_PID")
started=$(now)
restarts=0
while awk -v a="$started" -v b="$(now)" -v s="$seconds" 'BEGIN { exit !(b - a < s) }'; do
  sleep 1
  # A game that has ended ("Mubra zdochla" in red) is started again.
  [ "$MUBRA_BENCH_ONE" = floor ] && continue
  caption=$((260 * scale))x$((30 * scale))+0+$((88 * scale))
  if [ "$(count_colour "$(shot now)" "$caption" '#FF6464')" -ge $((40 * scale * scale)) ]; then
    key F2
    restarts=$((restarts + 1))
  fi
done
ticks_after=$(cpu_ticks "$APP")
server_after=$(cpu_ticks "$PULSE_PID")
wall=$(seconds_since "$started")
peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$APP/status")
kill "$mover" 2>/dev/null || true
record_end
heard=$(sound_stretches "$WORK/sound.raw" | wc -l)

awk -v t=$((ticks_after - ticks_before)) -v hz="$hz" -v w="$wall" -v kb="$peak" -v r="$restarts" \
    -v st=$((server_after - server_before)) -v heard="$heard" 'BEGIN {
  printf "CPU use: %.2f %% of one core over %.1f s of play (%d new games on the way)\n", 100 * t / hz / w, w, r
  printf "Peak memory (VmHWM): %.1f MiB\n", kb / 1024
  printf "Heard: %d stretches of sound; the sound server meanwhile used %.2f %% of one core\n", heard, 100 * st / hz / w
}'
