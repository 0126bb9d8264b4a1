#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages), then configures and builds into build/.
# Safe to run again: installed packages are skipped and the build is incremental.
set -euo pipefail
cd "$(dirname "$0")/.."

# xvfb, xdotool, x11-xkb-utils (setxkbmap), xauth: the tests of real key events on a private X
# server; libxcb-xkb-dev: a held key repeats as presses only (XKB detectable auto-repeat).
packages=(cmake ninja-build ccache g++ qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation poppler-utils
    xvfb xdotool x11-xkb-utils xauth libxcb-xkb-dev
    desktop-file-utils appstream dpkg-dev file qt6-translations-l10n dbus-daemon
    qt6-websockets-dev chromium)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

# Sources are globbed, and Qt's code generator does not notice a file that appeared since the last
# build: make it look again (it only regenerates what changed).
if [ -d build ]; then find build -path '*_autogen/timestamp' -delete; fi
# ccache makes rebuilds after a branch switch or in a second clone cheap; the build works without it.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${SCORVANE_BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" >/dev/null
cmake --build build --parallel "$(nproc)"
