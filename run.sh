#!/usr/bin/env bash
# ./run.sh            starts the scoring application
# ./run.sh prn [FILE] starts the print server, opening FILE when given
# Builds only the program it starts; ./test.sh builds everything.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "prn" ]; then
    shift
    ./scripts/setup.sh --target ScorvanePrn
    exec ./build/bin/ScorvanePrn "$@"
fi
./scripts/setup.sh --target Scorvane
exec ./build/bin/Scorvane "$@"
