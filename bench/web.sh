#!/usr/bin/env bash
# The web page's bench in Debian's Chromium: first-visit transfer, time to
# the first frame, CPU and memory while playing, each beside the page's own
# floor (the built page with its game replaced by a module that paints one
# frame, bench/web/floor.mjs) and, as a second line, a bare page.
#   bench/web.sh [PAGE]     the built page in PAGE (build-web/, built first
#                           if it is not there)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
page=${1:-build-web}
# The native reference program tells what the core's catalogue holds.
reference=${MUBRA_WEB_REFERENCE:-build/tests/web_reference}
if [ ! -x "$reference" ]; then
  echo "bench/web.sh needs the native build's $reference: cmake --build build --target web_reference" >&2
  exit 1
fi
[ -f "$page/index.html" ] || web/build.sh "$page"
[ -d node_modules/playwright-core ] || NPM_CONFIG_UPDATE_NOTIFIER=false PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund

# One folder served: the page, its floor and the bare page.
site=$(mktemp -d)
server=
cleanup() {
  # The server ends by this kill: its status is not the bench's.
  if [ -n "$server" ]; then kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; fi
  rm -rf "$site"
}
trap cleanup EXIT
cp -r "$page" "$site/page"
mkdir "$site/bare"
cp bench/web/bare.html "$site/bare/index.html"
emcc -O2 bench/web/bare.c -o "$site/bare/bare.mjs" -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=CreateBare \
  -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=HEAPU8 -sINITIAL_MEMORY=2MB -sTOTAL_STACK=64KB
# The floor: the page's own files, its module and the core's WebAssembly
# replaced by the bare ones, no service worker.
cp -r "$page" "$site/floor"
rm "$site/floor/mubra-core.wasm" "$site/floor/sw.js"
cp "$site/bare/bare.mjs" "$site/bare/bare.wasm" "$site/floor/"
# Its panel laid out from the catalogue the core gives the page.
python3 -c 'import sys; print(open(sys.argv[1]).read().replace("@CATALOGUE@", sys.argv[2].strip()), end="")' \
  bench/web/floor.mjs "$("$reference" catalogue sk)" >"$site/floor/page.mjs"
sed -i 's/mubra-core\.wasm/bare.wasm/g' "$site/floor/index.html"

exec 3< <(python3 web/serve.py "$site" 8800)
server=$!
read -r address <&3
node bench/web/web.mjs "${address}page/" "${address}floor/" "${address}bare/" "$site/page"
