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
bare=(-O2 bench/web/bare.c -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=CreateBare
      -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=HEAPU8 -sINITIAL_MEMORY=2MB -sTOTAL_STACK=64KB)
emcc "${bare[@]}" -o "$site/bare/bare.mjs"
# The floor: the page's own files, no service worker, its one module and
# the core's WebAssembly replaced by the bare ones, made as the page's are
# (web/CMakeLists.txt): floor.mjs joined with the page's modules it
# imports, after the bare module's code, and cut down to its code.
cp -r "$page" "$site/floor"
rm "$site/floor/mubra-core.wasm" "$site/floor/sw.js"
esbuild bench/web/floor.mjs --bundle --format=esm --log-level=warning --outfile="$site/floor-main.mjs"
emcc "${bare[@]}" --extern-post-js "$site/floor-main.mjs" -o "$site/floor-whole.mjs"
esbuild "$site/floor-whole.mjs" --minify --format=esm --log-level=warning --outfile="$site/floor/page.mjs"
mv "$site/floor-whole.wasm" "$site/floor/bare.wasm"
sed -i 's/mubra-core\.wasm/bare.wasm/g' "$site/floor/index.html"

exec 3< <(python3 web/serve.py "$site" 8800)
server=$!
read -r address <&3
node bench/web/web.mjs "${address}page/" "${address}floor/" "${address}bare/" "$site/page"
