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
# figures can be set side by side. Without any, one run with the defaults.
# The program defaults to build/mubra.
# Each run is MUBRA_BENCH_ROUNDS rounds (default 3), each round a process
# of the game and one of each floor, in turns: the least window
# (bench_least_window: a precise 75 ms timer and one 5 x 15 drop that
# moves, repainted as two small rectangles, at the game's zoom), and the
# labelled window of the game's size repainting a 300 x 400 frame every
# 75 ms (bench_labelled_window). The game's CPU is given as a ratio to each
# floor of its round, every round's, then their median and range.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$here/../build/mubra
if [ "${1:-}" = -p ]; then
  program=$2
  shift 2
fi
program=$(readlink -f "$program")
[ $# -gt 0 ] || set -- ""

least=$here/../build/bench/bench_least_window
floor=$here/../build/bench/bench_labelled_window
if [ -z "${MUBRA_BENCH_ONE:-}" ]; then
  for built in "$least" "$floor"; do
    [ -x "$built" ] || { echo "cpu.sh: build $(basename "$built") first" >&2; exit 2; }
  done
  rounds=${MUBRA_BENCH_ROUNDS:-3}
  cpu_of() { awk '/^CPU use:/ { print $3 }' <<<"$1"; }
  # Every round's ratio, then their median and range.
  summary() {
    tr ' ' '\n' <<<"$1" | sort -g | awk -v all="$1" '{ v[NR] = $1 }
      END { printf "%s; median %.2f, range %.2f-%.2f", all, (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2, v[1], v[NR] }'
  }
  # One floor's CPU in a process of its own: KIND PROGRAM CHOICES.
  floor_cpu() { cpu_of "$(MUBRA_BENCH_ONE=$1 "$0" -p "$(readlink -f "$2")" "$3")"; }
  for choices in "$@"; do
    echo "== ${choices:-defaults}, $rounds rounds of a process each"
    declare -A ratios=([least]="" [floor]="")
    for round in $(seq "$rounds"); do
      game=$(MUBRA_BENCH_ONE=game "$0" -p "$program" "$choices")
      printf 'round %d, the game:\n%s\n' "$round" "$game"
      zoom=$(awk '/^Zoom:/ { print $2 }' <<<"$game")
      # The floors' order turns about from round to round.
      order=(least floor)
      [ $((round % 2)) -eq 1 ] || order=(floor least)
      for kind in "${order[@]}"; do
        case $kind in
          least) cpu=$(MUBRA_BENCH_ZOOM=$zoom floor_cpu least "$least" "$choices")
                 title="the least window at zoom $zoom" ;;
          floor) cpu=$(floor_cpu floor "$floor" "$choices")
                 title="the labelled window repainting" ;;
        esac
        ratio=$(awk -v g="$(cpu_of "$game")" -v f="$cpu" 'BEGIN { printf "%.2f", g / f }')
        ratios[$kind]+="${ratios[$kind]:+ }$ratio"
        echo "  $title: $cpu % of one core; ratio $ratio"
      done
    done
    echo "ratio to the least window, each round: $(summary "${ratios[least]}")"
    echo "ratio to the repainting window, each round: $(summary "${ratios[floor]}")"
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
elif [ "$MUBRA_BENCH_ONE" = least ]; then
  session_run "$program"
elif [ "$MUBRA_BENCH_ONE" = game ]; then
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
  [ "$MUBRA_BENCH_ONE" = game ] || continue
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
    -v st=$((server_after - server_before)) -v heard="$heard" -v zoom="$scale" 'BEGIN {
  printf "Zoom: %d\n", zoom
  printf "CPU use: %.2f %% of one core over %.1f s of play (%d new games on the way)\n", 100 * t / hz / w, w, r
  printf "Peak memory (VmHWM): %.1f MiB\n", kb / 1024
  printf "Heard: %d stretches of sound; the sound server meanwhile used %.2f %% of one core\n", heard, 100 * st / hz / w
}'
