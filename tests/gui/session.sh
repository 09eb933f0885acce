# shellcheck shell=bash
# Shared by the real-window tests: a private X server with a window manager,
# the game in a fresh working directory, and helpers to act and to look.
# Sourced; the test calls session_begin NAME, may prepare files in $WORK,
# then session_run PROGRAM [ARGUMENTS].
#
# Screenshots and the game's output are kept in $SHOTS
# (${MUBRA_SHOTS_DIR:-/tmp/mubra-gui}/NAME) and the folder is named on failure.

# The game must talk to the X server, never to Qt's offscreen platform
# that the unit tests use.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# shellcheck disable=SC2034  # for the tests that source this file
SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
SCREEN_SIZE=1024x768
APP=""
WIN=""
_xvfb=""
_wm=""
_panel=""

# Prints a message and fails the test; the exit trap names the screenshots.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

note() {
  echo "-- $*"
}

_session_end() {
  local status=$?
  set +e
  [ -n "$APP" ] && kill "$APP" 2>/dev/null
  [ -n "$_panel" ] && kill "$_panel" 2>/dev/null
  # A private sound server (tests/gui/pulse.sh) goes with the session.
  declare -F pulse_end >/dev/null && pulse_end
  [ -n "$_wm" ] && kill "$_wm" 2>/dev/null
  [ -n "$_xvfb" ] && kill "$_xvfb" 2>/dev/null
  wait 2>/dev/null
  if [ -n "${WORK:-}" ] && [ -d "$WORK" ]; then
    cp -f "$WORK/score.scr" "$SHOTS/" 2>/dev/null
    rm -rf "$WORK"
  fi
  if [ "$status" -ne 0 ]; then
    echo "Screenshots and the game's output are in $SHOTS" >&2
  fi
  exit "$status"
}

# Root writes past permissions: as root the game runs as the unprivileged
# user nobody, from a copy in $WORK it can reach ($WORK/mubra); the folders
# the test makes stay root's. Sets player (the command that runs it as that
# user, empty when not root) and owner (that user's id).
session_player() {
  player=()
  owner=$(id -u)
  if [ "$owner" = 0 ]; then
    command -v setpriv >/dev/null || fail "setpriv (util-linux) is missing: as root the folder's permissions cannot be tested"
    owner=65534
    player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  chmod 755 "$WORK"
  cp "$1" "$WORK/mubra"
}

session_begin() {
  local name=$1
  for tool in Xvfb openbox xdotool xdpyinfo import convert compare wmctrl xprop; do
    command -v "$tool" >/dev/null || fail "$tool is missing (./test.sh installs it)"
  done
  SHOTS=${MUBRA_SHOTS_DIR:-/tmp/mubra-gui}/$name
  rm -rf "$SHOTS"
  mkdir -p "$SHOTS"
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/mubra-$name.XXXXXX")
  trap _session_end EXIT
  # The player's own settings and runtime files are never touched.
  export XDG_RUNTIME_DIR=$WORK/runtime XDG_CONFIG_HOME=$WORK/config
  # A first start follows the player's language: here none the game has,
  # so that it speaks Slovak whatever the machine's is.
  export LANG=C.UTF-8
  unset LC_ALL LC_MESSAGES LANGUAGE
  # The same drops in every run; another seed may be given to try one.
  export MUBRA_SEED=${MUBRA_SEED:-1}
  mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"

  # Xvfb picks a free display itself and tells us its number, so that
  # tests running side by side never meet on one display. Without -noreset
  # it would reset when its first client leaves, and a client connecting
  # just then (the window manager) would be turned away.
  Xvfb -displayfd 3 -noreset -screen 0 "${SCREEN_SIZE}x24" -nolisten tcp 3>"$WORK/display" 2>"$SHOTS/xvfb.log" &
  _xvfb=$!
  local _
  for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
  done
  [ -s "$WORK/display" ] || fail "Xvfb did not start"
  DISPLAY=:$(head -n 1 "$WORK/display")
  export DISPLAY
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  xdpyinfo >/dev/null 2>&1 || fail "the X server on $DISPLAY does not answer"
  openbox --sm-disable >"$SHOTS/openbox.log" 2>&1 &
  _wm=$!
  # Openbox owns the screen once it has set its supporting-WM property.
  local managed=""
  for _ in $(seq 50); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      managed=yes
      break
    fi
    sleep 0.1
  done
  [ -n "$managed" ] || fail "openbox did not start (see openbox.log)"
  # The pointer starts in a corner, away from where the window opens.
  pointer_to_corner
}

# Reserves HEIGHT pixels at the bottom of the screen as a desktop's panel
# does: a window that claims them (_NET_WM_STRUT_PARTIAL), so that the
# window manager's work area ends above them.
panel() {
  local height=$1 width=${SCREEN_SIZE%x*} screen_height=${SCREEN_SIZE#*x} id="" _
  xmessage -name mubra-panel -geometry "${width}x${height}+0+$((screen_height - height))" panel \
    >/dev/null 2>&1 &
  _panel=$!
  for _ in $(seq 50); do
    id=$(xdotool search --name '^mubra-panel$' 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "the panel did not appear"
  xprop -id "$id" -f _NET_WM_STRUT_PARTIAL 32c \
    -set _NET_WM_STRUT_PARTIAL "0,0,0,$height,0,0,0,0,0,0,0,$((width - 1))"
  for _ in $(seq 50); do
    [ "$(work_area)" = "${width}x$((screen_height - height))+0+0" ] && return 0
    sleep 0.1
  done
  fail "the work area is $(work_area) with a panel of $height pixels"
}

# The window manager's work area of the current desktop as "WxH+X+Y".
work_area() {
  xprop -root _NET_WORKAREA | awk -F'[=,] *' '{ printf "%dx%d+%d+%d", $4, $5, $2, $3 }'
}

# Window W with its frame (the window manager's _NET_FRAME_EXTENTS) on the
# screen, as "WxH+X+Y".
frame_geometry() {
  local left right top bottom x y size
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | awk -F'[=,] *' '{ print $2, $3, $4, $5 }')
  read -r x y < <(client_place "$1")
  size=$(client_size "$1")
  printf '%dx%d+%d+%d\n' $((${size%x*} + left + right)) $((${size#*x} + top + bottom)) $((x - left)) $((y - top))
}

# Where window W's client area lies on the screen, as "X Y". Not xdotool's
# position, which is off by the frame.
client_place() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'
}

# Whether window W's client area lies at PLACE ("X Y") on the screen.
client_place_is() {
  [ "$(client_place "$1")" = "$2" ]
}

# Whether the rectangle INNER ("WxH+X+Y") lies wholly in OUTER.
within() {
  awk -v a="$1" -v b="$2" 'BEGIN {
      split(a, i, /[x+]/); split(b, o, /[x+]/)
      exit !(i[3] >= o[3] && i[4] >= o[4] && i[3] + i[1] <= o[3] + o[1] && i[4] + i[2] <= o[4] + o[2]) }'
}

# Fails unless the rectangle INNER lies wholly in OUTER; WHAT names it in
# the message.
inside() {
  within "$1" "$2" || fail "$3: $1 is not within $2"
}

# Sets the player's remembered choices (see desktop/settings.cpp) before
# the game starts: settings zoom=2 sound=false.
settings() {
  mkdir -p "$XDG_CONFIG_HOME/mubra"
  { echo "[General]"; printf '%s\n' "$@"; } >"$XDG_CONFIG_HOME/mubra/mubra.conf"
}

# Starts the program in $WORK and waits for its main window "Mubra".
session_run() {
  local program=$1
  shift
  [ -x "$program" ] || fail "no program at $program"
  (cd "$WORK" && exec "$program" "$@") >"$SHOTS/program.log" 2>&1 &
  APP=$!
  WIN=$(wait_for_window '^Mubra$' 10) || fail "the window \"Mubra\" did not appear"
  xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
  START_TIME=$(now)
}

now() {
  date +%s.%N
}

# Seconds elapsed since a time taken with now, with one decimal.
seconds_since() {
  awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'
}

# Sleeps until SECONDS after the main window appeared.
at() {
  local left
  left=$(awk -v t="$1" -v a="$START_TIME" -v b="$(now)" 'BEGIN { d = a + t - b; printf "%.2f", (d > 0 ? d : 0) }')
  sleep "$left"
}

# Runs COMMAND [ARGUMENTS] every tenth of a second until it succeeds, for
# up to SECONDS by the clock (a busy machine makes each try slower); fails
# (status 1) when it never did.
await() {
  local seconds=$1 start
  shift
  start=$(now)
  until "$@"; do
    awk -v a="$start" -v b="$(now)" -v s="$seconds" 'BEGIN { exit !(b - a < s) }' || return 1
    sleep 0.1
  done
}

app_alive() {
  kill -0 "$APP" 2>/dev/null
}

# Waits up to SECONDS for the game to end; fails if it does not.
wait_for_exit() {
  local seconds=$1 _
  for _ in $(seq $((seconds * 10))); do
    app_alive || break
    sleep 0.1
  done
  app_alive && fail "the game did not end within $seconds s"
  wait "$APP" 2>/dev/null || true
  APP=""
}

# Prints the id of the game's visible window whose title matches REGEX,
# waiting up to SECONDS for it.
wait_for_window() {
  local regex=$1 seconds=$2 id _
  for _ in $(seq $((seconds * 10))); do
    app_alive || return 1
    id=$(xdotool search --all --onlyvisible --pid "$APP" --name "$regex" 2>/dev/null | tail -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Keys go to the focused window, as a player's keyboard would send them.
key() {
  xdotool key --delay 60 "$@"
  sleep 0.1
}

pointer_to_corner() {
  local width=${SCREEN_SIZE%x*} height=${SCREEN_SIZE#*x}
  xdotool mousemove $((width - 1)) $((height - 1))
}

# Moves the pointer to (X, Y) in the client area of window W.
pointer_to() {
  xdotool mousemove --window "$1" "$2" "$3"
}

# The size of window W's client area as "WxH".
client_size() {
  xdotool getwindowgeometry "$1" | awk '/Geometry:/ { print $2 }'
}

# Whether window W's client area is SIZE ("WxH").
client_size_is() {
  [ "$(client_size "$1")" = "$2" ]
}

# Whether GEOMETRY (the playfield unless given) changes between two
# screenshots NAME and NAME2 of the main window (of the screen with "root").
moves() {
  local window=${3:-$WIN}
  import -window "$window" "$SHOTS/$1.png"
  import -window "$window" "$SHOTS/${1}2.png"
  [ "$(differing_pixels "$SHOTS/$1.png" "$SHOTS/${1}2.png" "${2:-$PLAYFIELD}")" != 0 ]
}

# Whether GEOMETRY stands still between two such screenshots.
still() {
  ! moves "$@"
}

# Whether a fresh screenshot NAME shows the intro: its "M U B R A" in blue.
# Until then the playfield is black, and a game started before it shows
# it for a tick.
intro_shown() {
  [ "$(count_colour "$(shot "$1")" 300x20+0+160 '#6464FF')" -ge 40 ]
}

# Whether window W is the active one.
active_is() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# Saves the main window's client area as $SHOTS/NAME.png and prints the path.
shot() {
  local file=$SHOTS/$1.png
  import -window "$WIN" "$file" || fail "no screenshot $1"
  echo "$file"
}

# The colour of one pixel as "r,g,b", whether the file is grey or colour.
pixel() {
  local p="p{$2,$3}"
  convert "$1" -format "%[fx:round(255*$p.r)],%[fx:round(255*$p.g)],%[fx:round(255*$p.b)]" info:
}

# How many pixels of exactly COLOUR ("#rrggbb") lie in GEOMETRY (WxH+X+Y).
count_colour() {
  local file=$1 geometry=$2 colour=$3
  convert "$file" -crop "$geometry" +repage -alpha off \
    -fill black +opaque "$colour" -fill white -opaque "$colour" \
    -format '%[fx:round(mean*w*h)]' info:
}

# How many pixels differ between two pictures within GEOMETRY.
differing_pixels() {
  local a=$1 b=$2 geometry=$3
  convert "$a" -crop "$geometry" +repage -alpha off "$WORK/diff-a.png"
  convert "$b" -crop "$geometry" +repage -alpha off "$WORK/diff-b.png"
  compare -metric AE "$WORK/diff-a.png" "$WORK/diff-b.png" null: 2>&1 || true
}

# The playfield is the client area's top-left 300 x 400 pixels.
# shellcheck disable=SC2034  # for the tests that source this file
PLAYFIELD=300x400+0+0

# The farmer's place in a 1 x screenshot of the playfield, in its pixels: his red shirt starts one pixel
# right of FarmerX, and nothing else on the first level's ground is that red.
farmer_x() {
  local box
  box=$(convert "$1" -crop 260x60+0+340 +repage -alpha off -fill black +opaque '#FF004D' \
    -fill white -opaque '#FF004D' -format '%@' info: 2>/dev/null)
  box=${box#*+}
  echo $((${box%+*} - 1))
}

# The right cow's thirst bar in segments: two rows of one colour per segment,
# green above 100 units of water and red below, in columns 270..289.
thirst_segments() {
  local file=$1 green red
  green=$(count_colour "$file" 1x320+280+0 '#64FF64')
  red=$(count_colour "$file" 1x320+280+0 '#FF6464')
  echo $(((green + red) / 2))
}

# The name and the points of rank RANK (1..8) in a best-eight file:
# twelve bytes a rank, a length byte and eight characters, a filler byte,
# and the points as 16 bits little-endian.
score_name() {
  local file=$1 rank=$2 length
  length=$(od -An -tu1 -j $((12 * (rank - 1))) -N1 "$file" | tr -d ' ')
  dd if="$file" bs=1 skip=$((12 * (rank - 1) + 1)) count="$length" status=none
}

score_points() {
  local file=$1 rank=$2 low high
  read -r low high < <(od -An -tu1 -j $((12 * (rank - 1) + 10)) -N2 "$file")
  echo $((low + 256 * high))
}
