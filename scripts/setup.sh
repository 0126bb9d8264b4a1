#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages), configures and builds.
#   scripts/setup.sh [cmake --build options...]   e.g. --target Scorvane
# Safe to run again: installed packages are skipped, configuring is skipped while its settings
# are unchanged, and the build is incremental.
#
# Environment (all optional):
#   SCORVANE_BUILD_DIR   build folder (build)
#   SCORVANE_BUILD_TYPE  CMake build type (RelWithDebInfo)
#   SCORVANE_SANITIZE=ON address and undefined-behaviour sanitizers, with clang; also builds the
#                        fuzz targets under fuzz/
#   SCORVANE_WERROR=ON   warnings are errors (CI)
#   SCORVANE_TEST_PACKAGES=ON  also installs what the tests and checks use (./test.sh sets it)
set -euo pipefail
cd "$(dirname "$0")/.."

# What building and running need; ./run.sh installs only these. Each package with its reason:
#   cmake ninja-build ccache g++      the build
#   qt6-base-dev qt6-base-dev-tools   Qt Core, Network, Widgets, PrintSupport, Test; moc and rcc
#   libgl-dev                         needed by Qt's Widgets CMake package
#   fonts-liberation                  the report's font (Arial's metrics)
#   qt6-translations-l10n             Qt's own dialogs in the system's language
#   qt6-l10n-tools qt6-tools-dev      lupdate and lrelease; qt_add_translations (Qt6LinguistTools)
#   qt6-websockets-dev                the live feed's push
#   qt6-multimedia-dev                the competition shot clock's warning and end tones
#   libxcb-xkb-dev                    a held key repeats as presses only (XKB detectable auto-repeat)
#   qt6-httpserver-dev                the league server's HTTP layer
#   libqt6sql6-sqlite                 the league's embedded database (no server needed)
#   libqt6sql6-psql                   the league on PostgreSQL
#   libavahi-client-dev pkg-config    tables and print servers find each other (mDNS/DNS-SD)
#   libqrencode-dev                   the phone remote's QR code on the tools page
packages=(
    ccache
    cmake
    fonts-liberation
    g++
    libavahi-client-dev
    libgl-dev
    libqrencode-dev
    libqt6sql6-psql
    libqt6sql6-sqlite
    libxcb-xkb-dev
    ninja-build
    pkg-config
    qt6-base-dev
    qt6-base-dev-tools
    qt6-httpserver-dev
    qt6-l10n-tools
    qt6-multimedia-dev
    qt6-tools-dev
    qt6-translations-l10n
    qt6-websockets-dev
)
# What the tests and checks add; ./test.sh asks for them with SCORVANE_TEST_PACKAGES=ON:
#   poppler-utils                     pdftotext, read by the PDF tests
#   clang libclang-rt-14-dev          sanitizer builds and the libFuzzer targets
#   clang-format clang-tidy           the format check and the lint script
#   desktop-file-utils appstream dpkg-dev file lintian   checks of the installed launchers,
#                                     metainfo and .deb
#   dbus-daemon                       the screen-saver request's test on a private bus
#   avahi-daemon dbus iproute2        the discovery test: two network namespaces, each with its
#                                     own system bus and mDNS daemon
#   chromium                          the live pages' browser test
#   postgresql-15                     a real PostgreSQL the league tests start themselves
#   nginx-light                       the league's TLS proxy example, run by its test
#   xvfb xdotool x11-xkb-utils xauth  real key events on a private X server (setxkbmap for layouts)
test_packages=(
    appstream
    avahi-daemon
    chromium
    clang
    clang-format
    clang-tidy
    dbus
    dbus-daemon
    desktop-file-utils
    dpkg-dev
    file
    iproute2
    libclang-rt-14-dev
    lintian
    nginx-light
    poppler-utils
    postgresql-15
    x11-xkb-utils
    xauth
    xdotool
    xvfb
)
if [ "${SCORVANE_TEST_PACKAGES:-OFF}" = ON ] || [ "${SCORVANE_SANITIZE:-OFF}" = ON ]; then
    packages+=("${test_packages[@]}")
fi
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null \
    | awk '/install ok installed$/ { print $1 }' || true)
missing=()
for p in "${packages[@]}"; do
    grep -qx "$p" <<<"$installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

build_dir=${SCORVANE_BUILD_DIR:-build}
sanitize=${SCORVANE_SANITIZE:-OFF}
config=(-G Ninja
    -DCMAKE_BUILD_TYPE="${SCORVANE_BUILD_TYPE:-RelWithDebInfo}"
    -DSCORVANE_SANITIZE="$sanitize"
    -DSCORVANE_FUZZ="$sanitize"
    -DSCORVANE_WERROR="${SCORVANE_WERROR:-OFF}")
if [ "$sanitize" = ON ]; then
    # libFuzzer and the sanitizer runtimes come with clang.
    config+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi
# ccache makes rebuilds after a branch switch or in a second clone cheap; the build works without it.
if command -v ccache >/dev/null; then
    config+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi

# Configure only when the folder is new or the settings changed: the build itself re-runs CMake
# when a CMakeLists.txt changes, so a second ./run.sh goes straight to the build check.
stamp="$build_dir/.scorvane-configure"
if [ ! -f "$build_dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "${config[*]}" ]; then
    cmake -S . -B "$build_dir" "${config[@]}" >/dev/null
    printf '%s' "${config[*]}" >"$stamp"
fi
cmake --build "$build_dir" --parallel "$(nproc)" "$@"
