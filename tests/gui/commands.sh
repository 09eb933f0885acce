#!/usr/bin/env bash
# The keys of a game in a real window: F2 starts, P pauses and resumes, F1
# opens the rules, which then take the keys until the main window is clicked.
# An abandoned game leaves the best eight as they were, also when the game
# is ended by SIGTERM.
set -euo pipefail
# shellcheck source=tests/gui/session.sh
. "$(dirname "$0")/session.sh"

session_begin commands
# A best eight with a name in Windows-1250, "Ľuboš" with 120 points, above
# seven "nobody" entries with 0.
{
  printf '\x05\xbc\x75\x62\x6f\x9a\x00\x00\x00\x00\x78\x00'
  for _ in $(seq 7); do printf '\x06nobody\x00\x00\x00\x00\x00'; done
} >"$WORK/score.scr"
cp "$WORK/score.scr" "$SHOTS/prepared.scr"
session_run "$1"
await 10 intro_shown table || fail "no intro within 10 s"

# The window keeps its size: the window manager is told so and obeys.
xprop -id "$WIN" WM_NORMAL_HINTS >"$SHOTS/hints.txt"
for bound in minimum maximum; do
  grep -q "$bound size: 412 by 401" "$SHOTS/hints.txt" || fail "the window's $bound size is not 412x401"
done
xdotool windowsize "$WIN" 600 500
sleep 0.5
size=$(client_size "$WIN")
[ "$size" = 412x401 ] || fail "the window was resized to $size"

caption=300x26+0+90
key F2
await 5 moves running || fail "the game does not run after F2"
[ "$(count_colour "$SHOTS/running.png" $caption '#6464FF')" -lt 40 ] || fail "a blue caption before the pause"

# "Prestávka" in blue in a fresh screenshot NAME.
pause_shown() {
  blue=$(count_colour "$(shot "$1")" $caption '#6464FF')
  [ "$blue" -ge 40 ]
}
key p
await 3 pause_shown paused || fail "no \"Prestávka\" after P"
note "blue \"Prestávka\" pixels: $blue"
paused=$SHOTS/paused.png
sleep 0.5
differ=$(differing_pixels "$paused" "$(shot paused2)" "$PLAYFIELD")
[ "$differ" = 0 ] || fail "$differ pixels changed during the pause"

key p
await 3 moves resumed || fail "the game does not go on after the second P"

# The thirst bar tells a running game from a new one: a new game fills it
# to 64 segments and the cow loses one every 10 ticks.
shrunk() {
  before=$(thirst_segments "$(shot before-rules)")
  [ "$before" -le 60 ]
}
await 10 shrunk || fail "the thirst bar did not shrink ($before segments)"
note "thirst bar before F1: $before segments"

key F1
rules=$(wait_for_window '^Pravidlá hry$' 5) || fail "F1 did not open \"Pravidlá hry\""
await 3 active_is "$rules" || fail "the rules window is not the active window"
import -window "$rules" "$SHOTS/rules.png"
# Out of the way, so that the whole playfield can be seen.
xdotool windowmove "$rules" 560 300
sleep 0.3
[ "$(xdotool getactivewindow)" = "$rules" ] || fail "moving the rules window made it inactive"

# The bar's next change tells: one segment less, or a new game's full bar.
bar_changed() {
  during=$(thirst_segments "$(shot rules-f2)")
  [ "$during" != "$before" ]
}
key F2
await 10 bar_changed || fail "the game did not go on with the rules window in front"
note "thirst bar after F2 in the rules window: $during segments"
[ "$during" -lt "$before" ] || fail "F2 in the rules window restarted the game"

pointer_to "$WIN" 356 330
xdotool click 1
await 3 active_is "$WIN" || fail "a click did not activate the main window"
# A new game's thirst bar is full again: 64 segments, less one every 10
# ticks, where the running game's only shrinks (no cow drinks here).
new_game() {
  fresh=$(thirst_segments "$(shot new-game)")
  [ "$fresh" -gt "$during" ]
}
key F2
await 3 new_game || fail "F2 in the main window did not start a new game"
note "thirst bar after F2 in the main window: $fresh segments"

# Another application in front halts the game; back in front, it goes on.
other_dir=$(mktemp -d "$WORK/other.XXXXXX")
(cd "$other_dir" && exec "$1") >"$SHOTS/other.log" 2>&1 &
other=$!
other_win=""
for _ in $(seq 100); do
  other_win=$(xdotool search --all --onlyvisible --pid "$other" --name '^Mubra$' 2>/dev/null | tail -n 1 || true)
  [ -n "$other_win" ] && break
  sleep 0.1
done
[ -n "$other_win" ] || fail "a second program did not open its window"
xdotool windowmove "$other_win" 560 20
xdotool windowactivate --sync "$other_win" >/dev/null 2>&1 || true
# Halted, the playfield stands still for a second.
halted() {
  local behind
  behind=$(shot behind)
  sleep 1
  [ "$(differing_pixels "$behind" "$(shot behind2)" "$PLAYFIELD")" = 0 ]
}
await 5 halted || fail "the playfield kept changing while another application was in front"
kill "$other"
wait "$other" 2>/dev/null || true
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
await 5 moves back || fail "the game did not go on back in front"
note "the game halted behind another application and went on in front"

kill -TERM "$APP"
wait_for_exit 3
cmp "$SHOTS/prepared.scr" "$WORK/score.scr" || fail "score.scr changed"
note "SIGTERM ended the game; score.scr is as it was"
