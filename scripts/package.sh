#!/usr/bin/env bash
# Builds the Debian package of the programs, build-package/velmora_VERSION_ARCH.deb, checks that
# it holds every file of packaging/installed-files, and runs lintian on it (the script
# fails on a lintian error; warnings are shown). With --install it then installs the
# package with apt-get and tries the installed copy: dpkg -L, velconv --version,
# man velconv, ferrovo --registered, and the desktop validators on the installed files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
install=false
case "${1:-}" in
  "") ;;
  --install) install=true ;;
  *) echo "usage: $0 [--install]" >&2; exit 2 ;;
esac

# The programs' packages (as setup.sh lists them), and what packing and checking need
# besides: Qt SVG renders the icons, the desktop validators and shared-mime-info check
# the desktop files, dpkg-shlibdeps (dpkg-dev) and file find the libraries' packages,
# lintian checks the result.
mapfile -t program_packages < <(bash "$root/scripts/setup.sh" --programs --list)
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else echo "Run as root, or install sudo: $*" >&2; exit 1
  fi
}
missing=()
for p in "${program_packages[@]}" qt6-svg-dev desktop-file-utils appstream shared-mime-info dpkg-dev file lintian; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}" >&2
  as_root apt-get update -qq >&2
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
fi

# A build of its own without the tests and benchmarks (packaging/PackageBuild.cmake), so
# that everything it builds, which is what cpack's install step asks for, is what the
# package installs; on every core.
build="$root/build-package"
cmake -S "$root" -B "$build" -G Ninja -C "$root/packaging/PackageBuild.cmake" >&2
cmake --build "$build" --parallel "$(nproc)" >&2
rm -f "$build"/velmora_*.deb
(cd "$build" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build" >&2)
debs=("$build"/velmora_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "cpack made no package" >&2; exit 1; }

# Every listed file is in the package under /usr (manual pages compressed), and the
# Debian files besides.
listed() {
  grep -v '^#' "$root/packaging/installed-files" | sed -e 's|^|/usr/|' -e 's|\(/man/man[0-9]/.*\)$|\1.gz|'
  echo /usr/share/doc/velmora/changelog.gz
}
check_files() {  # the package's file list on standard input
  local held missing_files
  held=$(sed -e 's|^\./|/|')
  missing_files=$(listed | while read -r f; do grep -qxF "$f" <<<"$held" || echo "$f"; done)
  if [ -n "$missing_files" ]; then
    echo "Not in the package:" >&2
    echo "$missing_files" >&2
    return 1
  fi
}
dpkg-deb --fsys-tarfile "$deb" | tar -t | check_files
dpkg-deb --field "$deb" >&2

# lintian: errors fail the script, warnings are listed.
lintian --fail-on error "$deb" >&2 || { echo "lintian found errors" >&2; exit 1; }

if $install; then
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >&2
  dpkg -L velmora | check_files
  velconv --version >&2
  MANPAGER=cat MANWIDTH=80 man velconv | sed -n '1,5p' >&2
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    VELMORA_REGISTRY="$home/registry.reg" ferrovo --registered >&2
  desktop-file-validate /usr/share/applications/velconv.desktop /usr/share/applications/ferrovo.desktop
  appstreamcli validate --no-net /usr/share/metainfo/org.velmora.velconv.metainfo.xml \
    /usr/share/metainfo/org.velmora.ferrovo.metainfo.xml >&2
  echo "Installed: $(dpkg-query -W -f='${Package} ${Version}' velmora)" >&2
fi
echo "$deb"
