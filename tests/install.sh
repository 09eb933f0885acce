#!/usr/bin/env bash
# Installs the game from the build folder given as $1 into a scratch folder
# and checks what a desktop gets: the programs, a menu entry and AppStream
# data that the desktop's validators accept, the icons at their sizes, and
# a launcher that runs the game in its own data folder.
set -euo pipefail
build=$1
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (./test.sh installs it)" >&2; exit 1; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/mubra-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR=$scratch/root cmake --install "$build" --prefix /usr >"$scratch/install.log"
usr=$scratch/root/usr

for program in mubra mubra-desktop; do
  [ -x "$usr/bin/$program" ] || fail "bin/$program is not installed"
done

entry=$usr/share/applications/mubra.desktop
metainfo=$usr/share/metainfo/mubra.metainfo.xml
[ -f "$entry" ] || fail "no menu entry"
[ -f "$metainfo" ] || fail "no AppStream data"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the menu entry"
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli rejects the AppStream data"
# Each language whose catalogue translates the menu's line has it in both,
# as gettext's msgfmt wrote it in.
summary='Catch the raindrops and bring the water to a thirsty cow'
while read -r code; do
  text=$(/usr/bin/python3 -c 'import sys, polib
print(next((e.msgstr for e in polib.pofile(sys.argv[1]) if e.msgid == sys.argv[2] and not e.msgctxt), ""))' \
    "$build/texts/$code.po" "$summary")
  [ -n "$text" ] || continue
  grep -qxF "Comment[$code]=$text" "$entry" || fail "the menu entry has no Comment[$code]"
  grep -qF "<summary xml:lang=\"$code\">$text</summary>" "$metainfo" || fail "the AppStream data has no summary in $code"
done <"$build/texts/LINGUAS"
grep -q '^Comment\[sk\]=' "$entry" || fail "the menu entry is not in Slovak"
grep -qx 'Exec=mubra-desktop' "$entry" || fail "the menu entry does not start the launcher"
grep -q '<launchable type="desktop-id">mubra.desktop</launchable>' "$metainfo" ||
  fail "the AppStream data does not name the menu entry"

# The PNG signature, then the IHDR chunk's width and height, big-endian.
png_size() {
  local bytes
  bytes=$(od -An -tx1 -N24 "$1" | tr -d ' \n')
  [ "${bytes:0:16}" = 89504e470d0a1a0a ] || { echo "not-a-png"; return; }
  echo "$((16#${bytes:32:8}))x$((16#${bytes:40:8}))"
}
for size in 16 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/mubra.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(png_size "$icon")"
done

# The launcher runs the game next to it in the data folder; a stand-in
# game tells where it was started.
mkdir "$scratch/bin"
cp "$usr/bin/mubra-desktop" "$scratch/bin/"
printf '#!/bin/sh\npwd\n' >"$scratch/bin/mubra"
chmod +x "$scratch/bin/mubra"
ran_in=$(cd / && XDG_DATA_HOME=$scratch/data "$scratch/bin/mubra-desktop")
[ "$ran_in" = "$scratch/data/mubra" ] || fail "with XDG_DATA_HOME the game ran in $ran_in"
ran_in=$(cd / && env -u XDG_DATA_HOME HOME="$scratch/home" "$scratch/bin/mubra-desktop")
[ "$ran_in" = "$scratch/home/.local/share/mubra" ] || fail "without XDG_DATA_HOME the game ran in $ran_in"
echo "installed files are valid"
