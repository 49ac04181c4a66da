#!/usr/bin/env bash
# Configures build/ once (override with BUILD_DIR) and builds into it.
#   build.sh               everything: plug-in, tools, tests and benchmarks
#   build.sh TARGET...     only these targets and what they need
#   build.sh --configure   configure only
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
[ "${1:-}" = "--configure" ] && exit 0

targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
