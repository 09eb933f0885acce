#!/usr/bin/env bash
# A game nobody plays: F2, the pointer stays away, and the right cow dies of
# thirst after 641 ticks of 75 ms. A score the farmer earned by chance is
# asked a name for and saved at close; no score leaves the table as it was.
set -euo pipefail
# shellcheck source=tests/gui/session.sh
. "$(dirname "$0")/session.sh"

session_begin game
session_run "$1"
# The pointer stays in the screen's corner, outside the window, so the
# farmer stays where a new game puts him.
pointer_to_corner
sleep 1.5

key F2
started=$(now)
sleep 10
shot playing >/dev/null

# The red "Mubra zdochla" at y 90, left of the thirst bar (which turns red too).
caption=260x30+0+88
died=""
while [ "$(seconds_since "$started" | cut -d. -f1)" -lt 80 ]; do
  last=$(shot last)
  if [ "$(count_colour "$last" "$caption" '#FF6464')" -ge 40 ]; then
    died=$(seconds_since "$started")
    break
  fi
  sleep 0.3
done
[ -n "$died" ] || fail "no cow died within 80 s of F2"
mv "$last" "$SHOTS/dead.png"
note "the cow died $died s after F2 (641 ticks of 75 ms are 48 s)"
awk -v s="$died" 'BEGIN { exit !(s >= 40 && s <= 70) }' || fail "the game lasted $died s, not 40..70 s"

if prompt=$(wait_for_window '^Hurá, hurá, hurá$' 3); then
  note "the score entered the best eight: the name prompt is open"
  xdotool windowactivate --sync "$prompt" >/dev/null 2>&1 || true
  xdotool type --delay 60 Tester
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
    [ "$(score_name "$WORK/score.scr" "$rank")" = nobody ] || fail "rank $rank is not nobody"
  done
else
  note "no score: no name prompt"
  wmctrl -i -c "$WIN"
  wait_for_exit 5
  [ "$(stat -c %s "$WORK/score.scr")" = 96 ] || fail "score.scr is not 96 bytes"
  for rank in $(seq 1 8); do
    entry="$(score_name "$WORK/score.scr" "$rank") $(score_points "$WORK/score.scr" "$rank")"
    [ "$entry" = "nobody 0" ] || fail "rank $rank is \"$entry\", not \"nobody 0\""
  done
  note "score.scr holds eight nobody entries"
fi
