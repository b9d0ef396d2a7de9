#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing), then
# configures and builds into build/. Sourced by run.sh and test.sh.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev googletest libbenchmark-dev
          qt6-base-dev fonts-dejavu-core poppler-utils sqlite3 man-db txt2pdbdoc zlib1g-dev
          clang libclang-rt-14-dev
          qt6-svg-dev desktop-file-utils appstream shared-mime-info)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  install=(apt-get install -y --no-install-recommends "${missing[@]}")
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    apt-get update -qq >&2
    DEBIAN_FRONTEND=noninteractive "${install[@]}" >&2
  elif command -v sudo >/dev/null 2>&1; then
    echo "Installing: ${missing[*]}" >&2
    sudo apt-get update -qq >&2
    sudo env DEBIAN_FRONTEND=noninteractive "${install[@]}" >&2
  else
    echo "Missing packages. Install them with:" >&2
    echo "  ${install[*]}" >&2
    exit 1
  fi
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja >&2
cmake --build "$root/build" >&2
