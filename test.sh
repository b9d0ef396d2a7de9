#!/usr/bin/env bash
# Installs what is missing (the programs' packages and the tests'), builds everything,
# and runs every test, then a short run of every
# fuzz target (scripts/fuzz.sh; bench/fuzz.sh runs them longer).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bash "$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$root/build" --output-on-failure --no-tests=error -j "$(nproc)"
bash "$root/scripts/fuzz.sh" --runs 3000
