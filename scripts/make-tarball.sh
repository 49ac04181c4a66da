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
mkdir -p "$stage/$name" "$out_dir"
# Every item of formats.txt at the path install.sh looks for it.
grep -v '^[[:space:]]*\(#\|$\)' "$root/resources/packaging/formats.txt" | while read -r format kind item place system; do
  mkdir -p "$(dirname "$stage/$name/$item")"
  cp -R "$artefacts/$item" "$stage/$name/$item"
done
cp "$root/resources/packaging/install.sh" "$root/resources/packaging/formats.txt" "$root/LICENSE" "$stage/$name/"
find "$stage/$name" -type f \( -name '*.so' -o -perm -u+x \) ! -name install.sh -exec strip --strip-unneeded {} + 2>/dev/null || true
tar -C "$stage" --owner=0 --group=0 -czf "$out_dir/$name.tar.gz" "$name"
echo "$out_dir/$name.tar.gz"
