#!/usr/bin/env bash
# A folder the player may not write in, holding a score.scr the player may
# write: closing the game writes the table into the file itself, owner, mode
# and file unchanged, without a message. A score.scr that cannot be written
# at all still gets "Nemôžem uložiť score osem najlepších !!!". As root, a
# folder shared through a group: the owner's save keeps the file's group,
# mode and ACL, so that another player of the group can save after it.
set -euo pipefail
# shellcheck source=tests/gui/session.sh
. "$(dirname "$0")/session.sh"

# Visible windows of the game called "Mubra": the main window, and the
# message box that bears the application's title.
mubra_windows() {
  xdotool search --all --onlyvisible --pid "$APP" --name '^Mubra$' 2>/dev/null | wc -l
}

# Closes the main window and waits up to 5 s for the game to end or for a
# message box; prints "ended" or "message".
close_game() {
  wmctrl -i -c "$WIN"
  local _
  for _ in $(seq 50); do
    app_alive || { wait "$APP" 2>/dev/null || true; APP=""; echo ended; return; }
    [ "$(mubra_windows)" -ge 2 ] && { echo message; return; }
    sleep 0.1
  done
  echo neither
}

session_begin sharedfolder
shared=$WORK/shared
home=$WORK/home
# The shared folder is made writable again so that it can be removed.
trap 'status=$?; set +e; chmod u+w "$shared" 2>/dev/null; (exit $status); _session_end' EXIT

session_player "$1"
mkdir -p "$shared" "$home/runtime" "$home/config"
chmod 700 "$home/runtime"
[ "$owner" = "$(id -u)" ] || chown -R "$owner:$owner" "$home"
# 50 bytes: the game reads the default table and writes all 96 at close.
head -c 50 /dev/zero >"$shared/score.scr"
chmod 644 "$shared/score.scr"
[ "$owner" = "$(id -u)" ] || chown "$owner:$owner" "$shared/score.scr"
chmod 555 "$shared"
{
  echo '#!/bin/sh'
  printf 'cd %q || exit 1\n' "$shared"
  printf 'exec env HOME=%q XDG_RUNTIME_DIR=%q XDG_CONFIG_HOME=%q' "$home" "$home/runtime" "$home/config"
  printf ' %q' "${player[@]}" "$WORK/mubra"
  echo
} >"$WORK/play"
chmod 755 "$WORK/play"
before=$(stat -c '%i %u %g %a %h' "$shared/score.scr")

session_run "$WORK/play"
sleep 1.5
shot table >/dev/null
outcome=$(close_game)
[ "$outcome" != message ] || fail "the game could not save: \"Nemôžem uložiť score osem najlepších !!!\""
[ "$outcome" = ended ] || fail "closing the game did not end it"
[ "$(stat -c %s "$shared/score.scr")" = 96 ] || fail "score.scr was not written: $(stat -c %s "$shared/score.scr") bytes"
for rank in $(seq 1 8); do
  entry="$(score_name "$shared/score.scr" "$rank") $(score_points "$shared/score.scr" "$rank")"
  [ "$entry" = "nobody 0" ] || fail "rank $rank is \"$entry\", not \"nobody 0\""
done
after=$(stat -c '%i %u %g %a %h' "$shared/score.scr")
[ "$after" = "$before" ] || fail "inode, owner, group, mode or links changed: $before, now $after"
[ "$(ls -A "$shared")" = score.scr ] || fail "the folder holds more than score.scr: $(ls -A "$shared")"
note "written in place in a folder without write permission ($after: inode, owner, group, mode, links)"

# Now the file itself may not be written either.
chmod u+w "$shared"
chmod 444 "$shared/score.scr"
chmod 555 "$shared"
cp "$shared/score.scr" "$WORK/kept.scr"
session_run "$WORK/play"
sleep 1
outcome=$(close_game)
[ "$outcome" = message ] || fail "no message for a score.scr that cannot be written ($outcome)"
box=$(xdotool search --all --onlyvisible --pid "$APP" --name '^Mubra$' | grep -vx "$WIN" | tail -n 1)
import -window "$box" "$SHOTS/message.png"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
key Return
wait_for_exit 5
cmp "$WORK/kept.scr" "$shared/score.scr" || fail "the unwritable score.scr changed"
note "a score.scr that cannot be written: the message, and the file as it was"

# A folder shared through a group, root:61000 0775, and Anna's score.scr in
# it, anna:61000 0664, with an ACL entry for a third player. Other accounts
# need root; they are numbers only, with no entry in the user database.
if [ "$(id -u)" != 0 ]; then
  note "not root: the folder shared through a group is not tested"
  exit 0
fi
command -v setfacl >/dev/null || fail "setfacl (acl) is missing: the ACL of a shared score.scr cannot be tested"
group=61000 anna=61001 boris=61002 cyril=61003
grouped=$WORK/grouped
mkdir "$grouped"
chown "0:$group" "$grouped"
chmod 775 "$grouped"
# 50 bytes: each close below has to write the table.
head -c 50 /dev/zero >"$grouped/score.scr"
chown "$anna:$group" "$grouped/score.scr"
chmod 664 "$grouped/score.scr"
setfacl -m "u:$cyril:rw" "$grouped/score.scr"
for who in "$anna" "$boris"; do
  mkdir -p "$WORK/home-$who/runtime" "$WORK/home-$who/config"
  chmod 700 "$WORK/home-$who/runtime"
  chown -R "$who:$who" "$WORK/home-$who"
  {
    echo '#!/bin/sh'
    printf 'cd %q || exit 1\n' "$grouped"
    printf 'exec env HOME=%q XDG_RUNTIME_DIR=%q XDG_CONFIG_HOME=%q' "$WORK/home-$who" "$WORK/home-$who/runtime" "$WORK/home-$who/config"
    printf ' setpriv --reuid=%s --regid=%s --groups=%s %q\n' "$who" "$who" "$group" "$WORK/mubra"
  } >"$WORK/play-$who"
  chmod 755 "$WORK/play-$who"
done
access() {
  echo "$(stat -c '%u:%g %a' "$grouped/score.scr") $(getfacl -cn "$grouped/score.scr" 2>/dev/null | grep -c "^user:$cyril:rw-")"
}
kept=$(access)
[ "$kept" = "$anna:$group 664 1" ] || fail "the shared score.scr is not as made: $kept"

inode=$(stat -c %i "$grouped/score.scr")
session_run "$WORK/play-$anna"
sleep 1
outcome=$(close_game)
[ "$outcome" = ended ] || fail "Anna's game did not end quietly ($outcome)"
[ "$(stat -c %s "$grouped/score.scr")" = 96 ] || fail "Anna's close did not write score.scr"
[ "$(access)" = "$kept" ] || fail "Anna's save changed owner, group, mode or ACL (owner:group mode, ACL entries): $kept, now $(access)"
note "Anna's own save (inode $inode, now $(stat -c %i "$grouped/score.scr")) kept the file's access: $(access) (owner:group, mode, Cyril's ACL entry)"

# Cut back again, so that Boris's close has to write it too.
truncate -s 50 "$grouped/score.scr"
session_run "$WORK/play-$boris"
sleep 1
outcome=$(close_game)
[ "$outcome" != message ] || fail "Boris of the group could not save after Anna: \"Nemôžem uložiť score osem najlepších !!!\""
[ "$outcome" = ended ] || fail "closing Boris's game did not end it"
[ "$(stat -c %s "$grouped/score.scr")" = 96 ] || fail "Boris's close did not write score.scr"
[ "$(access)" = "$kept" ] || fail "Boris's save changed owner, group, mode or ACL: $kept, now $(access)"
[ "$(ls -A "$grouped")" = score.scr ] || fail "the folder holds more than score.scr: $(ls -A "$grouped")"
note "Boris of the group saved after Anna; the file's access is still $(access)"
