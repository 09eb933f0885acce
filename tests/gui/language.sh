#!/usr/bin/env bash
# A first start in the player's language where the game has it, Slovak
# otherwise; the game in English from the command line, L on to the next
# language with the rules window open, and the language L chose kept for
# the next start.
set -euo pipefail
# shellcheck source=tests/gui/session.sh
. "$(dirname "$0")/session.sh"

rules_titled() {
  wait_for_window "^$1\$" 5 >/dev/null || fail "no rules window \"$1\""
}

close_game() {
  wmctrl -i -c "$WIN"
  wait_for_exit 10
}

session_begin language
# The player's language from LANG, and from LANGUAGE, which comes first
# (Japanese there: the C.UTF-8 of LANG is an installed locale, so that the
# window's title keeps its letters).
for start in "LANG=en_US.UTF-8:Rules of the game" "LANGUAGE=ja:Pravidlá hry"; do
  export "${start%%:*}"
  session_run "$1"
  at 1
  key F1
  rules_titled "${start#*:}"
  note "with ${start%%:*} the first start opened \"${start#*:}\""
  close_game
  export LANG=C.UTF-8
  unset LANGUAGE
done
[ ! -e "$XDG_CONFIG_HOME/mubra/mubra.conf" ] || ! grep -q '^language=' "$XDG_CONFIG_HOME/mubra/mubra.conf" ||
  fail "a language was remembered without L"

session_run "$1" --language en
await 10 intro_shown english || fail "no intro within 10 s"
english=$SHOTS/english.png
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

# The main window takes the keys again; L switches the open rules and the
# intro's caption too.
# A click on the field left of the rules window, which covers the panel.
pointer_to "$WIN" 20 380
xdotool click 1
await 10 active_is "$WIN" || fail "the main window did not take the keys again"
keys=105x64+304+336
intro=300x80+0+105
key l
switched() {
  next=$(shot next)
  [ "$(differing_pixels "$english" "$next" "$keys")" != 0 ] && [ "$(differing_pixels "$english" "$next" "$intro")" != 0 ]
}
await 10 switched || {
  [ "$(differing_pixels "$english" "$next" "$keys")" != 0 ] || fail "the key lines did not change with L"
  fail "the intro's caption did not change with L"
}
[ -z "$(xdotool search --all --onlyvisible --pid "$APP" --name '^Rules of the game$' 2>/dev/null)" ] ||
  fail "the rules window is still titled in English"
code=$(sed -n 's/^language=//p' "$XDG_CONFIG_HOME/mubra/mubra.conf")
[ -n "$code" ] && [ "$code" != en ] || fail "L remembered \"$code\", not the next language"
note "L took the game and the open rules window on to \"$code\""

# The next start keeps it.
close_game
session_run "$1"
await 10 intro_shown restarted || fail "no intro within 10 s"
[ "$(differing_pixels "$next" "$SHOTS/restarted.png" "$keys")" = 0 ] || fail "the next start is not in \"$code\""
note "the next start speaks \"$code\""
