#!/usr/bin/env bash
# Opens the built Standalone on a private virtual screen with a private data
# folder and saves the editor at its default size (933 x 720) as a PNG:
#   tools/screenshots/editor-screenshot.sh [OUT.png]   (default docs/editor.png)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:-$root/docs/editor.png}"
app="${BUILD_DIR:-$root/build}/src/Stompkin_artefacts/Release/Standalone/Stompkin"

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "needs xvfb, xdotool and imagemagick (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done
[ -x "$app" ] || { echo "build the Standalone first: $app" >&2; exit 1; }

work="$(mktemp -d)"
fifo="$work/display"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
read -r number <"$fifo"
export DISPLAY=":$number" HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_DATA_HOME"

"$app" >/dev/null 2>&1 &
for _ in $(seq 50); do
  window="$(xdotool search --name '^Stompkin$' 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "${window:-}" ] || { echo "the Standalone did not open a window" >&2; exit 1; }
sleep 2 # first paint

# The editor fills the bottom of the Standalone's window, under its option bars.
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window "$window" "$work/window.png"
convert "$work/window.png" -crop "933x720+$(( (WIDTH - 933) / 2 ))+$(( HEIGHT - 720 - 1 ))" +repage "$out"
echo "wrote $out"
