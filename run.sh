#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
#   ./run.sh          the desktop game
#   ./run.sh --web    the web page: built into build-web/ and served on
#                     http://127.0.0.1:8000/ (or the next free port)
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh

if [ "${1:-}" = "--web" ]; then
  mubra_install_missing "${MUBRA_WEB_PACKAGES[@]}"
  web/build.sh build-web
  echo "Ctrl+C stops the server. The game is at:"
  exec python3 web/serve.py build-web
fi
if [ $# -gt 0 ]; then
  echo "Usage: ./run.sh [--web]" >&2
  exit 2
fi

mubra_install_missing "${MUBRA_BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target mubra -j"$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Mubra needs a graphical desktop to run, and no display was found (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
  exit 1
fi
exec build/mubra
