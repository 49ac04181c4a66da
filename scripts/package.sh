#!/usr/bin/env bash
# Makes the installable packages from the release build (build/, or
# BUILD_DIR) into dist/ (or DIST_DIR):
#   stompkin_VERSION_ARCH.deb               Debian and Ubuntu: sudo apt install ./stompkin_*.deb
#   stompkin-VERSION-linux-ARCH.tar.gz      other distributions: unpack, then ./install.sh
#
#   package.sh win64    cross-builds for Windows (build-win64/) and makes
#   Stompkin-VERSION-windows-x64-setup.exe  the installer (NSIS; /S installs silently)
#   Stompkin-VERSION-windows-x64.zip        the same files, for installing by hand
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
dist="${DIST_DIR:-$root/dist}"

if [ "${1:-}" = "win64" ]; then
  exec "$root/scripts/package-windows.sh"
fi

"$root/scripts/install-deps.sh"
formats=($(grep -v '^[[:space:]]*\(#\|$\)' "$root/resources/packaging/formats.txt" | awk '{ print $1 }' | sort -u))
BUILD_DIR="$build_dir" "$root/scripts/build.sh" "${formats[@]/#/Stompkin_}" stompkin-render stompkin_package_docs

mkdir -p "$dist"
cpack --config "$build_dir/CPackConfig.cmake" -B "$dist" -G DEB
rm -rf "$dist/_CPack_Packages"
"$root/scripts/make-tarball.sh" "$build_dir" "$dist"
echo
ls -l "$dist"/stompkin_*.deb "$dist"/stompkin-*.tar.gz
