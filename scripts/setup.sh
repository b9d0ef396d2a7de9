#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing), then
# configures and builds into build/. Run by run.sh, test.sh, package.sh and bench:
#   scripts/setup.sh --programs   what the programs need, and velconv alone (run.sh)
#   scripts/setup.sh              that, and what the tests, benchmarks, fuzzing and the
#                                 package need; everything built (test.sh)
#   --web                         with --programs: also what scripts/web.sh needs (run.sh --web)
#   --list                        only lists the packages the choice needs, one a line
set -euo pipefail

# What the programs need to build and run.
program_packages=(
  g++
  cmake
  ninja-build
  pkg-config
  qt6-base-dev
  fonts-dejavu-core
  txt2pdbdoc
  libsqlite3-dev
  libisal-dev
  nlohmann-json3-dev
  zlib1g-dev
)

# What the tests, benchmarks, fuzzing and the Debian package add. One package a line:
# append new ones here.
test_packages=(
  libgtest-dev
  libgmock-dev
  googletest
  libbenchmark-dev
  poppler-utils
  sqlite3
  man-db
  clang
  libclang-rt-14-dev
  qt6-svg-dev
  desktop-file-utils
  appstream
  shared-mime-info
  xdg-utils
  libglib2.0-bin
  python3
  xvfb
  openbox
  xdotool
  x11-utils
  libx11-6
  libxfixes3
  python3-openpyxl
  libreoffice-calc-nogui
  gnumeric
  libexpat1-dev
  clang-tidy
  clang-format
)

# The web page: Emscripten builds it (scripts/web.sh); its tests run Node.js and a
# headless Chromium driven by chromium-driver.
web_packages=(
  emscripten
  nodejs
  node-acorn
  chromium
  chromium-driver
  python3-selenium
)

# What run.sh builds: the program it runs, velconv, with its companion velconv-qt (a
# third of the build; ferrovo and the rest come with the whole build of test.sh, or
# with `cmake --build build --target ferrovo makedoc jconv95`).
program_targets=(velconv velconv-qt)

programs_only=false
with_web=false
list_only=false
for arg in "$@"; do
  case "$arg" in
    --programs) programs_only=true ;;
    --web) with_web=true ;;
    --list) list_only=true ;;
    *) echo "usage: $0 [--programs] [--web] [--list]" >&2; exit 2 ;;
  esac
done

packages=("${program_packages[@]}")
if ! $programs_only; then packages+=("${test_packages[@]}" "${web_packages[@]}"); fi
if $programs_only && $with_web; then packages+=("${web_packages[@]}"); fi
if $list_only; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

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
if $programs_only; then
  cmake --build "$root/build" --target "${program_targets[@]}" >&2
else
  cmake --build "$root/build" >&2
fi
