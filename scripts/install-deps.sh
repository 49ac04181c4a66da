#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need.
# Idempotent: packages already present are skipped, so repeated runs are quick.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  juce-modules-source juce-tools
  libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
  libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev
  libxrandr-dev libxrender-dev libgl-dev libcurl4-openssl-dev
  libflac-dev libvorbis-dev libogg-dev
  # SIMDe: the portable SSE interface the DSP lanes are written against.
  libsimde-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # LV2: lilv's tools and library (the tests' own LV2 host), the specification
  # with lv2_validate, and sordi, which lv2_validate runs.
  lilv-utils liblilv-dev lv2-dev sordi
  xvfb xauth python3 fonts-dejavu-core
  # The package test checks the Debian package with lintian.
  lintian
  # The sanitizer trees and fuzz targets (scripts/sanitize.sh): clang with its
  # sanitizer and libFuzzer runtimes, and the symbolizer for readable reports.
  clang-14 libclang-rt-14-dev llvm-14
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
