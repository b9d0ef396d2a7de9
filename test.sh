#!/usr/bin/env bash
# Installs what is missing (the programs' packages and the tests'), builds everything,
# and runs every test, then the formatting and clang-tidy checks, then a short run of
# every fuzz target (scripts/fuzz.sh; bench/fuzz.sh runs them longer).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bash "$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$root/build" --output-on-failure --no-tests=error -j "$(nproc)"
# The tree's formatting, once it has been formatted as a whole: the file
# .format-checked at the root switches the check on.
if [[ -f $root/.format-checked ]]; then
  bash "$root/scripts/format.sh" --check
fi
# clang-tidy over what this branch changed since its merge base with main (all of
# the tree takes a quarter of an hour of two cores: scripts/tidy.sh alone). Until the
# whole tree has been made clean, which the file .tidy-clean at the root records, its
# findings are shown without failing the run.
if [[ -f $root/.tidy-clean ]]; then
  bash "$root/scripts/tidy.sh" --changed main
else
  bash "$root/scripts/tidy.sh" --changed main || echo "tidy: the findings above are not yet enforced (.tidy-clean)" >&2
fi
bash "$root/scripts/fuzz.sh" --runs 3000
