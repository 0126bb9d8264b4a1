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

if (($#)); then
    targets=("$@")
else
    targets=()
    for dir in tests/data/fuzz/*/; do
        name=$(basename "$dir")
        # A seed folder whose reader has no target yet (or not in this build) is skipped.
        grep -qx "fuzz_$name" < <(ninja -C "$build" -t targets all 2>/dev/null | sed -n 's/^\(fuzz_[a-z_]*\):.*/\1/p') \
            && targets+=("$name") || true
    done
fi
./scripts/setup.sh "${targets[@]/#/--target=fuzz_}" >/dev/null
((${#targets[@]})) || { echo "no fuzz target built" >&2; exit 1; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
failed=()
for name in "${targets[@]}"; do
    corpus="$build/fuzz-corpus/$name"
    findings="$build/fuzz-findings/$name"
    mkdir -p "$corpus" "$findings"
    echo "== fuzz_$name for ${seconds}s"
    # New inputs go to the first folder only: the seeds in the source tree are never touched.
    if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "tests/data/fuzz/$name" \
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
