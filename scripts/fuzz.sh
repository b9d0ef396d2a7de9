#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/, then runs each over its seed corpus (fuzz/corpus/<target>/):
#   scripts/fuzz.sh --runs N      N executions a target (./test.sh runs a short fixed number)
#   scripts/fuzz.sh --time S      S seconds a target (bench/fuzz.sh runs long)
# New inputs go to a private folder that is removed afterwards; a crashing input is
# kept in build-fuzz/findings/ and the script fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
limit=(-runs=3000)
case "${1:-}" in
  --runs) limit=(-runs="$2") ;;
  --time) limit=(-max_total_time="$2") ;;
  "") ;;
  *) echo "usage: $0 [--runs N | --time SECONDS]" >&2; exit 2 ;;
esac

build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_WITH_QT=OFF -DVELMORA_WITH_TESTS=OFF -DVELMORA_WITH_BENCH=OFF >&2
cmake --build "$build" >&2

findings="$build/findings"
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for seeds in "$root"/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  mkdir -p "$work/$target"
  log="$work/$target.log"
  if (cd "$work" && "$build/bin/$target" "${limit[@]}" -max_len=8192 -rss_limit_mb=4096 -timeout=60 \
        -artifact_prefix="$findings/$target-" "$work/$target" "$seeds") >"$log" 2>&1; then
    echo "$target: $(grep -E '^Done [0-9]+ runs' "$log" || tail -1 "$log")" >&2
  else
    echo "$target: FAILED" >&2
    grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" >&2 || tail -30 "$log" >&2
    status=1
  fi
done
exit $status
