#!/bin/sh
# Configures the package's own build (packaging/PackageBuild.cmake) in a private folder
# and lists what building it links: it must be the installed programs and the tools
# that make the package's files, nothing else.
#   check-package-build.sh SOURCE-DIR
set -eu
source=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake -S "$source" -B "$tmp" -G Ninja -C "$source/packaging/PackageBuild.cmake" >/dev/null
built=$(ninja -C "$tmp" -t commands all | grep -oE -- '-o [^ ]+' | sed 's/^-o //' | grep -vE '\.(o|a|png|xml)$' | sort -u)
expected=$(printf '%s\n' bin/ferrovo bin/jconv95 bin/makedoc bin/velconv lib/velmora/velconv-qt \
  packaging/render_icon packaging/write_mime_package | sort)
if [ "$built" != "$expected" ]; then
  echo "The package's build links:"; echo "$built"
  echo "It should link:"; echo "$expected"
  exit 1
fi
