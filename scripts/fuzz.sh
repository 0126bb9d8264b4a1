#!/usr/bin/env bash
# Runs the libFuzzer targets (built with the sanitizers into build-asan/).
#   scripts/fuzz.sh [seconds per target, default 60] [target names...]
# e.g. scripts/fuzz.sh 3600 sheet_file    an hour on the sheet file reader
# Each target starts from its seed corpus in tests/data/fuzz/<target>/ (which also holds every
# past finding as a regression case) plus what earlier runs found, kept in build-asan/fuzz-corpus/.
# Exits non-zero on any finding; the input that caused it is saved in build-asan/fuzz-findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
export SCORVANE_SANITIZE=ON SCORVANE_BUILD_DIR=${SCORVANE_BUILD_DIR:-build-asan}
build=$SCORVANE_BUILD_DIR

# The targets this build has (fuzz_sheet_index only once the core has its reader).
[ -f "$build/build.ninja" ] || ./scripts/setup.sh >/dev/null
if (($#)); then
    targets=("$@")
else
    targets=()
    for src in fuzz/fuzz_*.cpp; do
        name=$(basename "$src" .cpp)
        if ninja -C "$build" -t query "$name" >/dev/null 2>&1; then targets+=("${name#fuzz_}"); fi
    done
fi
((${#targets[@]})) || { echo "no fuzz target built" >&2; exit 1; }
./scripts/setup.sh "${targets[@]/#/--target=fuzz_}" >/dev/null

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
# The targets write scratch files through QSaveFile, which syncs to disk: on a RAM disk an input
# costs microseconds rather than milliseconds.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
failed=()
for name in "${targets[@]}"; do
    corpus="$build/fuzz-corpus/$name"
    findings="$build/fuzz-findings/$name"
    mkdir -p "$corpus" "$findings"
    # Readers of the same files share their seeds.
    seeds="tests/data/fuzz/$name"
    if [ "$name" = sheet_index ]; then seeds="tests/data/fuzz/sheet_file"; fi
    echo "== fuzz_$name for ${seconds}s"
    # New inputs go to the first folder only: the seeds in the source tree are never touched.
    if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds" \
        >"$build/fuzz-findings/$name.log" 2>&1; then
        failed+=("$name")
        tail -n 40 "$build/fuzz-findings/$name.log"
        echo "fuzz_$name: FINDING, input kept in $findings/" >&2
    else
        grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb|cov:' "$build/fuzz-findings/$name.log" \
            | grep -v INITED | tail -n 3 || true
    fi
done
echo "fuzz: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed${failed[*]:+ (${failed[*]})}"
((${#failed[@]} == 0))
