#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over our sources, with the compile commands of build/.
#   scripts/tidy.sh [files...]     default: every .cpp in core/, scoring/, printserver/
# Slow (a few seconds per file): not part of CI. Prints what the checks report.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SCORVANE_BUILD_DIR:-build}
[ -f "$build/compile_commands.json" ] || SCORVANE_TEST_PACKAGES=ON ./scripts/setup.sh >/dev/null
if (($#)); then
    files=("$@")
else
    mapfile -t files < <(git ls-files 'core/*.cpp' 'scoring/*.cpp' 'printserver/*.cpp')
fi
# Only our headers are reported; Qt's are not ours to change.
run-clang-tidy -quiet -p "$build" -j "$(nproc)" -header-filter='^'"$PWD"'/(core|scoring|printserver)/' \
    "${files[@]}"
