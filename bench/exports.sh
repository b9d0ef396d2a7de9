#!/usr/bin/env bash
# The typed exports beside the CSV export on the benchmark database (65504 records,
# 30 fields): velconv export to CSV, XLSX, SQLite and JSON Lines. Each runs as a whole
# process RUNS times; child_usage reports its CPU time (user + sys) and peak resident
# memory. Printed: the median CPU seconds, the largest peak, the output's size, and the
# ratios to the CSV export (the goal: XLSX and SQLite within 3x its time, peak memory
# within 2x the larger of input and output).
#
#   bench/exports.sh [RUNS]          BUILD=folder to use another build (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
runs=${1:-5}
cmake --build "$build" --target velconv conversion_bench child_usage >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
velconv="$build/bin/velconv"
"$build/bin/conversion_bench" "$work" 1 >/dev/null
"$velconv" --console import "$work/bench.csv" "$work/bench.pdb" --existing "$work/definitions.pdb" --overwrite 2>/dev/null

median_cpu() { sort -n "$1" | awk '{cpu[NR] = $1} END {print cpu[int((NR + 1) / 2)]}'; }
peak_mib() { awk '$2 > m {m = $2} END {printf "%.1f", m / 1024}' "$1"; }
size_mib() { stat -c %s "$1" | awk '{printf "%.1f", $1 / 1048576}'; }

for _ in $(seq "$runs"); do
  for format in csv xlsx sqlite jsonl; do
    rm -f "$work/out.$format"
    "$build/bin/child_usage" "$velconv" --console export "$work/bench.pdb" "$work/out.$format" >>"$work/$format.log"
  done
done
csv=$(median_cpu "$work/csv.log")
echo "runs $runs, input $(size_mib "$work/bench.pdb") MiB (CPU: median of user + sys; peak: largest resident set)"
for format in csv xlsx sqlite jsonl; do
  cpu=$(median_cpu "$work/$format.log")
  awk -v f="$format" -v c="$cpu" -v base="$csv" -v p="$(peak_mib "$work/$format.log")" -v o="$(size_mib "$work/out.$format")" \
      -v i="$(size_mib "$work/bench.pdb")" \
      'BEGIN {big = i > o ? i : o; printf "%-6s cpu %.3f s (%.2fx csv)  peak %.1f MiB (%.2fx the larger file)  output %.1f MiB\n", f, c, c / base, p, p / big, o}'
done
