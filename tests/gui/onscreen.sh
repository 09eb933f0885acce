#!/usr/bin/env bash
# On a 1600 x 900 screen with a 40-pixel panel at the bottom, the game's
# window stays wholly on the work area, its frame counted: opening at a
# remembered 2 x, zooming, and leaving a full screen it opened in. The rules
# and the name prompt open over the game at their offset from its layout at
# 1 x, times the zoom, in full screen and in a window, above the game and
# with the keyboard.
set -euo pipefail
# shellcheck source=tests/gui/session.sh
. "$(dirname "$0")/session.sh"
# shellcheck source=tests/gui/steer.sh
. "$(dirname "$0")/steer.sh"

SCREEN_SIZE=1600x900
session_begin onscreen
panel 40
AREA=$(work_area)
note "the work area is $AREA"

# The window manager places and sizes a window a moment after it is asked
# to: each check awaits the state it wants.
frame_on_work_area() {
  within "$(frame_geometry "$WIN")" "$AREA"
}
on_work_area() {
  await 5 frame_on_work_area || fail "the game's window $1: $(frame_geometry "$WIN") is not within $AREA"
  note "$1: the frame at $(frame_geometry "$WIN")"
}

# Fails unless window W (named WHAT) comes to lie at PLACE ("X Y").
comes_to() {
  await 5 client_place_is "$1" "$2" || fail "$3: at $(client_place "$1"), not at $2"
}

# Where the client area of a window that stands at OFFSET_X, OFFSET_Y from
# the game's layout at 1 x must be, the layout lying at LAYOUT_X, LAYOUT_Y
# on the screen at ZOOM.
over_game() {
  local offset_x=$1 offset_y=$2 layout_x=$3 layout_y=$4 zoom=$5
  echo "$((layout_x + zoom * offset_x)) $((layout_y + zoom * offset_y))"
}

# Fails unless DIALOG (a window id), named WHAT, lies above the game's
# window in the window manager's stacking order and has the keyboard.
above_and_focused() {
  local dialog=$1 what=$2
  xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' |
    awk -v d="$(printf '0x%x' "$dialog")" -v g="$(printf '0x%x' "$WIN")" '
      { for (i = 1; i <= NF; i++) { if ($i == d) di = i; if ($i == g) gi = i } }
      END { exit !(di > gi && gi > 0) }' || fail "$what is not above the game's window"
  await 3 active_is "$dialog" || fail "$what does not have the keyboard"
}

rules_window() {
  wait_for_window '^Pravidlá hry$' 5 || fail "F1 did not open \"Pravidlá hry\""
}

# The offsets of the rules and of the prompt from the game's layout at 1 x:
# their places beside the game window's at (79, 75).
RULES_OFFSET="113 32"
PROMPT_OFFSET="119 97"

# A remembered 2 x, chosen where it fitted: the window opens wholly above
# the panel, and Ctrl+Plus from low on the screen moves it back onto it.
settings zoom=2 sound=false
session_run "$1"
await 5 client_size_is "$WIN" 824x802 || fail "the remembered 2 x opened a client area of $(client_size "$WIN")"
on_work_area "opened at 2 x"
key ctrl+minus
await 5 client_size_is "$WIN" 412x401 || fail "Ctrl+Minus did not zoom to 1 x"
xdotool windowmove --sync "$WIN" 600 400
key ctrl+plus
await 5 client_size_is "$WIN" 824x802 || fail "Ctrl+Plus did not zoom to 2 x"
on_work_area "zoomed from low on the screen"
shot window-2x >/dev/null

# In a window the rules open at their offset from the client area, where
# the player has put the window.
xdotool windowmove --sync "$WIN" 200 20
key F1
rules=$(rules_window)
read -r x y < <(client_place "$WIN")
# shellcheck disable=SC2086  # the offset is two numbers
want=$(over_game $RULES_OFFSET "$x" "$y" 2)
comes_to "$rules" "$want" "the rules in a window"
above_and_focused "$rules" "the rules in a window"
wmctrl -i -c "$rules"
wmctrl -i -c "$WIN"
wait_for_exit 5

# Opened in full screen at a remembered 2 x: the layout is in the middle.
settings zoom=2 fullScreen=true sound=false
session_run "$1"
await 5 client_size_is "$WIN" "$SCREEN_SIZE" || fail "the game did not open in full screen"
layout_x=$(((${SCREEN_SIZE%x*} - 824) / 2))
layout_y=$(((${SCREEN_SIZE#*x} - 802) / 2))

key F1
rules=$(rules_window)
# shellcheck disable=SC2086
want=$(over_game $RULES_OFFSET $layout_x $layout_y 2)
comes_to "$rules" "$want" "the rules in full screen"
import -window root "$SHOTS/full-rules.png"
above_and_focused "$rules" "the rules in full screen"
note "the rules opened over the game in full screen at $want"
wmctrl -i -c "$rules"
sleep 0.3

# A game played to its end in full screen: the name prompt.
FIELD_X=$layout_x
FIELD_Y=$layout_y
FIELD_ZOOM=2
play_for_prompt steer_under_drop
prompt=$PROMPT
# shellcheck disable=SC2086
want=$(over_game $PROMPT_OFFSET $layout_x $layout_y 2)
comes_to "$prompt" "$want" "the prompt in full screen"
import -window root "$SHOTS/full-prompt.png"
above_and_focused "$prompt" "the prompt in full screen"
note "the prompt opened over the game in full screen at $want"
xdotool type --delay 60 Vlado
key Tab space
sleep 0.5

# Full screen left: the window was never placed, and opens on the work area.
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
key F11
await 5 client_size_is "$WIN" 824x802 || fail "leaving full screen gave a client area of $(client_size "$WIN")"
on_work_area "left full screen"
shot left-full-screen >/dev/null
