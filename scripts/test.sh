#!/usr/bin/env bash
# Sets up the machine, builds, and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh" --tests
"$root/scripts/build.sh"

cd "$build_dir"
# Without a display, one virtual screen serves the whole run. Otherwise a test
# program that starts a private screen can be handed :0, and the programs that
# fall back to :0 lose their connection when it stops that screen.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" \
    ctest --output-on-failure --parallel "$(nproc)" "$@"
fi
ctest --output-on-failure --parallel "$(nproc)" "$@"
