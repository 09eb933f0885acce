# shellcheck shell=bash
# Playing a game for points under a test's eyes: steering the farmer of the
# game in $WIN (whose process is $APP) to the drops, and its name prompt.
# Sourced after session.sh.

# Walks the farmer under the lowest plain drop on its way to the bucket that
# no poisoned drop comes down with, and away from a poisoned drop about to
# fall into the bucket, seen in FILE, a playfield at 1 x. The farmer catches
# a drop whose left edge is within 20 pixels either side of the pointer; a
# drop is 5 pixels wide. The playfield lies at FIELD_X, FIELD_Y of the
# window's client area, grown by FIELD_ZOOM (in full screen, in the middle).
FARMER=150
FIELD_X=0
FIELD_Y=0
FIELD_ZOOM=1
drop_pixels() {
  convert "$1" -crop 300x346+0+0 +repage -alpha set +transparent "$2" sparse-color:- 2>/dev/null || true
}

steer_under_drop() {
  local file=$1
  FARMER=$({ echo "P $(drop_pixels "$file" '#29ADFF')"; echo "G $(drop_pixels "$file" '#00E436')"; } | awk -v cur="$FARMER" '
    { for (i = 2; i <= NF; i++) { split($i, a, ",")
        if ($1 == "P") { px[++np] = a[1]; py[np] = a[2] } else { gx[++ng] = a[1]; gy[ng] = a[2] } } }
    function near(x, j) { return gx[j] > x - 30 && gx[j] < x + 30 }
    END {
      best = -1
      for (i = 1; i <= np; i++) {
        if (py[i] < 150 || py[i] > 330) continue
        safe = 1
        for (j = 1; j <= ng; j++) if (near(px[i] + 2, j) && gy[j] > py[i] - 80) { safe = 0; break }
        if (safe && py[i] > best) { best = py[i]; target = px[i] + 2 }
      }
      if (best >= 0) { print target; exit }
      danger = 0
      for (j = 1; j <= ng; j++) if (gy[j] > 200 && near(cur, j)) danger = 1
      if (!danger) { print cur; exit }
      far = cur; farthest = -1
      for (x = 30; x <= 270; x += 20) {
        d = 1000
        for (j = 1; j <= ng; j++) if (gy[j] > 150) { dd = gx[j] - x; if (dd < 0) dd = -dd; if (dd < d) d = dd }
        if (d > farthest) { farthest = d; far = x }
      }
      print far
    }')
  pointer_to "$WIN" $((FIELD_X + FIELD_ZOOM * FARMER)) $((FIELD_Y + FIELD_ZOOM * 300))
  sleep 0.1
}

# Saves the game's layout at 1 x (the playfield is its top-left 300 x 400)
# as $SHOTS/NAME.png and prints the path.
field_shot() {
  local file=$SHOTS/$1.png
  import -window "$WIN" "$file" || fail "no screenshot $1"
  convert "$file" -crop "$((412 * FIELD_ZOOM))x$((401 * FIELD_ZOOM))+$FIELD_X+$FIELD_Y" +repage \
    -sample "$((100 / FIELD_ZOOM))%" "$file"
  echo "$file"
}

# Types NAME into the name prompt PROMPT once it has the keyboard.
type_name() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  await 5 active_is "$1" || fail "the name prompt did not take the keyboard"
  xdotool type --delay 60 "$2"
}

prompt_window() {
  xdotool search --all --onlyvisible --pid "$APP" --name '^Hurá, hurá, hurá$' 2>/dev/null | tail -n 1 || true
}

# Whether the score shown in FILE, a layout at 1 x, is above zero. It
# stands from about (366, 8): at zero it looks as in ZERO, a layout shot
# before anything was caught; below zero it starts with a minus, whose
# first columns of ink (dark on the window's grey) lie in a band at most
# three rows tall in the middle of the line, where every digit's first
# columns reach above or below it (a 4's slant, a 7's bar, a 1's flag).
score_above_zero() {
  local file=$1 zero=$2
  [ "$(differing_pixels "$file" "$zero" 48x20+360+8)" = 0 ] && return 1
  convert "$file" -crop 48x20+360+8 +repage -alpha off -colorspace gray -threshold 50% \
      -transparent white sparse-color: | tr ' ' '\n' |
    awk -F, 'NF >= 2 { x[++n] = $1; y[n] = $2; if (first == "" || $1 < first) first = $1 }
      END { low = 99; high = -1
            for (i = 1; i <= n; i++) if (x[i] < first + 3) { if (y[i] < low) low = y[i]; if (y[i] > high) high = y[i] }
            exit !(low < 7 || high > 12 || high - low > 2) }'
}

# Whether the game in FILE, a layout at 1 x, has ended: the red "Mubra
# zdochla" at y 90, left of the thirst bar (which turns red too).
game_over() {
  [ "$(count_colour "$1" 260x30+0+88 '#FF6464')" -ge 40 ]
}

# Plays the running game with STEP (a function given each layout shot at
# 1 x) until it ends, for up to 80 s, and checks its end by the rules: a
# score above zero enters the empty best eight and the name prompt opens,
# one at zero or below stays out and no prompt opens. ZERO is a layout shot
# at zero points. Sets PROMPT to the prompt's window id (empty when none
# opened), ENDED to the seconds the game lasted from START and LAST to the
# game's last layout shot.
play_to_end() {
  local step=$1 zero=$2 start=$3
  PROMPT=""
  while :; do
    [ "$(seconds_since "$start" | cut -d. -f1)" -lt 80 ] || fail "the game did not end within 80 s of F2"
    LAST=$(field_shot playing)
    PROMPT=$(prompt_window)
    [ -n "$PROMPT" ] || game_over "$LAST" && break
    "$step" "$LAST"
  done
  ENDED=$(seconds_since "$start")
  # The score is read once the prompt has had its time: on a busy machine
  # the label may show the last tick's points a moment after the field
  # shows the end.
  [ -n "$PROMPT" ] || PROMPT=$(wait_for_window '^Hurá, hurá, hurá$' 8) || PROMPT=""
  LAST=$(field_shot ended)
  if score_above_zero "$LAST" "$zero"; then
    [ -n "$PROMPT" ] || fail "the game ended with points above zero and no name prompt"
    note "the game ended with points above zero after $ENDED s: the name prompt opened"
  else
    [ -z "$PROMPT" ] || fail "the name prompt opened for a game that ended at zero points or below"
    note "the game ended at zero points or below after $ENDED s: no name prompt, as the rules say"
  fi
}

# Starts new games in the game $APP with the window $WIN, each steered with
# STEP (steer_under_drop, say) to its end and checked with ENDED
# (a function, if given), until one enters the best eight, for up to three
# games; sets PROMPT to its prompt's window id. The score reads zero (ZERO)
# until the first game.
ZERO=""
play_for_prompt() {
  local step=$1 ended=${2:-true} _
  xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
  [ -n "$ZERO" ] || ZERO=$(field_shot zero)
  for _ in 1 2 3; do
    FARMER=150
    key F2
    new_game_shown
    play_to_end "$step" "$ZERO" "$(now)"
    "$ended"
    [ -z "$PROMPT" ] || return 0
  done
  fail "three games in a row ended at zero points or below"
}

# Waits for F2's new game to replace the one that ended.
new_game_shown() {
  local _
  for _ in $(seq 50); do
    game_over "$(field_shot new-game)" || return 0
    sleep 0.1
  done
  fail "F2 did not start a new game"
}

# The top-left corners of the drops of one kind in screenshot FILE, one
# "X Y" a line. A drop's shine (the colour SHINE) starts alone in its
# row 4, column 2; the lower shine pixels each have one above them or to
# the upper right. The cows, which show that colour too, stand below row 320.
drops() {
  local file=$1 shine=$2
  convert "$file" -crop 300x320+0+0 +repage -alpha off -fill black +opaque "$shine" \
    -transparent black sparse-color: |
    tr ' ' '\n' | awk -F, 'NF >= 2 { lit[$1 "," $2] = 1; x[NR] = $1; y[NR] = $2 }
      END { for (i in x) if (!((x[i] "," y[i] - 1) in lit) && !((x[i] + 1 "," y[i] - 1) in lit))
              print x[i] - 2, y[i] - 4 }'
}

# Where the farmer should stand (his left edge) to catch the lowest clean
# drop that can still be reached, given the green drops: a clean drop lies
# in the 40-pixel catch when its left edge is 5..35 pixels right of his,
# and a green drop that will come down near him in the meantime rules that
# place out. Prints nothing when no clean drop is worth it.
aim() {
  awk -v clean="$1" -v green="$2" 'BEGIN {
    n = split(clean, c, "\n"); m = split(green, g, "\n")
    best = -1000
    for (i = 1; i <= n; i++) {
      if (split(c[i], d, " ") < 2 || d[2] > 310 || d[2] <= best) continue
      at = d[1] - 17; if (at < 10) at = 10; if (at > 250) at = 250
      safe = 1
      for (j = 1; j <= m; j++)
        if (split(g[j], e, " ") >= 2 && e[1] > at - 8 && e[1] < at + 45 && e[2] > d[2] - 120 && e[2] < 335)
          safe = 0
      if (safe) { best = d[2]; place = at }
    }
    if (best > -1000) print place
  }'
}
