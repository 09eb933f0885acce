#!/usr/bin/env bash
# A game played with the keys alone: F2, the farmer walked under the clean
# drops with the arrows (faster the longer they are held, auto-repeat and
# all), to the cow with Right held, and Space held there while she drinks
# the bucket; then on with the keys (Down pours a poisoned bucket out) until
# the cow dies of thirst and, for points above zero, the name prompt takes
# "Keys" and OK by the keyboard, and score.scr has it at rank 1.
set -euo pipefail
# shellcheck source=tests/gui/session.sh
. "$(dirname "$0")/session.sh"
# shellcheck source=tests/gui/steer.sh
. "$(dirname "$0")/steer.sh"

session_begin keys
settings zoom=1 sound=false
session_run "$1"
# The score reads zero until the first game.
ZERO=$(field_shot zero)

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

# The farmer's left edge, as farmer_x sees it in a fresh screenshot NAME,
# is WANTED; "moved" stands for any place but 130, where he starts.
farmer_is() {
  local at
  at=$(farmer_x "$(shot "$1")")
  case $2 in
    moved) [ -n "$at" ] && [ "$at" != 130 ] ;;
    *) [ "$at" = "$2" ] ;;
  esac
}

key F2
await 3 farmer_is start 130 || fail "the farmer starts at $(farmer_x "$SHOTS/start.png"), not 130"
# A tap is one short step; a held key, auto-repeated, soon crosses the field.
# Pressed and let go in one go, however slowly the machine starts a program.
xdotool key Right
await 2 farmer_is tapped moved || fail "a tap of Right did not move the farmer"
tapped=$(farmer_x "$SHOTS/tapped.png")
note "a tap of Right took the farmer from 130 to $tapped"
[ "$tapped" -gt 130 ] && [ "$tapped" -le 150 ] || fail "a tap walked the farmer to $tapped"
xdotool keydown Left
held=$(now)
await 15 farmer_is left 10
xdotool keyup Left
farmer_is left 10 || fail "Left held for 15 s did not walk the farmer to the left edge"
note "Left held walked the farmer to the left edge in $(seconds_since "$held") s"

# Whether the game stands still: two screenshots NAME (at-cow unless
# given) and NAME2 alike.
paused_still() {
  local name=${1:-at-cow}
  [ "$(differing_pixels "$(shot "$name")" "$(shot "${name}2")" "$PLAYFIELD")" = 0 ]
}

# Whether screenshot FILE shows a poisoned bucket: its white skull, which
# blinks.
poisoned() {
  [ "$(count_colour "$1" 300x41+0+359 '#FFFFFF')" -ge 150 ]
}

# One step of play seen in screenshot FILE: a poisoned bucket is poured out
# with Down; otherwise the farmer walks toward the clean drop worth
# catching, or out from under a green one.
play_step() {
  local file=$1 at place green
  if poisoned "$file"; then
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

# To the cow with Right held: there his face has left the field's strip
# that farmer_x looks at, or stands right of 220, where she drinks. A
# poisoned drop may fall into the bucket on the way.
by_cow() {
  local at file
  file=$(shot walking)
  ! poisoned "$file" || POISONED=1
  at=$(farmer_x "$file")
  [ -z "$at" ] || [ "$at" -gt 220 ]
}

# Under the drops until the bucket holds a few clean units, and to the cow
# with them, paused there; a bucket poisoned on the way is poured out, and
# the keys go back under the drops. The keys catch less on a busy machine,
# where each look at the field takes longer, though the drops are the same
# in every run: a cow that dies first is followed by a new game, up to
# three.
started=$(now)
games=1
next_game() {
  [ "$games" -lt 3 ] || fail "in three games the cow died before the keys brought her three clean units"
  note "the cow died before the keys brought her three clean units: a new game"
  games=$((games + 1))
  key F2
  new_game_shown
  started=$(now)
}
while :; do
  while [ "$(water_rows "$(shot steering)")" -lt 90 ] || poisoned "$SHOTS/steering.png"; do
    if game_over "$SHOTS/steering.png"; then
      next_game
      continue
    fi
    [ "$(seconds_since "$started" | cut -d. -f1)" -lt 80 ] || fail "the keys caught too little in 80 s"
    play_step "$SHOTS/steering.png"
  done
  note "the bucket holds $(($(water_rows "$SHOTS/steering.png") / 30)) units after $(seconds_since "$started") s"
  cp "$SHOTS/steering.png" "$SHOTS/caught.png"
  POISONED=""
  xdotool keydown Right
  await 15 by_cow
  xdotool keyup Right
  by_cow || fail "Right held did not walk the farmer to the cow"
  key p
  await 3 paused_still || fail "the game did not stop at P"
  if game_over "$SHOTS/at-cow.png"; then
    next_game
    continue
  fi
  [ -n "$POISONED" ] || poisoned "$SHOTS/at-cow.png" || break
  note "a poisoned drop fell into the bucket on the way to the cow: poured out"
  key p Down
  sleep 1.2
done

# By the cow, Space is held from one pause to the next, which comes once a
# frame shows her drinking, however long a busy machine takes to get there:
# she drinks a unit a tick, 8 of water each, where her thirst takes one, so
# the bucket holds less and her thirst bar has grown.
rows=$(water_rows "$SHOTS/at-cow.png")
before=$(thirst_segments "$SHOTS/at-cow.png")
note "by the cow the bucket holds $((rows / 30)) units"
drinking() {
  local file
  file=$(shot sipping)
  [ "$(water_rows "$file")" -lt "$rows" ] && [ "$(thirst_segments "$file")" -gt "$before" ]
}
xdotool key p keydown space
if ! await 10 drinking; then
  xdotool keyup space
  fail "Space held by the cow for 10 s: the bucket went from $rows to $(water_rows "$SHOTS/sipping.png") rows" \
    "of water, her thirst bar from $before to $(thirst_segments "$SHOTS/sipping.png") segments"
fi
key p
xdotool keyup space
await 3 paused_still drinking || fail "the game did not stop at P"
note "the cow's thirst bar went from $before to $(thirst_segments "$SHOTS/sipping.png") segments with Space held"
key p

# On with the keys until the cow dies: by the rules the name prompt opens
# only for points above zero (the drops are the same in every run, but what
# the keys catch of them depends on the machine's pace), and then takes
# "Keys" and OK by the keyboard, and score.scr has it at rank 1.
play_to_end play_step "$ZERO" "$(now)"
if [ -n "$PROMPT" ]; then
  type_name "$PROMPT" Keys
  key Tab space
  for _ in $(seq 30); do
    [ -n "$(prompt_window)" ] || break
    sleep 0.1
  done
  [ -z "$(prompt_window)" ] || fail "Tab and Space did not close the name prompt"
fi
wmctrl -i -c "$WIN"
wait_for_exit 5
if [ -n "$PROMPT" ]; then
  [ "$(score_name "$WORK/score.scr" 1)" = Keys ] || fail "rank 1 is \"$(score_name "$WORK/score.scr" 1)\", not Keys"
  points=$(score_points "$WORK/score.scr" 1)
  note "score.scr: rank 1 is Keys with $points points"
  [ "$points" -gt 0 ] || fail "Keys has $points points"
else
  for rank in $(seq 1 8); do
    entry="$(score_name "$WORK/score.scr" "$rank") $(score_points "$WORK/score.scr" "$rank")"
    [ "$entry" = "nobody 0" ] || fail "rank $rank is \"$entry\" after a game without points"
  done
fi
