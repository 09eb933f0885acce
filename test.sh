#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every test: the plain
# build, the Debian package, the sanitizer build, the rules alone with
# Emscripten, the fuzzer over the score file, and the web page in real
# browsers: Chromium, and the player's main paths in Firefox ESR and
# WebKitGTK too.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh

mubra_install_missing "${MUBRA_BUILD_PACKAGES[@]}" "${MUBRA_TEST_PACKAGES[@]}"
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# A case that cannot run here (for instance one that needs to drop root's
# powers) says so, also in a run where everything passed.
report_skips() {
  local skips
  skips=$(grep -h '^SKIP' "$1/Testing/Temporary/LastTest.log" 2>/dev/null || true)
  [ -z "$skips" ] || printf 'Skipped here:\n%s\n' "$skips"
}

echo "== build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build -j"$jobs"
echo "== tests"
# Each real-window test has its own X server, folders and sound server, and
# spends most of its time waiting on the game's clock: twice as many side by
# side as there are cores.
ctest --test-dir build --output-on-failure -j$((jobs * 2))
report_skips build

echo "== Debian package"
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DMUBRA_PACKAGE=ON >/dev/null
cmake --build build-deb --target package -j"$jobs"
echo "== the package: lintian, and installed, played and removed"
MUBRA_SHOTS_DIR=$PWD/build-deb/gui-shots tests/package.sh build-deb

echo "== sanitizer build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DMUBRA_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
echo "== tests with AddressSanitizer and UndefinedBehaviorSanitizer"
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -LE gui -j"$jobs"
report_skips build-asan

echo "== the rules compiled with Emscripten, where no Qt or platform header is found"
NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-wasm -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build build-wasm --target mubra_rules -j"$jobs"

echo "== fuzzing the score file for ${MUBRA_FUZZ_SECONDS:=60} s"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=ON -DMUBRA_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz_scorefile -j"$jobs"
# The fuzzer grows a copy of the seed corpus; its log is shown whole on a failure.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp tests/fuzz/corpus/* "$work"/
if ! build-fuzz/tests/fuzz_scorefile -max_total_time="$MUBRA_FUZZ_SECONDS" -print_final_stats=1 \
     -artifact_prefix="$work/" "$work" >"$work/fuzz.log" 2>&1; then
  cat "$work/fuzz.log"
  for input in "$work"/crash-* "$work"/leak-* "$work"/timeout-*; do
    [ -e "$input" ] && { echo "$input:"; od -An -tx1 "$input"; }
  done
  echo "The fuzzer found a fault in reading score.scr; the input that shows it is above." >&2
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units)' "$work/fuzz.log" || tail -n 3 "$work/fuzz.log"

echo "== the web page in a real browser (Chromium)"
mubra_install_missing "${MUBRA_WEB_PACKAGES[@]}" "${MUBRA_WEB_TEST_PACKAGES[@]}"
mubra_install_node
web/build.sh build-web
export NPM_CONFIG_UPDATE_NOTIFIER=false
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
# The browsers' profiles are temporary ones (Playwright's, or made by
# tests/web/engines.mjs); nothing else of the player's is reached: no
# settings, no data, no sound server but a private one with a null sink
# for the three engines (Firefox's audio waits for an output).
mkdir -p "$work/web-home"
web_env=(HOME="$work/web-home" XDG_CONFIG_HOME="$work/web-home/config" XDG_DATA_HOME="$work/web-home/data"
         XDG_CACHE_HOME="$work/web-home/cache" TMPDIR="$work" MUBRA_WEB_REFERENCE="$PWD/build/tests/web_reference")
env "${web_env[@]}" PULSE_SERVER="unix:$work/no-sound-server" PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 \
  npx --no-install playwright test --config tests/web/playwright.config.mjs
echo "== the player's main paths in Chromium, Firefox ESR and WebKitGTK, one engine after another"
. tests/gui/pulse.sh
trap 'pulse_end; rm -rf "$work"' EXIT
pulse_begin "$work/web-sound"
env "${web_env[@]}" node --test tests/web/every-engine.mjs
pulse_end
echo "== all tests passed"
