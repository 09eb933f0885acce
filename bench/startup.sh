#!/usr/bin/env bash
# How long the game takes to start: from exec to the moment its first window
# is mapped on a private X server, against a bare Qt window of the same size.
# Prints the median and the fastest of the runs for each program.
#
#   bench/startup.sh [-n RUNS] [PROGRAM ...]
#        (default: build/mubra and build/bench/bench_bare_window, 15 runs)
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
[ $# -gt 0 ] || set -- "$here/../build/mubra" "$here/../build/bench/bench_bare_window"
programs=()
for program in "$@"; do
  [ -x "$program" ] || { echo "startup.sh: no program at $program" >&2; exit 2; }
  programs+=("$(readlink -f "$program")")
done
set -- "${programs[@]}"
for tool in Xvfb xev xdpyinfo; do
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

Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display")
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Every top-level window mapped on the screen is stamped as it is reported;
# no window manager stands between the program and the server.
mkfifo "$work/maps"
exec 4<>"$work/maps"
stdbuf -oL xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
  case "$line" in MapNotify*) echo "$EPOCHREALTIME" >&4 ;; esac
done &
listener=$!
sleep 0.5

one_run() {
  local program=$1 folder=$work/run started mapped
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
  read -r -t 10 mapped <&4 || { echo "startup.sh: no window of $program appeared" >&2; exit 1; }
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null || true
  app=""
  awk -v a="$started" -v b="$mapped" 'BEGIN { printf "%.1f\n", 1000 * (b - a) }'
}

declare -A times
for _ in $(seq "$runs"); do
  for program in "$@"; do
    time=$(one_run "$program") || exit 1
    times[$program]+="$time "
  done
done
for program in "$@"; do
  # shellcheck disable=SC2086
  printf '%s\n' ${times[$program]} | sort -n | awk -v name="$program" '
    { t[NR] = $1 }
    END { printf "%s: median %6.1f ms, fastest %6.1f ms over %d runs\n", name, t[int((NR + 1) / 2)], t[1], NR }'
done
