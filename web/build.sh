#!/usr/bin/env bash
# Builds the web page into build-web/ (or the folder given): static files
# only, with relative addresses, ready for any static web host. The core is
# compiled with Emscripten in build-wasm/; the font is cut down from
# Debian's Liberation Sans to the characters the game can show.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-web}
work=${MUBRA_WASM_BUILD:-$root/build-wasm}
jobs=${MUBRA_JOBS:-2}
# Debian's emcc runs its JavaScript tools on the machine's Node.js, which
# finds Debian's modules (acorn) only here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Debian's python3 carries fontTools and polib; another python3 found first may not.
python=python3
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import fontTools.subset, brotli, polib' 2>/dev/null; then python=$candidate; break; fi
done

echo "== the core for the browser (Emscripten)"
emcmake cmake -S "$root" -B "$work" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work" --target mubra-core mubra-catalogue -j"$jobs"

stage=$(mktemp -d "${out%/}.new.XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/fonts" "$stage/sounds" "$stage/icons"

# The styles cut down to their rules, as the module is (web/CMakeLists.txt).
esbuild "$root"/web/style.css --minify --log-level=warning --outfile="$stage"/style.css
# The page laid out and written in the first language (Slovak) from the
# core's own catalogue.
node "$work"/web/mubra-catalogue.js >"$stage/catalogue.json"
"$python" "$root/web/lay.py" "$root/web/index.html" "$stage/catalogue.json" "$stage/index.html"
rm "$stage/catalogue.json"
# The installed app's name and description in each language of the
# catalogues, a manifest each; the page links the one of its language.
"$python" - "$root/web/manifest.webmanifest" "$stage" "$root"/assets/texts/*.po <<'PY'
import json, pathlib, sys, polib
template = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
for path in sys.argv[3:]:
    po = polib.pofile(path)
    entry = next(e for e in po if e.msgctxt == "Page.Description")
    code = po.metadata["Language"]
    text = template.replace('"@DESCRIPTION@"', json.dumps(entry.msgstr or entry.msgid, ensure_ascii=False))
    text = text.replace('"@LANGUAGE@"', json.dumps(code))
    pathlib.Path(sys.argv[2], f"manifest.{code}.webmanifest").write_text(text, encoding="utf-8")
PY
# The core's module ends with the page's modules joined (--extern-post-js):
# the page's one module.
cp "$work"/web/mubra-core.mjs "$stage"/page.mjs
cp "$work"/web/mubra-core.wasm "$stage"/
# The effects losslessly packed (FLAC: the same samples in about half the
# bytes), which every browser's Web Audio decodes.
# Every sound of assets/, which the core's effects name.
for sound in "$root"/assets/*.wav; do
  name=$(basename "$sound" .wav)
  sox "$sound" "$stage/sounds/$name.flac"
done
for size in 16 32 48 64 128 256; do
  cp "$root/packaging/icons/${size}x${size}/mubra.png" "$stage/icons/$size.png"
done

echo "== the font"
fonts=/usr/share/fonts/truetype/liberation
# Every character a name in "score.scr" can hold (Windows-1250), which
# covers every text of the game and the page.
text=$("$python" -c '
chars = [bytes([b]).decode("cp1250", "ignore") for b in range(0x20, 0x100)]
print("".join(c for c in chars if c.isprintable()), end="")')
for face in Regular:sans Bold:sans-bold; do
  "$python" -m fontTools.subset "$fonts/LiberationSans-${face%%:*}.ttf" --text="$text" \
    --flavor=woff2 --layout-features='kern,liga' --desubroutinize --no-hinting --drop-tables+=FFTM \
    --output-file="$stage/fonts/${face##*:}.woff2"
done
# Every text of every catalogue measured against its place with the page's
# own faces; one that does not fit stops the build, named.
node "$work"/web/mubra-catalogue.js >"$stage/layout.json"
"$python" "$root/assets/texts/fit.py" "$stage/layout.json" "$root/game/glyphs.cpp" \
  "$stage/fonts/sans.woff2" "$stage/fonts/sans-bold.woff2" "$root"/assets/texts/*.po
rm "$stage/layout.json"

echo "== the service worker"
# Every file of the page, and a version that changes with any of them.
files=$(cd "$stage" && find . -type f ! -name sw.js | sed 's|^\./||' | LC_ALL=C sort)
version=$(cd "$stage" && sha256sum $files | sha256sum | cut -c1-16)
list=$(printf '"./"'; for file in $files; do printf ', "%s"' "$file"; done)
# Its comments stay in the source.
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|[$list]|" -e '/^ *\/\//d' "$root/web/sw.js" >"$stage/sw.js"

rm -rf "$out"
mv "$stage" "$out"
chmod 755 "$out"
trap - EXIT
echo "== the page is in $out"
