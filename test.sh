#!/usr/bin/env bash
# ./test.sh [ctest options...]              builds everything into build/, runs every test
# ./test.sh --sanitize [ctest options...]   the same with the address and undefined-behaviour
#                                           sanitizers (clang), in build-asan/
# Also SCORVANE_SANITIZE=ON ./test.sh. One test per class: ./test.sh -R TestTransfer
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--sanitize" ]; then
    shift
    export SCORVANE_SANITIZE=ON
fi
if [ "${SCORVANE_SANITIZE:-OFF}" = ON ]; then
    export SCORVANE_BUILD_DIR=${SCORVANE_BUILD_DIR:-build-asan}
    # Any finding fails the test: the process stops at the first report with a non-zero code.
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    # A few system libraries keep memory until exit (see the file); our own code has no entry.
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
fi
# The tests' own tools (browser, X server, PDF reader, lintian...) come on top of the build's.
SCORVANE_TEST_PACKAGES=ON ./scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
cd "${SCORVANE_BUILD_DIR:-build}"
ctest --output-on-failure --parallel "$(nproc)" "$@"
