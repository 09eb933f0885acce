#!/usr/bin/env bash
# The window as it opens: its title and size, the black playfield, then the
# intro over the first level's background about a second later.
set -euo pipefail
# shellcheck source=tests/gui/session.sh
. "$(dirname "$0")/session.sh"

session_begin intro
session_run "$1"

# Frames from the window's appearance until the intro (due at 1 s) shows
# its "M U B R A", however long a busy machine takes; the first that the
# window has painted must show a black playfield.
early=()
while awk -v a="$START_TIME" -v b="$(now)" 'BEGIN { exit !(b - a < 5) }'; do
  intro_shown "early-${#early[@]}" && break
  early+=("$SHOTS/early-${#early[@]}.png")
done
note "${#early[@]} screenshots before the intro"

size=$(client_size "$WIN")
note "window \"Mubra\" is $size"
[ "$size" = 412x401 ] || fail "the client area is $size, not 412x401"

intro=$(shot intro)
note "second screenshot $(seconds_since "$START_TIME") s after the window appeared"
# The window is painted once its side panel has the colour it keeps.
panel=$(pixel "$intro" 350 320)
first=""
for frame in "${early[@]}"; do
  if [ "$(pixel "$frame" 350 320)" = "$panel" ]; then
    first=$frame
    break
  fi
done
# A machine too busy to look before the intro came has nothing to judge.
if [ "${#early[@]}" -gt 0 ]; then
  [ -n "$first" ] || fail "the window was not painted before the intro"
  [ "$(convert "$first" -crop "$PLAYFIELD" +repage -format '%[max]' info:)" = 0 ] ||
    fail "the playfield is not black before the intro ($(basename "$first"))"
fi

# The sky above the captions and the ground below them are the background as drawn.
background=$SOURCE_DIR/assets/pozadie.bmp
for band in 300x100+0+0 300x200+0+200; do
  differ=$(differing_pixels "$intro" "$background" "$band")
  [ "$differ" = 0 ] || fail "$differ pixels of the band $band are not the level 1 background"
done
# The three captions "Práve ste spustili", "hru" and "M U B R A" in blue.
for band in 300x20+0+110 300x20+0+130 300x20+0+160; do
  blue=$(count_colour "$intro" "$band" '#6464FF')
  note "blue caption pixels in $band: $blue"
  [ "$blue" -ge 40 ] || fail "no blue caption in the band $band"
done
