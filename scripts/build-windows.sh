#!/usr/bin/env bash
# Cross-builds the plug-in for 64-bit Windows into build-win64/ (or
# WIN64_BUILD_DIR): the VST3, the Standalone, stompkin-render and, unless
# told --no-tests, the test programs that run under Wine.
#
# Phases: the packages (MinGW-w64's POSIX-thread compilers, Wine, NSIS and
# the Windows zlib), the image and codec libraries built once from Debian's
# sources (build-windows-libs.sh, cached), then configure and build. Build
# steps that run a program of the build (the host presets are written by
# the plug-in's own code) run it under Wine, in a prefix kept in the cache.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${WIN64_BUILD_DIR:-$root/build-win64}"
cache="${STOMPKIN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/stompkin}"

targets=(Stompkin_VST3 Stompkin_Standalone stompkin-render)
[ "${1:-}" = "--no-tests" ] || targets+=(stompkin_unit_tests stompkin_realtime_tests stompkin_vst3_host_tests)

install_windows_packages() {
  local packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                  libz-mingw-w64-dev wine wine64 nsis zip unzip xvfb xauth) missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    echo "Installing: ${missing[*]}"
    $sudo_cmd apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

"$root/scripts/install-deps.sh"
install_windows_packages
libs="$("$root/scripts/build-windows-libs.sh")"

# Wine for the build's own steps: quiet, and in a prefix of its own.
export WINEDEBUG=-all WINEPREFIX="$cache/wine-build-prefix"
[ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1 || true

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.toolchain.cmake" \
    -DSTOMPKIN_WINDOWS_LIBS="$libs" -DSTOMPKIN_BUILD_BENCHMARKS=OFF
fi
cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]}"
