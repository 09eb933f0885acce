#!/usr/bin/env bash
# The game at 2 x on a 1280 x 1024 screen, where a first start opens it so:
# the client area, whole-pixel blocks, the pointer, zooming during a game,
# full screen and back; then the same 2 x from a device pixel ratio of 2.
set -euo pipefail
# shellcheck source=tests/gui/session.sh
. "$(dirname "$0")/session.sh"

SCREEN_SIZE=1280x1024
session_begin zoom
session_run "$1"

# A screenshot of the client area at zoom Z brought back to 1 x, one pixel
# of every Z x Z block, so that the 1 x geometry of the other tests applies.
unzoomed() {
  local file=$1 zoom=$2 out=${1%.png}-1x.png
  convert "$file" -sample "$((100 / zoom))%" "$out"
  echo "$out"
}

# How many pixels of GEOMETRY in FILE differ from the Z x Z block they lie in.
off_block_pixels() {
  local file=$1 zoom=$2 geometry=$3
  convert "$file" -crop "$geometry" +repage -alpha off "$WORK/area.png"
  convert "$WORK/area.png" -sample "$((100 / zoom))%" -sample "$((100 * zoom))%" "$WORK/blocks.png"
  compare -metric AE "$WORK/area.png" "$WORK/blocks.png" null: 2>&1 || true
}

size=$(client_size "$WIN")
note "the first start on $SCREEN_SIZE opens a client area of $size"
[ "$size" = 824x802 ] || fail "the client area is $size, not 824x802"

at 2
intro=$(shot intro)
off=$(off_block_pixels "$intro" 2 600x800+0+0)
[ "$off" = 0 ] || fail "$off pixels of the intro's playfield are not in 2 x 2 blocks of one colour"
blue=$(count_colour "$(unzoomed "$intro" 2)" 300x20+0+160 '#6464FF')
[ "$blue" -ge 40 ] || fail "no \"M U B R A\" at 2 x"

key F2
pointer_to "$WIN" 300 400
sleep 1
playing=$(shot playing)
off=$(off_block_pixels "$playing" 2 600x800+0+0)
[ "$off" = 0 ] || fail "$off pixels of the running game are not in 2 x 2 blocks of one colour"
farmer=$(farmer_x "$(unzoomed "$playing" 2)")
note "under the pointer at (300, 400) of the client area the farmer stands at $farmer"
[ "$farmer" = 130 ] || fail "the farmer stands at $farmer, not 130"

# Zooming neither pauses nor restarts the game: the thirst bar, 64 segments
# in a new game, goes on shrinking, and every frame changes.
sleep 2
before=$(thirst_segments "$(unzoomed "$(shot before-zoom)" 2)")
key ctrl+minus
await 3 client_size_is "$WIN" 412x401 || fail "Ctrl+Minus left the client area at $(client_size "$WIN")"
key ctrl+plus
await 3 client_size_is "$WIN" 824x802 || fail "Ctrl+Plus left the client area at $(client_size "$WIN")"
key ctrl+plus
sleep 0.3
[ "$(client_size "$WIN")" = 824x802 ] || fail "Ctrl+Plus grew the window beyond the screen"
sleep 1.5
zoomed=$(shot zoomed)
after=$(thirst_segments "$(unzoomed "$zoomed" 2)")
note "thirst bar: $before segments before zooming, $after after"
[ "$after" -lt "$before" ] || fail "the game was restarted or stopped by zooming"
await 3 moves zoomed 600x800+0+0 || fail "the game does not run after zooming"

# Full screen: the paused frame and the side panel, as in the window,
# centred at 2 x, and black all around.
# The paused frame once it has stopped changing.
paused_still() {
  [ "$(differing_pixels "$(shot paused)" "$(shot paused2)" 824x802+0+0)" = 0 ]
}
# The screen's middle as the paused window was.
centred() {
  import -window root "$screen"
  convert "$screen" -crop 824x802+228+111 +repage "$SHOTS/full-layout.png"
  differ=$(differing_pixels "$SHOTS/paused.png" "$SHOTS/full-layout.png" 824x802+0+0)
  [ "$differ" = 0 ]
}
# A fresh game, whose cow outlives the rest of the test on a slow machine.
key F2
key p
await 3 paused_still || fail "the game did not stop at P"
window_before=$(xdotool getwindowgeometry "$WIN" | tr '\n' ' ')
key F11
await 5 client_size_is "$WIN" 1280x1024 || fail "in full screen the window is $(client_size "$WIN"), not 1280x1024"
screen=$SHOTS/full-screen.png
await 3 centred || fail "$differ pixels of the layout in the middle of the screen differ from the window"
around=$(convert "$screen" -fill black -draw "rectangle 228,111 1051,912" -format '%[max]' info:)
[ "$around" = 0 ] || fail "the screen is not black around the layout"
key p
await 3 moves full-running 600x800+228+111 root || fail "the game does not run in full screen"

# The window's geometry once it is WANTED, or as it is after 5 s: the
# window manager may take its time to give a full-screen window back.
geometry_is() {
  [ "$(xdotool getwindowgeometry "$WIN" | tr '\n' ' ')" = "$1" ]
}
geometry_becoming() {
  await 5 geometry_is "$1" || true
  xdotool getwindowgeometry "$WIN" | tr '\n' ' '
}

key F11
window_after=$(geometry_becoming "$window_before")
note "before full screen: $window_before"
note "after:              $window_after"
[ "$window_after" = "$window_before" ] || fail "F11 did not give back the window as it was"
await 3 moves back 600x800+0+0 || fail "the game does not run after full screen"
# Escape leaves full screen as well.
key F11
await 5 client_size_is "$WIN" 1280x1024 || fail "F11 did not make the window full screen again"
key Escape
[ "$(geometry_becoming "$window_before")" = "$window_before" ] || fail "Escape did not end full screen"

# A device pixel ratio of 2 makes the first start 1 x in logical pixels,
# and every playfield pixel again a 2 x 2 block of the screen.
wmctrl -i -c "$WIN"
wait_for_exit 5
rm -rf "$XDG_CONFIG_HOME/mubra"
QT_SCALE_FACTOR=2 session_run "$1"
size=$(client_size "$WIN")
note "at a device pixel ratio of 2 the client area is $size"
[ "$size" = 824x802 ] || fail "at a device pixel ratio of 2 the client area is $size, not 824x802"
at 2
off=$(off_block_pixels "$(shot hidpi)" 2 600x800+0+0)
[ "$off" = 0 ] || fail "$off pixels of the playfield at a device pixel ratio of 2 are not in 2 x 2 blocks"
