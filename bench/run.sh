#!/usr/bin/env bash
# The two conversions of velconv beside sqlite3 doing the same job on the same files:
#   CSV -> database: velconv import --existing   vs  sqlite3 .import --csv
#   database -> CSV: velconv export               vs  sqlite3 -csv select *
# Each command runs as a whole process RUNS times, the two in turn; child_usage (built
# beside the programs) reports the CPU time (user + sys, to the microsecond) and the
# peak resident memory the system counted for each run. Printed: the
# median CPU seconds and the largest peak of both, and the ratio ours : sqlite3 of the
# median CPU times, measured in this run.
#
#   bench/run.sh [RUNS]          BUILD=folder to use another build (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
runs=${1:-5}
# The set-up installs what is missing (sqlite3) and builds build/; another build
# folder is only brought up to date for the two programs used here.
if [ -z "${BUILD:-}" ]; then bash "$root/scripts/setup.sh"; fi
cmake --build "$build" --target velconv conversion_bench child_usage >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
velconv="$build/bin/velconv"

# The workload: bench.csv (65504 lines, 30 columns) and the definitions it is built on.
"$build/bin/conversion_bench" "$work" 1 >/dev/null
"$velconv" import "$work/bench.csv" "$work/bench.pdb" --existing "$work/definitions.pdb" --overwrite 2>/dev/null
sqlite3 "$work/bench.db" ".import --csv $work/bench.csv t"

# One run of a command: "cpu-seconds peak-kib" as a line of the log $1.
measure() {
  local log=$1; shift
  "$build/bin/child_usage" "$@" >>"$log"
}
median_cpu() { sort -n "$1" | awk '{cpu[NR] = $1} END {print cpu[int((NR + 1) / 2)]}'; }
peak_mib() { awk '$2 > m {m = $2} END {printf "%.1f", m / 1024}' "$1"; }
size_mib() { stat -c %s "$1" | awk '{printf "%.1f", $1 / 1048576}'; }

report() {  # step, our log, sqlite3's log, input, output
  local ours sqlite
  ours=$(median_cpu "$2"); sqlite=$(median_cpu "$3")
  echo "$1_cpu_seconds ours $ours sqlite3 $sqlite"
  echo "$1_peak_mib ours $(peak_mib "$2") sqlite3 $(peak_mib "$3") (input $(size_mib "$4") MiB, output $(size_mib "$5") MiB)"
  awk -v a="$ours" -v b="$sqlite" -v s="$1" 'BEGIN {printf "%s_cpu_ratio_ours_to_sqlite3 %.2f\n", s, a / b}'
}

for _ in $(seq "$runs"); do
  measure "$work/oi" "$velconv" import "$work/bench.csv" "$work/ours.pdb" --existing "$work/definitions.pdb" --overwrite
  rm -f "$work/s.db"
  measure "$work/si" sqlite3 "$work/s.db" ".import --csv $work/bench.csv t"
  measure "$work/oe" "$velconv" export "$work/bench.pdb" "$work/ours.csv" --overwrite
  measure "$work/se" sqlite3 "$work/bench.db" ".headers on" ".mode csv" ".output $work/sqlite.csv" "select * from t;"
done
cmp -s "$work/ours.pdb" "$work/bench.pdb" || echo "warning: the import's output changed between runs"
echo "runs $runs (CPU: median of user + sys; peak: largest resident set of any run)"
report import "$work/oi" "$work/si" "$work/bench.csv" "$work/ours.pdb"
report export "$work/oe" "$work/se" "$work/bench.pdb" "$work/ours.csv"
