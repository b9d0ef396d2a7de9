#!/usr/bin/env bash
# Formats the project's own C++ files (the .cpp and .h files git tracks) with the
# repository's .clang-format:
#   scripts/format.sh           rewrites the files that differ
#   scripts/format.sh --check   changes nothing; names each file that differs, with the
#                               count, and fails when there is any
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=false
case "${1:-}" in
  --check) check=true ;;
  "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

cd "$root"
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 32 clang-format -i
  exit 0
fi

# Which files clang-format would change: with --dry-run -Werror it names each place
# that differs as "file:line:col: error: ...".
differ=$(printf '%s\0' "${files[@]}" | xargs -0 -n 64 \
  clang-format --dry-run -Werror 2>&1 >/dev/null |
  sed -n -E 's/^([^: ]+):[0-9]+:[0-9]+: error: .*/\1/p' | sort -u || true)
if [[ -n $differ ]]; then
  echo "$differ"
  echo "format: $(wc -l <<<"$differ") of ${#files[@]} files differ from .clang-format (scripts/format.sh formats them)"
  exit 1
fi
echo "format: all ${#files[@]} files as .clang-format has them"
