#!/usr/bin/env bash
# Two games close together, as a logout ends every game of a session at
# once: in a folder the players may not create files in, holding a
# score.scr they may write, each game has a name typed into its open prompt
# when one SIGTERM goes to both. Both names are in score.scr afterwards, and
# nothing else is left in the folder. Each game's writes of score.scr take a
# second (strace delays them, as a slow disk would): games that did not take
# turns would both read the table before either had written it.
set -euo pipefail
# shellcheck source=tests/gui/session.sh
. "$(dirname "$0")/session.sh"
# shellcheck source=tests/gui/steer.sh
. "$(dirname "$0")/steer.sh"

session_begin together
shared=$WORK/shared
# The shared folder is made writable again so that it can be removed.
trap 'status=$?; set +e; [ -n "${OTHER:-}" ] && kill "$OTHER" 2>/dev/null; [ -n "${TRACERS:-}" ] && kill $TRACERS 2>/dev/null; chmod u+w "$shared" 2>/dev/null; (exit $status); _session_end' EXIT
command -v strace >/dev/null || fail "strace is missing (./test.sh installs it)"
TRACERS=""

session_player "$1"
mkdir -p "$shared"
# Eight "nobody" entries with 0: any score above 0 enters the best eight.
for _ in $(seq 8); do printf '\x06nobody\x00\x00\x00\x00\x00'; done >"$shared/score.scr"
chmod 666 "$shared/score.scr"
chmod 555 "$shared"

# A script per game that starts it in the shared folder, with a home of its own.
for game in a b; do
  home=$WORK/home-$game
  mkdir -p "$home/runtime" "$home/config"
  chmod 700 "$home/runtime"
  [ "$owner" = "$(id -u)" ] || chown -R "$owner:$owner" "$home"
  {
    echo '#!/bin/sh'
    printf 'cd %q || exit 1\n' "$shared"
    printf 'exec env HOME=%q XDG_RUNTIME_DIR=%q XDG_CONFIG_HOME=%q' "$home" "$home/runtime" "$home/config"
    printf ' %q' "${player[@]}" "$WORK/mubra"
    echo
  } >"$WORK/play-$game"
  chmod 755 "$WORK/play-$game"
done

# Plays the game $APP in $WIN until its prompt opens and types NAME there.
earn_entry() {
  local name=$1 prompt started
  started=$(now)
  play_for_prompt steer_under_drop
  prompt=$PROMPT
  type_name "$prompt" "$name"
  import -window "$prompt" "$SHOTS/prompt-$name.png"
  note "$name's game ended $(seconds_since "$started") s after F2; the name is typed, the prompt open"
}

session_run "$WORK/play-a"
OTHER=$APP
OTHER_WIN=$WIN
xdotool windowmove "$WIN" 20 20
session_run "$WORK/play-b"
xdotool windowmove "$WIN" 560 20
sleep 0.5
earn_entry Boris
BORIS=$APP
APP=$OTHER
WIN=$OTHER_WIN
earn_entry Anna

# From now on each write the game PID makes to score.scr waits a second.
slow_writes() {
  local pid=$1 _
  strace -qq -o /dev/null -P "$(realpath "$shared/score.scr")" -e trace=write,pwrite64,writev,pwritev \
    -e inject=write,pwrite64,writev,pwritev:delay_enter=1000000 -p "$pid" 2>>"$SHOTS/strace.log" &
  TRACERS="$TRACERS $!"
  for _ in $(seq 50); do
    grep -Eq '^TracerPid:[[:space:]]*[1-9]' "/proc/$pid/status" && return 0
    sleep 0.1
  done
  fail "strace could not attach to the game $pid (see strace.log; kernel.yama.ptrace_scope?)"
}
slow_writes "$OTHER"
slow_writes "$BORIS"

kill -TERM "$OTHER" "$BORIS"
wait_for_exit 5
APP=$BORIS
OTHER=""
wait_for_exit 5

names=""
for rank in 1 2 3; do
  names="$names $(score_name "$shared/score.scr" "$rank")=$(score_points "$shared/score.scr" "$rank")"
done
note "score.scr after one SIGTERM to both:$names"
case "$names" in *" Anna="*) ;; *) fail "Anna's entry is lost:$names" ;; esac
case "$names" in *" Boris="*) ;; *) fail "Boris's entry is lost:$names" ;; esac
[ "$(ls -A "$shared")" = score.scr ] || fail "the folder holds more than score.scr: $(ls -A "$shared")"
