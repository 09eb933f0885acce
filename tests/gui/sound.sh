#!/usr/bin/env bash
# The game heard: with a private sound server whose null sink is recorded,
# a caught drop and the first moo sound within 100 ms of being seen, M
# mutes the game within 100 ms, also the moo still playing (and is
# remembered), and switches it on again with a plink, and a server that goes away and comes back leaves the game
# playing and is heard again. Then a game without any sound server starts,
# plays and closes as always, silently and without a message.
#
# When a thing is seen is known to within the two screenshots around it
# (each takes ~0.2 s); a sound must begin inside that bracket or within
# 100 ms of it. The recording's clock is the server's mixing: a sound is
# placed where it was mixed in, not where a loudspeaker would play it.
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=tests/gui/session.sh
. "$here/session.sh"
# shellcheck source=tests/gui/pulse.sh
. "$here/pulse.sh"
command -v sox >/dev/null || fail "sox is missing (./test.sh installs it)"

session_begin sound
pulse_begin "$WORK/pulse" || fail "no private sound server"
record_begin "$WORK/sound.raw" || fail "no recording"
session_run "$1"
pointer_to_corner
sleep 1.5

# Waits until TEST (a command) succeeds on a fresh screenshot, for up to
# SECONDS; sets SEEN_FROM and SEEN_TO to the bracket of the first
# screenshot that passes and the one before it.
SEEN_FROM="" SEEN_TO=""
see() {
  local seconds=$1 started before after
  shift
  started=$(now)
  before=$started
  while awk -v a="$started" -v b="$(now)" -v s="$seconds" 'BEGIN { exit !(b - a < s) }'; do
    local taken
    taken=$(now)
    if "$@" "$(shot seen)"; then
      after=$(now)
      SEEN_FROM=$before SEEN_TO=$after
      return 0
    fi
    before=$taken
  done
  return 1
}

score_area=40x20+368+8
score_signature() {
  convert "$1" -crop "$score_area" +repage -format '%#' info:
}
score_changed() {
  [ "$(score_signature "$1")" != "$score_before" ]
}
# The right cow's speech bubble is white, at (225, 310), 40 x 30.
bubble_shown() {
  [ "$(count_colour "$1" 40x30+225+310 '#FFFFFF')" -ge 300 ]
}

# Whether a stretch in STRETCHES (a file) begins within 0.1 s of FROM .. TO.
begins_within() {
  awk -v a="$2" -v b="$3" '$1 >= a - 0.1 && $1 <= b + 0.1 { found = 1 } END { exit !found }' "$1"
}
# Whether no stretch in STRETCHES reaches into FROM .. TO.
quiet_within() {
  awk -v a="$2" -v b="$3" '$2 >= a && $1 <= b { loud = 1 } END { exit loud }' "$1"
}

# The farmer stands where a new game puts him and catches what falls on him.
score_before=$(score_signature "$(shot before)")
key F2
started=$(now)
see 30 score_changed || fail "no drop was caught within 30 s of F2"
caught_from=$SEEN_FROM caught_to=$SEEN_TO
mv "$SHOTS/seen.png" "$SHOTS/caught.png"
note "a drop was caught $(awk -v a="$started" -v b="$caught_to" 'BEGIN { printf "%.1f", b - a }') s after F2"

# The right cow moos when her water reaches 320: her bubble shows 321
# ticks of 75 ms after F2. The farmer stands at the left edge meanwhile,
# where fewer drops fall on him.
pointer_to "$WIN" 5 300
at "$(awk -v a="$START_TIME" -v b="$started" 'BEGIN { printf "%.2f", b - a + 22.5 }')"
see 15 bubble_shown || fail "the right cow's bubble did not show"
moo_from=$SEEN_FROM moo_to=$SEEN_TO
mv "$SHOTS/seen.png" "$SHOTS/moo.png"
note "the bubble showed $(awk -v a="$started" -v b="$moo_to" 'BEGIN { printf "%.1f", b - a }') s after F2"

# Whether the settings file has the line LINE: the key that saves it may
# still be queued when xdotool returns.
saved() {
  grep -qx "$1" "$XDG_CONFIG_HOME/mubra/mubra.conf" 2>/dev/null
}
remembered() {
  await 5 saved "$1"
}

# Muted while the moo still plays: it stops at once. The farmer goes back
# to the middle, and a catch goes unheard.
# The game has taken the key once it has saved the choice.
xdotool key m
remembered sound=false || fail "muting was not remembered"
quiet_from=$(awk -v t="$(now)" 'BEGIN { printf "%.3f", t + 0.1 }')
pointer_to "$WIN" 150 300
score_before=$(score_signature "$(shot muted-before)")
see 30 score_changed || fail "no drop was caught within 30 s while muted"
sleep 0.5
quiet_to=$(now)
mv "$SHOTS/seen.png" "$SHOTS/muted-caught.png"
sleep 0.3

# Switched on again, it says so with a plink.
on_from=$(now)
xdotool key m
remembered sound=true || fail "switching on was not remembered"
on_to=$(now)
sleep 0.6

record_end
sound_stretches "$WORK/sound.raw" >"$SHOTS/stretches.txt"
cat >"$SHOTS/moments.txt" <<EOF
recording from $RECORD_START
F2 at $started
caught between $caught_from and $caught_to
bubble between $moo_from and $moo_to
muted and quiet from $quiet_from to $quiet_to
switched on between $on_from and $on_to
EOF
sox -t raw -r "$RECORD_RATE" -e signed -b 16 -c 1 "$WORK/sound.raw" -t raw "$WORK/low.raw" lowpass 250 lowpass 250
sound_stretches "$WORK/low.raw" 1500 >"$SHOTS/low-stretches.txt"

quiet_within "$SHOTS/stretches.txt" "$RECORD_START" "$started" || fail "something sounded before the first game"
first=$(awk -v a="$started" '$1 >= a { print $1; exit }' "$SHOTS/stretches.txt")
[ -n "$first" ] || fail "nothing was heard during the game"
awk -v t="$first" -v a="$caught_from" -v b="$caught_to" 'BEGIN { exit !(t >= a - 0.1 && t <= b + 0.1) }' ||
  fail "the first sound began at $first, not with the first catch (seen between $caught_from and $caught_to)"
begins_within "$SHOTS/low-stretches.txt" "$moo_from" "$moo_to" ||
  fail "no low sound began with the bubble (seen between $moo_from and $moo_to; see low-stretches.txt)"
quiet_within "$SHOTS/stretches.txt" "$quiet_from" "$quiet_to" || fail "the muted game was heard"
# The recording's clock is read from its start and its rate, and drifts by a
# few tenths of a second from the test's on a busy machine: the plink is the
# first sound after the muted spell, by the time M had been taken.
begins_within "$SHOTS/stretches.txt" "$quiet_to" "$on_to" || fail "switching the sound on did not plink"
note "heard: the catch, the moo, the plink of M; muted: silent"

# The server goes away: the game plays on. It comes back: heard again once
# the game has found it (it looks every 5 s).
pulse_end
playing=$(shot server-gone-1)
sleep 1
app_alive || fail "the game ended when the sound server went away"
[ "$(differing_pixels "$playing" "$(shot server-gone-2)" "$PLAYFIELD")" -gt 0 ] ||
  fail "the game stopped when the sound server went away"
pulse_begin "$WORK/pulse" || fail "the private sound server did not start again"
record_begin "$WORK/again.raw" || fail "no recording"
sleep 6
xdotool key m
remembered sound=false || fail "muting was not remembered"
back_from=$(now)
xdotool key m
remembered sound=true || fail "switching on was not remembered"
back_to=$(now)
sleep 0.6
record_end
sound_stretches "$WORK/again.raw" >"$SHOTS/again-stretches.txt"
begins_within "$SHOTS/again-stretches.txt" "$back_from" "$back_to" ||
  fail "the game was not heard after the sound server came back"
app_alive || fail "the game ended"
wmctrl -i -c "$WIN"
wait_for_exit 5

# No sound server at all.
pulse_end
export PULSE_SERVER=unix:$WORK/pulse/none
session_run "$1"
pointer_to_corner
sleep 1.5
key F2
sleep 0.5
first=$(shot silent-1)
sleep 2
[ "$(differing_pixels "$first" "$(shot silent-2)" "$PLAYFIELD")" -gt 0 ] || fail "the game does not play without a sound server"
[ "$(xdotool search --all --onlyvisible --pid "$APP" --name . | wc -l)" -eq 1 ] ||
  fail "another window opened without a sound server"
wmctrl -i -c "$WIN"
for _ in $(seq 50); do
  app_alive || break
  sleep 0.1
done
app_alive && fail "the game did not close without a sound server"
status=0
wait "$APP" || status=$?
APP=""
[ "$status" -eq 0 ] || fail "the game ended with status $status without a sound server"
[ ! -s "$SHOTS/program.log" ] || fail "the game said something without a sound server: $(cat "$SHOTS/program.log")"
note "without a sound server the game played and closed normally"
