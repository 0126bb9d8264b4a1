#!/usr/bin/env bash
# Sets up and builds like ./run.sh, then runs every test offscreen.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure --parallel "$(nproc)" "$@"
