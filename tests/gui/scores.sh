#!/usr/bin/env bash
# Two games in one folder: the second plays, enters the best eight and is
# ended by SIGTERM while its name prompt is open with a name typed; the name
# is in score.scr. Then the first, which played nothing, is closed: it keeps
# the second one's table instead of writing back the one it read at start.
set -euo pipefail
# shellcheck source=tests/gui/session.sh
. "$(dirname "$0")/session.sh"
# shellcheck source=tests/gui/steer.sh
. "$(dirname "$0")/steer.sh"

session_begin scores
# No score.scr: both games read eight "nobody" entries with 0, and any
# score above 0 enters the best eight.
session_run "$1"
FIRST=$APP
FIRST_WIN=$WIN
xdotool windowmove "$FIRST_WIN" 560 20
sleep 0.5

session_run "$1"
xdotool windowmove "$WIN" 20 20
started=$(now)
play_for_prompt steer_under_drop
prompt=$PROMPT
note "the second game ended $(seconds_since "$started") s after F2 with a score for the best eight"

type_name "$prompt" Vlado
import -window "$prompt" "$SHOTS/prompt.png"
kill -TERM "$APP"
wait_for_exit 5
[ "$(stat -c %s "$WORK/score.scr")" = 96 ] || fail "score.scr is not 96 bytes after SIGTERM"
name=$(score_name "$WORK/score.scr" 1)
points=$(score_points "$WORK/score.scr" 1)
[ "$name" = Vlado ] || fail "rank 1 is \"$name\" after SIGTERM, not the name typed in the open prompt"
[ "$points" -gt 0 ] || fail "Vlado has $points points"
note "SIGTERM with the prompt open: score.scr has Vlado with $points points at rank 1"
cp "$WORK/score.scr" "$SHOTS/second.scr"

# The first game has played nothing; its close keeps what the second wrote.
APP=$FIRST
WIN=$FIRST_WIN
app_alive || fail "the first game is gone"
wmctrl -i -c "$WIN"
wait_for_exit 5
cmp "$SHOTS/second.scr" "$WORK/score.scr" || fail "closing the first game changed the second one's table"
[ ! -e "$WORK/score.scr.lock" ] || fail "a lock was left beside score.scr"
note "the first game closed and left the second one's table as it was"
