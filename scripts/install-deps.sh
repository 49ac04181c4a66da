#!/usr/bin/env bash
# Installs the Debian packages that are missing:
#   install-deps.sh           what the build and the demo need (main.sh, package.sh)
#   install-deps.sh --tests   that, and what the tests, the sanitizer trees and
#                             the package checks need (test.sh, sanitize.sh)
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
  # The build configures its test programs and benchmarks too (test.sh
  # reuses the tree), so their libraries are part of it; the tools that only
  # run the tests are not.
  libgtest-dev libgmock-dev libbenchmark-dev liblilv-dev
  python3
)

test_packages=(
  # LV2: lilv's tools, the LV2 headers and schemas with lv2_validate, and sordi, which
  # lv2_validate runs.
  lilv-utils lv2-dev sordi
  # Real hosts the host tests drive: jalv on a JACK server with the dummy
  # driver, and Ardour 7 headless (ardour7-lua) with its VST3 scanner.
  jalv jackd2 ardour
  # One virtual screen for the editor's tests, and fonts for the names in
  # other scripts they draw: DejaVu has symbols such as U+2620, Droid Sans
  # Fallback (one small TrueType file) Chinese and Japanese.
  xvfb xauth fonts-dejavu-core fonts-droid-fallback
  # The package test checks the Debian package with lintian.
  lintian
  # The sanitizer trees and fuzz targets (scripts/sanitize.sh): clang with its
  # sanitizer and libFuzzer runtimes, and the symbolizer for readable reports.
  clang-14 libclang-rt-14-dev llvm-14
)

if [ "${1:-}" = "--tests" ]; then
  packages+=("${test_packages[@]}")
fi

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
