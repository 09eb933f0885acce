#!/usr/bin/env bash
# The game in English from the command line, L back to Slovak with the rules
# window open, and the language L chose kept for the next start.
set -euo pipefail
# shellcheck source=tests/gui/session.sh
. "$(dirname "$0")/session.sh"

rules_titled() {
  wait_for_window "^$1\$" 5 >/dev/null || fail "no rules window \"$1\""
}

session_begin language
session_run "$1" --language en
at 2
english=$(shot english)
# The intro's three captions in blue; the first is wider than the Slovak one.
for band in 300x20+0+110 300x20+0+130 300x20+0+160; do
  [ "$(count_colour "$english" "$band" '#6464FF')" -ge 40 ] || fail "no blue caption in the band $band"
done
wide=$(convert "$english" -crop 300x20+0+110 +repage -fill black +opaque '#6464FF' -trim -format '%w' info:)
note "the first caption is $wide pixels wide"
[ "$wide" -gt 170 ] || fail "the first caption is $wide pixels wide, not \"You have just started\""
key F1
rules_titled 'Rules of the game'
note "F1 opened \"Rules of the game\""

# The main window takes the keys again; L switches the open rules too.
pointer_to "$WIN" 356 300
xdotool click 1
sleep 0.3
keys=105x64+304+336
key l
sleep 0.3
slovak=$(shot slovak)
rules_titled 'Pravidlá hry'
[ "$(differing_pixels "$english" "$slovak" "$keys")" != 0 ] || fail "the key lines did not change with L"
note "L took the game and the open rules window to Slovak"

# Back to English, which the next start keeps.
key l
sleep 0.3
[ "$(differing_pixels "$english" "$(shot english-again)" "$keys")" = 0 ] || fail "the key lines are not the English ones again"
grep -q '^language=en$' "$XDG_CONFIG_HOME/mubra/mubra.conf" || fail "the language was not remembered"
wmctrl -i -c "$WIN"
wait_for_exit 10
session_run "$1"
at 2
[ "$(differing_pixels "$english" "$(shot restarted)" "$keys")" = 0 ] || fail "the next start is not in English"
key F1
rules_titled 'Rules of the game'
note "the next start speaks English"
