#!/usr/bin/env bash
# A game played with the keys alone: F2, the farmer walked under the clean
# drops with the arrows (faster the longer they are held, auto-repeat and
# all), to the cow with Right held, and Space held there while she drinks
# the bucket; then on with the keys (Down pours a poisoned bucket out) until
# the cow dies of thirst, the name prompt takes "Keys" and OK by the
# keyboard, and score.scr has it at rank 1 with the points.
set -euo pipefail
# shellcheck source=tests/gui/session.sh
. "$(dirname "$0")/session.sh"
# shellcheck source=tests/gui/steer.sh
. "$(dirname "$0")/steer.sh"

session_begin keys
settings zoom=1 sound=false
session_run "$1"
sleep 1.5

# The farmer's left edge in screenshot FILE: his face (columns 13..24 of his
# pictures, rows 9..16) left of the right cow.
farmer_x() {
  convert "$1" -crop 258x8+0+349 +repage -alpha off -fill black +opaque '#FFCCAA' \
    -transparent black sparse-color: | tr ' ' '\n' |
    awk -F, 'NF >= 2 && (min == "" || $1 < min) { min = $1 } END { if (min != "") print min - 13 }'
}

hold() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}

water_rows() {
  count_colour "$1" 300x30+0+359 '#80A4C0'
}

key F2
sleep 0.3
start=$(farmer_x "$(shot start)")
[ "$start" = 130 ] || fail "the farmer starts at $start, not 130"
# A tap is one short step; a second's hold, auto-repeated, crosses the field.
hold Right 0.02
sleep 0.2
tapped=$(farmer_x "$(shot tapped)")
note "a tap of Right took the farmer from 130 to $tapped"
[ "$tapped" -gt 130 ] && [ "$tapped" -le 150 ] || fail "a tap walked the farmer to $tapped"
hold Left 1.2
sleep 0.2
[ "$(farmer_x "$(shot left)")" = 10 ] || fail "Left held did not walk the farmer to the left edge"

# One step of play seen in screenshot FILE: a poisoned bucket (its white
# skull, blinking) is poured out with Down; otherwise the farmer walks
# toward the clean drop worth catching, or out from under a green one.
play_step() {
  local file=$1 at place green
  if [ "$(count_colour "$file" 300x41+0+359 '#FFFFFF')" -ge 150 ]; then
    key Down
    sleep 1.2
    return
  fi
  at=$(farmer_x "$file")
  [ -n "$at" ] || return 0
  green=$(drops "$file" '#B8FFA8')
  place=$(aim "$(drops "$file" '#A8DEFF')" "$green")
  if [ -z "$place" ]; then
    place=$(awk -v at="$at" -v green="$green" 'BEGIN {
      m = split(green, g, "\n")
      for (j = 1; j <= m; j++)
        if (split(g[j], e, " ") >= 2 && e[2] > 200 && e[1] > at - 8 && e[1] < at + 45)
          { print (at > 130 ? at - 70 : at + 70); exit } }')
    [ -n "$place" ] || return 0
  fi
  local off=$((place - at)) way=Right
  [ "$off" -lt 0 ] && { way=Left; off=$((-off)); }
  if [ "$off" -gt 60 ]; then hold "$way" 0.22
  elif [ "$off" -gt 14 ]; then hold "$way" 0.08
  fi
}

# Under the drops until the bucket holds a few.
started=$(now)
while [ "$(water_rows "$(shot steering)")" -lt 150 ]; do
  [ "$(seconds_since "$started" | cut -d. -f1)" -lt 40 ] || fail "the keys caught too little in 40 s"
  play_step "$SHOTS/steering.png"
done
rows=$(water_rows "$SHOTS/steering.png")
note "the bucket holds $((rows / 30)) units after $(seconds_since "$started") s"
cp "$SHOTS/steering.png" "$SHOTS/caught.png"

# To the cow, and Space held while she drinks: her thirst bar grows.
hold Right 1.0
before=$(thirst_segments "$(shot at-cow)")
xdotool keydown space
sleep 1.5
after=$(thirst_segments "$(shot drinking)")
xdotool keyup space
note "the cow's thirst bar went from $before to $after segments with Space held"
[ "$after" -gt "$before" ] || fail "Space held by the cow did not make her drink"
[ "$(water_rows "$SHOTS/drinking.png")" -lt "$rows" ] || fail "the bucket did not empty as she drank"

# On with the keys until the cow dies of thirst.
started=$(now)
prompt=""
while [ -z "$prompt" ]; do
  [ "$(seconds_since "$started" | cut -d. -f1)" -lt 80 ] || fail "no name prompt within 80 s"
  play_step "$(shot playing)"
  prompt=$(prompt_window)
done
xdotool windowactivate --sync "$prompt" >/dev/null 2>&1 || true
xdotool type --delay 60 Keys
key Tab space
for _ in $(seq 30); do
  xdotool search --all --onlyvisible --pid "$APP" --name '^Hurá' >/dev/null || break
  sleep 0.1
done
wmctrl -i -c "$WIN"
wait_for_exit 5
[ "$(score_name "$WORK/score.scr" 1)" = Keys ] || fail "rank 1 is \"$(score_name "$WORK/score.scr" 1)\", not Keys"
points=$(score_points "$WORK/score.scr" 1)
note "score.scr: rank 1 is Keys with $points points"
# The points depend on the drops the clock's seed sends (a green one costs
# ten), so only their sign is certain: the drinking alone earned some.
[ "$points" -gt 0 ] || fail "Keys has $points points"
