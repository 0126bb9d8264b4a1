#!/usr/bin/env bash
# ./run.sh            starts the scoring application
# ./run.sh prn [FILE] starts the print server, opening FILE when given
# ./run.sh league [COMMAND...] runs the league server's command; with none it serves on
#                     127.0.0.1:8080 (SQLite in the data folder; see docs/league.md)
# Builds only the program it starts; ./test.sh builds everything.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "prn" ]; then
    shift
    ./scripts/setup.sh --target ScorvanePrn
    exec ./build/bin/ScorvanePrn "$@"
fi
if [ "${1:-}" = "league" ]; then
    shift
    ./scripts/setup.sh --target ScorvaneLeague
    (($#)) || set -- serve --listen 127.0.0.1:8080
    exec ./build/bin/ScorvaneLeague "$@"
fi
./scripts/setup.sh --target Scorvane
exec ./build/bin/Scorvane "$@"
