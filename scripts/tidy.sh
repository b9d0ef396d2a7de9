#!/usr/bin/env bash
# Runs clang-tidy with the checks in .clang-tidy over the project's own sources, as
# build/compile_commands.json compiles them, one file a core at a time. Prints every
# finding (once, even when a header is seen from many files), then a count per check,
# and fails when there is any.
#   scripts/tidy.sh                  every source file of the build
#   scripts/tidy.sh --changed [REV]  only the sources changed since the merge base with
#                                    REV (default main), and those including a changed
#                                    header; on REV itself, what its last commit changed
#   scripts/tidy.sh --count          the counts per check only (for review figures)
# Needs a configured and built tree (scripts/setup.sh), since Qt's generated headers
# must be there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
changed=false
base=main
count_only=false
while (($#)); do
  case "$1" in
    --changed)
      changed=true
      if [[ $# -gt 1 && $2 != --* ]]; then base=$2; shift; fi ;;
    --count) count_only=true ;;
    *) echo "usage: $0 [--changed [REV]] [--count]" >&2; exit 2 ;;
  esac
  shift
done

if [[ ! -f $build/compile_commands.json ]]; then
  echo "tidy: $build/compile_commands.json is missing; run scripts/setup.sh first" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The project's own translation units: those of the checkout, not the generated ones,
# nor the probes of tests/rooms, which must fail to compile.
python3 - "$root" "$build/compile_commands.json" >"$work/files" <<'PY'
import json, os, sys
root, db = sys.argv[1], sys.argv[2]
seen = set()
for entry in json.load(open(db)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    skipped = path.startswith((root + "/build", root + "/tests/rooms/"))
    if path.startswith(root + "/") and not skipped and path not in seen:
        seen.add(path)
        print(path)
PY

if $changed && ! git -C "$root" rev-parse -q --verify "$base^{commit}" >/dev/null; then
  echo "tidy: no $base to compare with: checking every file" >&2
  changed=false
fi
if $changed; then
  merge_base=$(git -C "$root" merge-base HEAD "$base")
  # On the base branch itself: what its last commit changed.
  if [[ $merge_base == $(git -C "$root" rev-parse HEAD) ]]; then
    merge_base=$(git -C "$root" rev-parse -q --verify HEAD~1 || echo "$merge_base")
  fi
  git -C "$root" diff --name-only "$merge_base" -- '*.cpp' '*.h' | sed "s|^|$root/|" >"$work/touched"
  git -C "$root" ls-files --others --exclude-standard -- '*.cpp' '*.h' | sed "s|^|$root/|" >>"$work/touched"
  # A changed header is checked through every source that names it in an #include.
  : >"$work/selected"
  while read -r path; do
    [[ -f $path ]] || continue
    if [[ $path == *.h ]]; then
      grep -lF "$(basename "$path")\"" $(cat "$work/files") >>"$work/selected" 2>/dev/null || true
    else
      grep -qxF "$path" "$work/files" && echo "$path" >>"$work/selected"
    fi
  done <"$work/touched"
  sort -u "$work/selected" >"$work/files"
fi

total=$(wc -l <"$work/files")
if ((total == 0)); then
  echo "tidy: no source files to check"
  exit 0
fi
echo "tidy: checking $total files on $(nproc) cores" >&2

# One output file per source, so parallel runs do not interleave their lines.
mkdir "$work/out"
export work
tr '\n' '\0' <"$work/files" | xargs -0 -P "$(nproc)" -n 1 sh -c \
  'clang-tidy -p "$0" --quiet "$1" >"$work/out/$(printf %s "$1" | md5sum | cut -c1-32)" 2>/dev/null || true' "$build"

# "path:line:col: warning: text [check]" lines of the checkout's own files, once each.
cat "$work/out"/* |
  grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): .*\[[a-z0-9.,-]+\]$' |
  grep -F "$root/" | grep -vF "$root/build" |
  sed "s|^$root/||" | sort -u >"$work/findings" || true

n=$(wc -l <"$work/findings")
if ! $count_only; then cat "$work/findings"; fi
if ((n > 0)); then
  echo "tidy: $n findings:"
  sed -E 's/.*\[([a-z0-9.,-]+)\]$/\1/' "$work/findings" | sort | uniq -c | sort -rn
  exit 1
fi
echo "tidy: clean"
