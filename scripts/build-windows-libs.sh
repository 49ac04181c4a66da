#!/usr/bin/env bash
# Builds the image and codec libraries Debian's JUCE links (libpng,
# libjpeg-turbo, libogg, libvorbis, FLAC) as static 64-bit Windows libraries,
# from Debian's own source packages, with the MinGW-w64 compilers. Debian
# ships a Windows zlib (libz-mingw-w64-dev) but none of these.
#
#   build-windows-libs.sh      prints the folder that holds them (include/, lib/, lib/pkgconfig/)
#
# The result is kept in the user's cache folder under a name made from this
# recipe and the source versions, so every clone and every CI run after the
# first reuses it (about 6 minutes of compiling otherwise). Override the
# cache with STOMPKIN_CACHE_DIR. Progress goes to stderr.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${STOMPKIN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/stompkin}"
sources=(libpng1.6 libjpeg-turbo libogg libvorbis flac)
# Raise when the way they are built below changes: the cache is kept by this and the source versions.
recipe=2

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

# apt-get source needs the deb-src lines of the machine's own Debian archive:
# its first entry (the main archive; the security mirror serves no sources).
enable_source_packages() {
  local list=/etc/apt/sources.list.d/stompkin-deb-src.sources
  if [ -f "$list" ]; then return; fi
  echo "Adding deb-src entries for Debian's source packages ($list)" >&2
  awk 'NF == 0 { exit } /^Types:/ { print "Types: deb-src"; next } { print }' /etc/apt/sources.list.d/debian.sources \
    | $sudo_cmd tee "$list" >/dev/null
  $sudo_cmd apt-get update -q >&2
}

source_versions() {
  local p
  for p in "${sources[@]}"; do
    apt-cache showsrc "$p" | awk '/^Version:/ { print $2; exit }'
  done
}

enable_source_packages
key="$( (echo "recipe $recipe"; source_versions) | sha256sum | cut -c1-16)"
prefix="$cache/win64-libs-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# Builds of older versions of this script or of the sources are not used again.
find "$cache" -maxdepth 1 -name 'win64-libs-*' ! -name "win64-libs-$key" -exec rm -rf {} + 2>/dev/null || true

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"

(cd "$work" && apt-get source -q "${sources[@]}" >&2)

toolchain="$root/cmake/x86_64-w64-mingw32.toolchain.cmake"
# Each library finds the ones built before it, never the build machine's.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig"
build() { # source-folder-glob, cmake options...
  local folder
  folder="$(ls -d "$work"/$1 | head -1)"
  shift
  echo "== building $(basename "$folder") for Windows" >&2
  cmake -S "$folder" -B "$folder/build-win64" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@" >&2
  cmake --build "$folder/build-win64" --parallel "$(nproc)" >&2
  cmake --install "$folder/build-win64" >&2
}

build "libogg-*" -DINSTALL_DOCS=OFF
build "libvorbis-*" -DOGG_ROOT="$prefix"
# The stack protector would pull in libssp; the plug-in is built without it.
build "flac-*" -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF \
  -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
build "libpng1.6-*" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
build "libjpeg-turbo-*" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF

# JUCE's JPEG loader defines JPEG_INTERNALS and so includes jpegint.h, which
# the library does not install.
cp "$(ls -d "$work"/libjpeg-turbo-*/jpegint.h | head -1)" "$prefix/include/"
# It also includes jpeglib.h inside a namespace of its own and uses the
# namespace's `boolean`; jconfig.h leaves the typedef out once Windows'
# rpcndr.h has declared a global one, so it is made unconditional (the same
# type, unsigned char).
sed -i '/^#ifndef __RPCNDR_H__/,/^#endif/{/^#ifndef __RPCNDR_H__/d;/^#endif/d}' "$prefix/include/jconfig.h"

touch "$prefix/.complete"
echo "$prefix"
