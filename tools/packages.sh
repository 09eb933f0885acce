# Installs the Debian packages named in its arguments that are not installed yet.
# Sourced by run.sh and test.sh.

mubra_install_missing() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  if ! command -v apt-get >/dev/null 2>&1; then
    echo "This system has no apt-get. Please install these packages (or your system's equivalents): ${missing[*]}" >&2
    return 1
  fi
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Installing ${missing[*]} needs root rights, and sudo is not available. Please install them as root." >&2
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

# What building and playing the game needs; Python with polib turns the
# texts' catalogues (assets/texts/*.po) into the core's tables, fontTools
# measures each text against its place, gettext checks the catalogues and
# writes them into the menu entry and the AppStream data; Qt's own texts in
# the game's languages; SDL reads the gamepads.
MUBRA_BUILD_PACKAGES=(cmake make g++ pkgconf qt6-base-dev qt6-translations-l10n libxcb1-dev libpulse-dev libsdl2-dev
                      fonts-liberation python3 python3-polib python3-fonttools gettext)

# What the tests need besides: a real X server to act on, a private sound
# server to record from, the fuzzer's compiler and runtime, the validators
# of the desktop files, setpriv to run the cases of file permissions
# without root's powers, setfacl for a shared score.scr's ACL, strace to
# see a save reach the disk and to slow two games' writes, Debian's tools
# to build the package (CPack runs dpkg-shlibdeps; the flags come from
# dpkg-buildflags) and to check it, and Emscripten to compile the rules for
# the web.
MUBRA_TEST_PACKAGES=(xvfb xauth x11-utils xdotool imagemagick openbox wmctrl
                     pulseaudio pulseaudio-utils sox clang libclang-rt-dev
                     desktop-file-utils appstream util-linux acl strace dpkg-dev lintian
                     emscripten)

# What building the web page needs: Emscripten for the core, gettext and polib for
# its texts, esbuild to join the page's modules, Python's font tools (with Brotli for WOFF2) to cut the font down, the font itself, and
# SoX to pack the sounds.
MUBRA_WEB_PACKAGES=(cmake make emscripten esbuild gettext python3 python3-polib python3-fonttools python3-brotli fonts-liberation sox libsox-fmt-base)

# What the page's tests in a real browser need besides: Debian's Chromium,
# Firefox ESR and WebKitGTK's WebDriver (with its MiniBrowser), an X server
# for WebKit and xdotool to give its window the keys, a private sound
# server (Firefox's audio waits for an output); Node.js and npm for the
# test runners (only where no node and npm are on the PATH already, so that
# another Node.js is not replaced).
MUBRA_WEB_TEST_PACKAGES=(chromium firefox-esr webkit2gtk-driver xvfb xdotool pulseaudio pulseaudio-utils)

mubra_install_node() {
  command -v node >/dev/null 2>&1 || mubra_install_missing nodejs || return 1
  command -v npm >/dev/null 2>&1 || mubra_install_missing npm
}

# What redrawing the captions' glyphs needs (assets/glyphs/make.py).
MUBRA_ASSET_PACKAGES=(python3-pil python3-fonttools fonts-liberation)
