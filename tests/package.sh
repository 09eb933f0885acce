#!/usr/bin/env bash
# The Debian package in the build folder given as $1 (configured with
# -DMUBRA_PACKAGE=ON, its package built): it carries one version everywhere,
# what a Debian game installs and its computed dependencies, and lintian
# warns of nothing. As root it then installs with apt, plays from its menu
# command in a real window that keeps the best eight in the player's data
# folder, writes nothing under /usr, and goes without a trace.
set -euo pipefail
# shellcheck source=tests/gui/session.sh
. "$(dirname "$0")/gui/session.sh"

build=$(cd "$1" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/mubra_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no package $deb"
for tool in dpkg-deb lintian apt-get; do
  command -v "$tool" >/dev/null || fail "$tool is missing (./test.sh installs it)"
done

field() {
  dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = mubra ] || fail "the package is called $(field Package)"
[ "$(field Version)" = "$version" ] || fail "the package's version is $(field Version), the project's $version"
[ "$(field Section)" = games ] || fail "the package's section is $(field Section)"
depends=$(field Depends)
note "Depends: $depends"
for needed in fonts-liberation libqt6widgets6 libpulse0 libc6; do
  grep -Eq "(^|, )$needed( |,|\$)" <<<"$depends" || fail "the package does not depend on $needed"
done

# What a Debian game installs, and nothing but that.
expected=(
  ./usr/games/mubra
  ./usr/share/applications/mubra.desktop
  ./usr/share/metainfo/mubra.metainfo.xml
  ./usr/share/man/man6/mubra.6.gz
  ./usr/share/doc/mubra/copyright
  ./usr/share/doc/mubra/changelog.gz
)
for size in 16 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/mubra.png")
done
contents=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
diff <(printf '%s\n' "${expected[@]}" | sort) <(echo "$contents") ||
  fail "the package's files are not those above (< missing, > more)"

# The one version of the project in the program, its manual page and its
# AppStream release.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/mubra-deb.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
unpacked=$scratch/root
dpkg-deb -x "$deb" "$unpacked"
[ "$(env -u DISPLAY "$unpacked/usr/games/mubra" --version)" = "mubra $version" ] ||
  fail "the packaged program's --version says \"$(env -u DISPLAY "$unpacked/usr/games/mubra" --version)\""
zcat "$unpacked/usr/share/man/man6/mubra.6.gz" | grep -q "^\.TH MUBRA 6 \"[0-9-]*\" \"Mubra $version\"" ||
  fail "the manual page is not of version $version"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"/>" "$unpacked/usr/share/metainfo/mubra.metainfo.xml" ||
  fail "the AppStream data has no release $version"

# Built with Debian's hardening flags: bound at load time, with the stack
# protector.
readelf -d "$unpacked/usr/games/mubra" | grep 'Flags:.* NOW' >/dev/null ||
  fail "the packaged program is not linked with -z now"
readelf -W --dyn-syms "$unpacked/usr/games/mubra" | grep '__stack_chk_fail' >/dev/null ||
  fail "the packaged program is not compiled with the stack protector"

echo "-- lintian $(basename "$deb")"
lint=0
lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian.log" 2>&1 || lint=$?
grep -v 'running with root privileges' "$scratch/lintian.log" || true
[ "$lint" = 0 ] || fail "lintian reports an error or a warning"
rm -rf "$scratch"
trap - EXIT

# Installing changes the machine: only as root (as CI runs), and only where
# no player's copy of the game would be replaced or removed.
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: package_install: installing the package needs root"
  exit 0
fi
if dpkg-query -W -f='${Status}' mubra 2>/dev/null | grep -q 'installed'; then
  echo "SKIP: package_install: mubra is installed on this machine; the test would remove it"
  exit 0
fi
for file in "${expected[@]}"; do
  if [ -e "${file#.}" ]; then
    echo "SKIP: package_install: ${file#.} exists already; the test would remove it"
    exit 0
  fi
done

session_begin package
installed=""
# The package goes with the session, also when a check fails.
trap 'status=$?; set +e; [ -n "$installed" ] && apt-get purge -y -qq mubra >/dev/null 2>&1; (exit $status); _session_end' EXIT
apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=120 "$@"
}
installed=yes
apt_get install --no-install-recommends "$deb" >"$SHOTS/apt-install.log" 2>&1 ||
  { cat "$SHOTS/apt-install.log" >&2; fail "apt could not install the package"; }
dpkg-query -W -f='${Status}' mubra | grep -q 'install ok installed' || fail "the package is not installed"
mapfile -t listed < <(dpkg -L mubra)
ours=()
for path in "${listed[@]}"; do
  [ -e "$path" ] || fail "dpkg lists $path, which is not there"
  # A folder that only this package has is its own, and goes with it.
  if [ -d "$path" ] && [ "$(dpkg -S "$path" 2>/dev/null)" = "mubra: $path" ]; then
    ours+=("$path")
  elif [ ! -d "$path" ]; then
    ours+=("$path")
  fi
done
note "installed: ${#listed[@]} paths, ${#ours[@]} of them the package's alone"

# The menu's command, started in /usr/games: as root the game could write
# there, and must not.
command=$(sed -n 's/^Exec=//p' /usr/share/applications/mubra.desktop)
[ "$command" = /usr/games/mubra ] || fail "the menu entry starts \"$command\""
export HOME=$WORK/home XDG_DATA_HOME=$WORK/data
mkdir -p "$HOME"
printf '#!/bin/sh\ncd /usr/games && exec %s\n' "$command" >"$WORK/menu"
chmod +x "$WORK/menu"
session_run "$WORK/menu"
note "the window \"Mubra\" opened: $(client_size "$WIN")"
at 2
shot intro >/dev/null
wmctrl -i -c "$WIN"
wait_for_exit 10
scores=$XDG_DATA_HOME/mubra/score.scr
[ -f "$scores" ] || fail "no best eight in $XDG_DATA_HOME/mubra: $(ls -A "$XDG_DATA_HOME/mubra" 2>&1)"
[ "$(stat -c %s "$scores")" = 96 ] || fail "$scores has $(stat -c %s "$scores") bytes"
[ "$(score_name "$scores" 1) $(score_points "$scores" 1)" = "nobody 0" ] || fail "$scores does not hold the default table"
written=$(find /usr -xdev -name score.scr -print)
[ -z "$written" ] || fail "the game wrote under /usr: $written"
note "the best eight went to $scores"

apt_get purge mubra >"$SHOTS/apt-purge.log" 2>&1 || { cat "$SHOTS/apt-purge.log" >&2; fail "apt could not remove the package"; }
installed=""
! dpkg-query -W -f='${Status}' mubra 2>/dev/null | grep -q 'installed' || fail "the package is still installed"
for path in "${ours[@]}"; do
  [ ! -e "$path" ] || fail "$path is left after the package was removed"
done
[ -f "$scores" ] || fail "removing the package took the player's best eight"
note "removed: none of the package's ${#ours[@]} paths is left"
