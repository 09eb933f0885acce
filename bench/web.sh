#!/usr/bin/env bash
# The web page's bench in Debian's Chromium: first-visit transfer, time to
# the first frame, CPU and memory while playing, each beside a bare page.
#   bench/web.sh            builds the page (build-web/) first if it is not there
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
[ -f build-web/index.html ] || web/build.sh build-web
[ -d node_modules/playwright-core ] || NPM_CONFIG_UPDATE_NOTIFIER=false PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund

# One folder served: the page, and beside it the bare page with its module.
site=$(mktemp -d)
server=
cleanup() {
  # The server ends by this kill: its status is not the bench's.
  if [ -n "$server" ]; then kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; fi
  rm -rf "$site"
}
trap cleanup EXIT
cp -r build-web "$site/page"
mkdir "$site/bare"
cp bench/web/bare.html "$site/bare/index.html"
emcc -O2 bench/web/bare.c -o "$site/bare/bare.mjs" -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=CreateBare \
  -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=HEAPU8 -sINITIAL_MEMORY=2MB -sTOTAL_STACK=64KB

exec 3< <(python3 web/serve.py "$site" 8800)
server=$!
read -r address <&3
node bench/web/web.mjs "${address}page/" "${address}bare/" "$site/page"
