#!/usr/bin/env bash
# Configures the project as a subdirectory of a tiny parent project (add_subdirectory) and builds
# its core library there: the project's own files must be found from its own folder, and its
# outputs land in its own binary folder, wherever it sits. Usage:
#   scripts/test-subproject.sh [CMAKE] [C++ COMPILER] [LAUNCHER]
# Exits 77 (skipped) when cmake is missing.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
cmake=${1:-cmake}
command -v "$cmake" >/dev/null || { echo "SKIP: no cmake to configure with"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$scratch/parent"
cat >"$scratch/parent/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(Parent LANGUAGES CXX)
add_subdirectory([[$source]] scorvane)
set(here "\${CMAKE_CURRENT_BINARY_DIR}/scorvane")
get_directory_property(bin DIRECTORY [[$source]] DEFINITION SCORVANE_BIN_DIR)
if(NOT bin STREQUAL "\${here}/bin")
    message(FATAL_ERROR "the programs would land in \${bin}, outside \${here}")
endif()
if(TARGET tst_core)
    get_target_property(defs tst_core COMPILE_DEFINITIONS)
    if(NOT "SCORVANE_BUILD_DIR=\"\${here}\"" IN_LIST defs)
        message(FATAL_ERROR "the tests look for the programs elsewhere: \${defs}")
    endif()
endif()
CMAKE

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
options=(-DCMAKE_BUILD_TYPE=Release -DSCORVANE_BUILD_BENCH=OFF)
[ -n "${2:-}" ] && options+=("-DCMAKE_CXX_COMPILER=$2")
[ -n "${3:-}" ] && options+=("-DCMAKE_CXX_COMPILER_LAUNCHER=$3")
"$cmake" -S "$scratch/parent" -B "$scratch/build" "${generator[@]}" "${options[@]}" >"$scratch/log" 2>&1 \
    || { cat "$scratch/log"; fail "configuring as a subdirectory"; }
"$cmake" --build "$scratch/build" --target scorvane_core >>"$scratch/log" 2>&1 \
    || { cat "$scratch/log"; fail "building scorvane_core as a subdirectory"; }
ls "$scratch"/build/scorvane/core/*scorvane_core* >/dev/null 2>&1 \
    || fail "scorvane_core is not in the project's own binary folder"
echo "configured and built as a subdirectory"
