#!/usr/bin/env bash
# Makes the factory presets in Factory/ from factory-bank.txt with the
# plug-in's own preset writer.
#
#   make-factory-presets.sh                    build the generator, rewrite Factory/
#   make-factory-presets.sh --check GENERATOR  compare Factory/ with a fresh run (the test suite)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
bank="$here/factory-bank.txt"

if [ "${1:-}" = "--check" ]; then
  generator="$2"
  fresh="$(mktemp -d)"
  trap 'rm -rf "$fresh"' EXIT
  "$generator" "$bank" "$fresh"
  if ! diff -r "$fresh" "$here/Factory"; then
    echo "Factory/ differs from factory-bank.txt: run resources/presets/make-factory-presets.sh" >&2
    exit 1
  fi
  echo "Factory/ matches factory-bank.txt ($(ls "$fresh" | wc -l) presets)"
  exit 0
fi

build_dir="${BUILD_DIR:-$root/build}"
cmake --build "$build_dir" --target stompkin-factory-presets
rm -f "$here"/Factory/*.vlp
"$build_dir/stompkin-factory-presets" "$bank" "$here/Factory"
echo "Wrote $(ls "$here/Factory" | wc -l) presets to $here/Factory; rebuild the plug-in to embed them."
