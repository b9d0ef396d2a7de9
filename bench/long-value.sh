#!/usr/bin/env bash
# The cost of one long value: velconv import of a CSV file whose single record holds
# one value of SIZE bytes (200,000,000 by default), measured with /usr/bin/time -v as
# the peak resident memory of the whole process. A value longer than a field holds
# (65534 characters) is cut; a line longer than any line a database's CSV file can
# hold (5,898,241 bytes) is refused after reading that much. Printed: the outcome, the
# exit status and the peak in MiB, and its ratio to the input.
#
#   bench/long-value.sh [SIZE...]    BUILD=folder to use another build (default: build)
#
# Measured on the 2-core development machine (peak resident memory):
#   before the bound: 200,000,000 bytes built a database (the value cut to 65534 without a
#                     word) at a peak of 389.9 MiB; 5,000,000 bytes at 17.8 MiB
#   after:            200,000,000 bytes refused at line 2 at a peak of 18.0 MiB;
#                     5,000,000 bytes built, the cut told, at 18.0 MiB
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(200000000 5000000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config TMPDIR=$work
for size in "${sizes[@]}"; do
  { printf 'Name,Note\r\nA,"'; head -c "$size" /dev/zero | tr '\0' 'v'; printf '"\r\n'; } >"$work/long.csv"
  status=0
  /usr/bin/time -v "$build/bin/velconv" --console import "$work/long.csv" "$work/long.pdb" --overwrite \
    2>"$work/log" >/dev/null || status=$?
  peak=$(awk -F: '/Maximum resident set size/ {print $2}' "$work/log")
  said=$(grep -m1 -E 'ERROR|Warning|Successful' "$work/log" | cut -c1-100 || true)
  awk -v s="$size" -v k="$peak" -v st="$status" -v said="$said" \
    'BEGIN {printf "value %d bytes: exit %d, peak %.1f MiB (%.2fx the input)  %s\n", s, st, k / 1024, k * 1024 / s, said}'
  rm -f "$work/long.pdb"
done
