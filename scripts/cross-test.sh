#!/usr/bin/env bash
# Builds the plug-in for another processor with Debian's cross toolchain and
# tests it there under qemu-user:
#   cross-test.sh aarch64     64-bit ARM Linux, into build-aarch64/
#   cross-test.sh win64       64-bit Windows, into build-win64/, tested under Wine
#                             (scripts/cross-test-windows.sh)
#
# Phases: the packages (the native ones of install-deps.sh, then the cross
# compiler, qemu-user and the arm64 multiarch -dev packages JUCE links),
# configure and build (the VST3, LV2 and Standalone plug-in, stompkin-render
# and the in-process test programs), the test programs under qemu with the
# golden renders held to bit identity, and the demo phrase rendered through
# the aarch64 VST3 and LV2 bundles by the aarch64 renderer under qemu,
# compared with the same renders through the native build.
# Override the trees with CROSS_BUILD_DIR and BUILD_DIR (the native one).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

arch="${1:-}"
case "$arch" in
  aarch64) triplet=aarch64-linux-gnu; debian_arch=arm64; elf_machine="ARM aarch64" ;;
  win64) exec "$root/scripts/cross-test-windows.sh" ;;
  *) echo "usage: $0 aarch64|win64" >&2; exit 2 ;;
esac
cross_dir="${CROSS_BUILD_DIR:-$root/build-$arch}"
native_dir="${BUILD_DIR:-$root/build}"
# The cross toolchain's C library, not the multiarch one (see the toolchain file).
emulator=(qemu-aarch64 -L "/usr/$triplet" -E "LD_LIBRARY_PATH=/usr/$triplet/lib")

started=$SECONDS
elapsed() { local s=$((SECONDS - started)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }
phase() { echo; echo "== [$(elapsed)] $*"; }

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

# The cross compiler and emulator, and the target's -dev packages of what
# JUCE links (the native list of install-deps.sh, plus the image libraries
# Debian's JUCE links to); JUCE's own build-time tools stay native.
install_cross_packages() {
  local packages=(
    "g++-$triplet" qemu-user file
  )
  local target_dev=(
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev
    libxrandr-dev libxrender-dev libgl-dev libcurl4-openssl-dev
    libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev
    libgtest-dev
  )
  local p
  for p in "${target_dev[@]}"; do packages+=("$p:$debian_arch"); done

  if ! dpkg --print-foreign-architectures | grep -qx "$debian_arch"; then
    echo "Adding the $debian_arch architecture to dpkg"
    $sudo_cmd dpkg --add-architecture "$debian_arch"
  fi
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo_cmd apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

phase "deps: the native packages, then the $arch cross toolchain, qemu-user and $debian_arch libraries"
"$root/scripts/install-deps.sh"
install_cross_packages

phase "configure: $cross_dir"
if [ ! -f "$cross_dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$cross_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$triplet.toolchain.cmake" \
    -DSTOMPKIN_BUILD_BENCHMARKS=OFF
fi

phase "build: the VST3, LV2 and Standalone plug-in, stompkin-render and the in-process tests for $arch"
cmake --build "$cross_dir" --parallel "$(nproc)" --target \
  Stompkin_VST3 Stompkin_LV2 Stompkin_Standalone stompkin-render stompkin_unit_tests stompkin_realtime_tests

artefacts="$cross_dir/src/Stompkin_artefacts/Release"
vst3_binary="$artefacts/VST3/Stompkin.vst3/Contents/$arch-linux/Stompkin.so"
for binary in "$vst3_binary" "$artefacts/LV2/Stompkin.lv2/libStompkin.so" "$artefacts/Standalone/Stompkin"; do
  description="$(file -b "$binary")"
  echo "$binary: $description"
  if [[ "$description" != *"$elf_machine"* ]]; then
    echo "error: $binary is not built for $elf_machine" >&2
    exit 1
  fi
done

# The in-process suite: the circuit and its lanes against the scalar model,
# the half-band stages against JUCE's oversampler, the golden renders (held
# to every bit, not only to the error-to-signal bound), the processor, its
# state and presets; and the real-time check of the processing path. The
# editor's tests are left to the native run: they test drawing, not the
# processor's arithmetic.
phase "test: the in-process suite of the $arch build under qemu-user"
STOMPKIN_GOLDEN_BIT_EXACT=1 "${emulator[@]}" "$cross_dir/tests/stompkin_unit_tests" --gtest_brief=1
"${emulator[@]}" "$cross_dir/tests/stompkin_realtime_tests" --gtest_brief=1

# The renderer loads a bundle exactly as a host does; each render, through
# the VST3 or the LV2, must come out byte for byte as the native one.
phase "render: the demo phrase through the $arch bundles under qemu-user and through the native ones"
"$root/scripts/build.sh" stompkin-render Stompkin_VST3 Stompkin_LV2 >/dev/null
native_artefacts="$native_dir/src/Stompkin_artefacts/Release"
renders="$(mktemp -d)"
trap 'rm -rf "$renders"' EXIT
mkdir -p "$renders/home"
render_both() { # name, format (vst3 or lv2), renderer options...
  local name="$1" format="$2"; shift 2
  local native_plugin="$native_artefacts/VST3/Stompkin.vst3" cross_plugin="$artefacts/VST3/Stompkin.vst3" options=()
  if [ "$format" = lv2 ]; then
    native_plugin="$native_artefacts/LV2/Stompkin.lv2" cross_plugin="$artefacts/LV2/Stompkin.lv2" options=(--lv2)
  fi
  local demo="$root/resources/demo/demo-phrase.wav"
  # LV2 hosts also scan the standard folders, and a Stompkin installed in
  # ~/.lv2 has the same URI: the renders run with an empty home folder.
  HOME="$renders/home" \
    "$native_dir/tools/stompkin-render" "$demo" "$renders/$name-native.wav" --plugin "$native_plugin" "${options[@]}" "$@" >/dev/null
  HOME="$renders/home" \
    "${emulator[@]}" "$cross_dir/tools/stompkin-render" "$demo" "$renders/$name-$arch.wav" --plugin "$cross_plugin" "${options[@]}" "$@" >/dev/null
  if cmp -s "$renders/$name-native.wav" "$renders/$name-$arch.wav"; then
    echo "$name ($format): identical"
  else
    echo "error: $name ($format): the $arch render differs from the native one" >&2
    cmp "$renders/$name-native.wav" "$renders/$name-$arch.wav" | head -1 >&2 || true
    return 1
  fi
}
render_both default vst3
render_both high-sustain-hq vst3 --hq --set DIST=0.95 --set TONELO=0.65
render_both default lv2
render_both gated-fuzz lv2 --set DIST=1.0 --set IGAIN=+6dB --set COMP=0.55 --block 100

phase "done in $(elapsed): the $arch bundles are in $artefacts"
