#!/usr/bin/env bash
# ./run.sh            starts the scoring application
# ./run.sh prn [FILE] starts the print server, opening FILE when given
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
if [ "${1:-}" = "prn" ]; then
    shift
    exec ./build/bin/ScorvanePrn "$@"
fi
exec ./build/bin/Scorvane "$@"
