#!/usr/bin/env bash
# The printout of the benchmark database (65504 records, 30 fields each, about
# 34000 pages) into a PDF file, by this build and by a baseline build side by side:
#   velconv print bench.pdb --pdf out.pdf
# Each build runs RUNS times, the two in turn; child_usage (built beside the programs)
# reports the CPU time (user + sys) and peak resident memory the system counted for
# each run. Printed: the median CPU seconds and the largest peak of both, the ratio
# baseline : ours of the median CPU times, the page count and whether both PDFs hold
# the same text (pdftotext).
#
#   BASELINE=/path/to/other/build bench/print.sh [RUNS]     BUILD=folder (default: build)
#
# A baseline build of an earlier commit, made beside this checkout:
#   git worktree add /tmp/velmora-baseline COMMIT
#   cmake -S /tmp/velmora-baseline -B /tmp/velmora-baseline/build -G Ninja
#   cmake --build /tmp/velmora-baseline/build --target velconv velconv-qt
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
runs=${1:-3}
if [ -z "${BASELINE:-}" ] || [ ! -x "$BASELINE/bin/velconv" ]; then
  echo "usage: BASELINE=/path/to/baseline/build $0 [RUNS]  (see the comment at the top)" >&2
  exit 2
fi
if [ -z "${BUILD:-}" ]; then bash "$root/scripts/setup.sh"; fi
cmake --build "$build" --target velconv velconv-qt conversion_bench child_usage >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# The workload: the database of bench/run.sh, built on its definitions.
"$build/bin/conversion_bench" "$work" 1 >/dev/null
"$build/bin/velconv" import "$work/bench.csv" "$work/bench.pdb" --existing "$work/definitions.pdb" --overwrite \
  2>/dev/null

measure() {  # log, build folder, output
  "$build/bin/child_usage" "$2/bin/velconv" print "$work/bench.pdb" --pdf "$3" --overwrite >>"$1"
}
median_cpu() { sort -n "$1" | awk '{cpu[NR] = $1} END {print cpu[int((NR + 1) / 2)]}'; }
peak_mib() { awk '$2 > m {m = $2} END {printf "%.1f", m / 1024}' "$1"; }

for _ in $(seq "$runs"); do
  measure "$work/ours" "$build" "$work/ours.pdf"
  measure "$work/base" "$BASELINE" "$work/base.pdf"
done
ours=$(median_cpu "$work/ours"); base=$(median_cpu "$work/base")
echo "runs $runs (CPU: median of user + sys; peak: largest resident set of any run)"
echo "print_pdf_cpu_seconds ours $ours baseline $base"
echo "print_pdf_peak_mib ours $(peak_mib "$work/ours") baseline $(peak_mib "$work/base")"
awk -v a="$ours" -v b="$base" 'BEGIN {printf "print_pdf_speedup_baseline_to_ours %.1f\n", b / a}'
pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
echo "print_pdf_pages ours $(pages "$work/ours.pdf") baseline $(pages "$work/base.pdf")"
if cmp -s <(pdftotext "$work/ours.pdf" - | sed 1d) <(pdftotext "$work/base.pdf" - | sed 1d); then
  echo "print_pdf_text same"
else
  echo "print_pdf_text differs"
fi
