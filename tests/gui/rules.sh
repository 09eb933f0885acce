#!/usr/bin/env bash
# The rules window has no keys of its own: Escape leaves it open; its close
# box hides it, and F1 shows it again.
set -euo pipefail
# shellcheck source=tests/gui/session.sh
. "$(dirname "$0")/session.sh"

rules_visible() {
  xdotool search --all --onlyvisible --pid "$APP" --name '^Pravidlá hry$' >/dev/null 2>&1
}

session_begin rules
session_run "$1"
sleep 1
key F1
rules=$(wait_for_window '^Pravidlá hry$' 5) || fail "F1 did not open \"Pravidlá hry\""
xdotool windowactivate --sync "$rules" >/dev/null 2>&1 || true
sleep 0.3
key Escape
sleep 0.5
rules_visible || fail "Escape closed the rules window"
[ "$(xdotool getactivewindow)" = "$rules" ] || fail "the rules window is no longer the active window after Escape"
import -window "$rules" "$SHOTS/after-escape.png"
note "Escape left the rules window open"

wmctrl -i -c "$rules"
for _ in $(seq 30); do
  rules_visible || break
  sleep 0.1
done
rules_visible && fail "the close box did not hide the rules window"
app_alive || fail "closing the rules window ended the game"
note "the close box hid the rules window"

pointer_to "$WIN" 356 330
xdotool click 1
sleep 0.3
key F1
wait_for_window '^Pravidlá hry$' 5 >/dev/null || fail "F1 did not show the rules window again"
note "F1 showed it again"
