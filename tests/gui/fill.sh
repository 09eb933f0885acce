#!/usr/bin/env bash
# Full screen on a 1366 x 768 laptop, where 2 x would need 800 rows: the
# game fills the screen's height with sharp scaling, every playfield pixel's
# middle its own colour, the farmer under the pointer; F10 gives whole
# pixels back at 1 x, and F10 again fills.
set -euo pipefail
# shellcheck source=tests/gui/session.sh
. "$(dirname "$0")/session.sh"

SCREEN_SIZE=1366x768
session_begin fill
session_run "$1"

# The window's client area once it is WANTED, waited for up to 3 s.
client_becoming() {
  local size
  for _ in $(seq 30); do
    size=$(client_size "$WIN")
    [ "$size" = "$1" ] && break
    sleep 0.1
  done
  printf '%s' "$size"
}

# At a scale of 1.92 the layout is 791 x 770, its top-left corner on the
# screen: the playfield 576 x 768 at (287, 0). At 1 x it is in the middle.
FILLED=576x768+287+0
WHOLE=300x400+477+183

await 10 intro_shown intro || fail "no intro within 10 s"
key F11
[ "$(client_becoming 1366x768)" = 1366x768 ] || fail "full screen is $(client_size "$WIN"), not 1366x768"
key F2
# The middle of playfield pixel (150, 380) on the screen, 1.92 screen pixels a pixel.
xdotool mousemove $((287 + 288)) 730
sleep 1
key p
await 5 still filled "$FILLED" root || fail "the game did not stop at P"
filled=$SHOTS/filled.png
# Whole pixels: the layout at 1 x in the middle, nothing but black around it.
whole=$SHOTS/whole.png
whole_shown() {
  import -window root "$whole"
  [ "$(convert "$whole" -fill black -draw "rectangle 477,183 888,583" -format '%[max]' info:)" = 0 ]
}
key F10
await 5 whole_shown || fail "whole pixels: the screen is not black around the layout"

# Every pixel's middle: ImageMagick's -sample takes the pixel in the middle
# of each 1.92 x 1.92 block.
convert "$filled" -crop "$FILLED" +repage -alpha off -sample 300x400\! "$SHOTS/filled-middles.png"
convert "$whole" -crop "$WHOLE" +repage -alpha off "$SHOTS/whole-1x.png"
wrong=$(compare -metric AE "$SHOTS/filled-middles.png" "$SHOTS/whole-1x.png" null: 2>&1 || true)
note "playfield pixels whose middle is not their colour when filled: $wrong"
[ "$wrong" = 0 ] || fail "$wrong playfield pixels do not keep their colour in their middle"
convert "$filled" -crop "$FILLED" +repage -alpha off "$SHOTS/filled-field.png"
convert "$SHOTS/whole-1x.png" -filter point -resize 576x768\! "$SHOTS/nearest.png"
blurred=$(compare -metric AE "$SHOTS/filled-field.png" "$SHOTS/nearest.png" null: 2>&1 || true)
note "screen pixels that the sharp scaling blends at the blocks' edges: $blurred of $((576 * 768))"
[ "$blurred" -gt 0 ] || fail "the filled playfield is not scaled smoothly"

farmer=$(farmer_x "$SHOTS/whole-1x.png")
note "under the pointer at playfield pixel 150 the farmer stands at $farmer"
[ "$farmer" = 130 ] || fail "the farmer stands at $farmer, not 130"

filled_again() {
  import -window root "$SHOTS/filled-again.png"
  [ "$(differing_pixels "$filled" "$SHOTS/filled-again.png" "$FILLED")" = 0 ]
}
key F10
await 5 filled_again || fail "F10 again does not fill as before"
grep -q '^fill=true' "$XDG_CONFIG_HOME/mubra/mubra.conf" || fail "the choice to fill is not remembered"
