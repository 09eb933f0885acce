#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh

mubra_install_missing "${MUBRA_BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target mubra -j"$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Mubra needs a graphical desktop to run, and no display was found (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
  exit 1
fi
exec build/mubra
