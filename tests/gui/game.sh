#!/usr/bin/env bash
# A game played from the screen: after F2 the farmer is steered under the
# clean drops the window shows and away from the green ones, and never
# brings the water to the cow, so the right cow dies of thirst after 641
# ticks of 75 ms with the points of the drops he caught. The drops are the
# same in every run (MUBRA_SEED); what the farmer catches of them depends
# on how fast the machine lets him move, so the end is checked by the rules:
# with points the name prompt opens, takes "Tester", and the table the game
# saves at close has Tester with those points at rank 1; without, no prompt
# opens and the farmer plays again.
set -euo pipefail
# shellcheck source=tests/gui/session.sh
. "$(dirname "$0")/session.sh"
# shellcheck source=tests/gui/steer.sh
. "$(dirname "$0")/steer.sh"

session_begin game
settings zoom=1 sound=false
session_run "$1"

# One step: the pointer to the lowest clean drop worth catching.
aim_at_drop() {
  local place
  place=$(aim "$(drops "$1" '#A8DEFF')" "$(drops "$1" '#B8FFA8')")
  [ -z "$place" ] || pointer_to "$WIN" $((place + 20)) 380
}

# Unwatered, the cow dies of thirst in each game alike.
dies_of_thirst() {
  cp "$LAST" "$SHOTS/dead.png"
  note "the cow died $ENDED s after F2 (641 ticks of 75 ms are 48 s)"
  awk -v s="$ENDED" 'BEGIN { exit !(s >= 40 && s <= 70) }' || fail "the game lasted $ENDED s, not 40..70 s"
}

play_for_prompt aim_at_drop dies_of_thirst
prompt=$PROMPT
type_name "$prompt" Tester
import -window "$prompt" "$SHOTS/prompt.png"
# Enter in the name field does not end the prompt; OK after Tab does.
key Return
sleep 0.5
xdotool search --all --onlyvisible --pid "$APP" --name '^Hurá' >/dev/null || fail "Enter closed the name prompt"
key Tab space
for _ in $(seq 30); do
  xdotool search --all --onlyvisible --pid "$APP" --name '^Hurá' >/dev/null || break
  sleep 0.1
done
xdotool search --all --onlyvisible --pid "$APP" --name '^Hurá' >/dev/null && fail "OK did not close the name prompt"
shot table >/dev/null
wmctrl -i -c "$WIN"
wait_for_exit 5

[ "$(stat -c %s "$WORK/score.scr")" = 96 ] || fail "score.scr is not 96 bytes"
[ "$(score_name "$WORK/score.scr" 1)" = Tester ] || fail "rank 1 is \"$(score_name "$WORK/score.scr" 1)\", not Tester"
points=$(score_points "$WORK/score.scr" 1)
note "score.scr: rank 1 is Tester with $points points"
[ "$points" -gt 0 ] || fail "Tester has $points points"
for rank in $(seq 2 8); do
  entry="$(score_name "$WORK/score.scr" "$rank") $(score_points "$WORK/score.scr" "$rank")"
  [ "$entry" = "nobody 0" ] || fail "rank $rank is \"$entry\", not \"nobody 0\""
done
