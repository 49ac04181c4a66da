#!/usr/bin/env bash
# Packs the built VST3, LV2 and Standalone with an install script for other
# distributions: OUT_DIR/stompkin-VERSION-linux-ARCH.tar.gz
#   scripts/make-tarball.sh BUILD_DIR OUT_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$1"
out_dir="$2"
artefacts="$build_dir/src/Stompkin_artefacts/Release"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")"
arch="$(basename "$(dirname "$(find "$artefacts/VST3/Stompkin.vst3/Contents" -name Stompkin.so | head -1)")")"
arch="${arch%-linux}"
name="stompkin-$version-linux-$arch"

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name/presets" "$out_dir"
cp -R "$artefacts/VST3/Stompkin.vst3" "$artefacts/LV2/Stompkin.lv2" "$stage/$name/"
cp "$artefacts/VST3/presets/Velmora/Stompkin/"*.vstpreset "$stage/$name/presets/"
cp "$artefacts/Standalone/Stompkin" "$stage/$name/Stompkin"
cp "$root/resources/packaging/install.sh" "$root/LICENSE" "$stage/$name/"
strip --strip-unneeded "$stage/$name/Stompkin" "$stage/$name/Stompkin.vst3/Contents/"*/Stompkin.so \
  "$stage/$name/Stompkin.lv2/"*.so 2>/dev/null || true
tar -C "$stage" --owner=0 --group=0 -czf "$out_dir/$name.tar.gz" "$name"
echo "$out_dir/$name.tar.gz"
