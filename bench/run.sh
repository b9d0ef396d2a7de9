#!/usr/bin/env bash
# Builds and runs the conversion benchmark, then times sqlite3 importing the same CSV
# into a table and exporting it again, and prints the ratios.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$root/build/bin/conversion_bench" "$work" 3 | tee "$work/ours.txt"

best() {  # best wall time of three runs of a command, in seconds
  local best=999999
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N); "$@" >/dev/null; end=$(date +%s.%N)
    best=$(echo "$start $end $best" | awk '{t=$2-$1; print (t<$3)?t:$3}')
  done
  echo "$best"
}
sqlite_import() { rm -f "$work/bench.db"; sqlite3 "$work/bench.db" ".import --csv $work/bench.csv t"; }
sqlite_export() { sqlite3 "$work/bench.db" ".headers on" ".mode csv" ".output $work/sqlite.csv" "select * from t;"; }
si=$(best sqlite_import)
se=$(best sqlite_export)
sqlite_rss=$( { /usr/bin/time -f '%M' sqlite3 "$work/bench.db" ".headers on" ".mode csv" ".output $work/sqlite.csv" "select * from t;" ; } 2>&1 | tail -1 )
oi=$(awk '/import_seconds/ {print $2}' "$work/ours.txt")
oe=$(awk '/export_seconds/ {print $2}' "$work/ours.txt")
echo "sqlite3_import_seconds $si"
echo "sqlite3_export_seconds $se"
echo "sqlite3_export_peak_rss_kib $sqlite_rss"
awk -v a="$oi" -v b="$si" 'BEGIN {printf "import_ratio_ours_to_sqlite3 %.2f\n", a/b}'
awk -v a="$oe" -v b="$se" 'BEGIN {printf "export_ratio_ours_to_sqlite3 %.2f\n", a/b}'
