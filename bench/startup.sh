#!/usr/bin/env bash
# How long the game takes to start and what it holds: from fork to the
# moment its first window is mapped on a private X server, and to the moment
# the window first shows content; its resident memory 2 s after the start.
# Measured against the labelled window (bench/labelled_window.cpp: the
# game's size, labels, group box and fonts, a black field painting one
# frame) and a bare Qt window. Prints the median and the middle half of the
# runs for each program, and each figure's ratio to the first floor's,
# paired run by run.
#
#   bench/startup.sh [-n RUNS] [PROGRAM FLOOR ...]
#        (default: build/mubra, build/bench/bench_labelled_window and
#        build/bench/bench_bare_window, 15 runs)
#
# The runs of the programs alternate, so that a busy moment of the machine
# falls on all of them alike. Each run has its own working folder and
# settings; MUBRA_STARTUP_CHOICES (e.g. "zoom=3,sound=false") presets the
# remembered choices.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=15
if [ "${1:-}" = -n ]; then
  runs=$2
  shift 2
fi
[ $# -gt 0 ] || set -- "$here/../build/mubra" "$here/../build/bench/bench_labelled_window" \
  "$here/../build/bench/bench_bare_window"
watcher=$here/../build/bench/bench_first_content
programs=()
for program in "$@"; do
  [ -x "$program" ] || { echo "startup.sh: no program at $program" >&2; exit 2; }
  programs+=("$(readlink -f "$program")")
done
set -- "${programs[@]}"
[ -x "$watcher" ] || { echo "startup.sh: build bench_first_content first" >&2; exit 2; }
for tool in Xvfb xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing (./test.sh installs it)" >&2; exit 2; }
done
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

work=$(mktemp -d "${TMPDIR:-/tmp}/mubra-startup.XXXXXX")
xvfb="" listener="" app=""
cleanup() {
  set +e
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$listener" ] && kill "$listener" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -noreset -br -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display")
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Every top-level window mapped on the screen is stamped as it is mapped and
# as it first shows content; no window manager stands between the program
# and the server.
mkfifo "$work/maps"
exec 4<>"$work/maps"
"$watcher" >&4 &
listener=$!
read -r -t 10 ready <&4 && [ "$ready" = ready ] || { echo "startup.sh: the watcher did not start" >&2; exit 1; }

# One start: "MAPPED SHOWN RESIDENT", milliseconds from fork to the map and
# to the first content, and the resident KiB 2 s after the fork.
one_run() {
  local program=$1 folder=$work/run started mapped shown resident
  rm -rf "$folder"
  mkdir -p "$folder/config" "$folder/runtime"
  chmod 700 "$folder/runtime"
  if [ -n "${MUBRA_STARTUP_CHOICES:-}" ]; then
    mkdir -p "$folder/config/mubra"
    { echo "[General]"; tr , '\n' <<<"$MUBRA_STARTUP_CHOICES"; } >"$folder/config/mubra/mubra.conf"
  fi
  # Stale stamps of an earlier run are dropped.
  while read -r -t 0.01 _ <&4; do :; done
  started=$EPOCHREALTIME
  (cd "$folder" && XDG_CONFIG_HOME=$folder/config XDG_RUNTIME_DIR=$folder/runtime exec "$program") >/dev/null 2>&1 &
  app=$!
  read -r -t 10 mapped shown <&4 || { echo "startup.sh: no window of $program appeared" >&2; exit 1; }
  sleep "$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { s = 2 - (b - a); print (s > 0 ? s : 0) }')"
  resident=$(awk '/^VmRSS:/ { print $2 }' "/proc/$app/status")
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null || true
  app=""
  awk -v a="$started" -v b="$mapped" -v c="$shown" -v r="$resident" \
    'BEGIN { printf "%.1f %.1f %d\n", 1000 * (b - a), 1000 * (c - a), r }'
}

declare -A runs_of
for _ in $(seq "$runs"); do
  for program in "$@"; do
    figures=$(one_run "$program") || exit 1
    runs_of[$program]+="$figures"$'\n'
  done
done

# The median and the middle half of the numbers on stdin.
middle() {
  sort -g | awk '{ v[NR] = $1 }
    END { printf "%.6g (%.6g-%.6g)", v[int((NR + 1) / 2)], v[int(NR / 4 + 1)], v[int(3 * NR / 4 + 0.5)] }'
}
summary() {
  printf '%s' "${runs_of[$1]}" | awk -v n="$2" '{ print $n }' | middle
}
# Column N's ratios to the first floor's, run by run.
ratio() {
  paste -d ' ' <(printf '%s' "${runs_of[$1]}") <(printf '%s' "${runs_of[$floor]}") |
    awk -v n="$2" '{ printf "%.3f\n", $n / $(n + 3) }' | middle
}
floor=${2:-$1}
echo "over $runs runs each; median (middle half); ratios to $(basename "$floor"), run by run"
for program in "$@"; do
  echo "$(basename "$program"):"
  echo "  fork to map:           $(summary "$program" 1) ms, ratio $(ratio "$program" 1)"
  echo "  fork to first content: $(summary "$program" 2) ms, ratio $(ratio "$program" 2)"
  echo "  resident at 2 s:       $(summary "$program" 3) KiB, ratio $(ratio "$program" 3)"
done
