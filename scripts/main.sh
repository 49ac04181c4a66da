#!/usr/bin/env bash
# Sets up the machine, builds the plug-in and the renderer (not the tests or
# benchmarks), installs the plug-in for the current user and renders the demo
# phrase through the installed plug-in.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
artefacts="$build_dir/src/Stompkin_artefacts/Release"

started=$SECONDS
elapsed() { local s=$((SECONDS - started)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }
phase() { echo; echo "== [$(elapsed)] $*"; }

phase "deps: installing the Debian packages that are missing"
"$root/scripts/install-deps.sh"

phase "configure: $build_dir"
"$root/scripts/build.sh" --configure

# The plug-in's formats, as resources/packaging/formats.txt lists them.
formats=($(grep -v '^[[:space:]]*\(#\|$\)' "$root/resources/packaging/formats.txt" | awk '{ print $1 }' | sort -u))
phase "build: the plug-in (${formats[*]}) and stompkin-render"
"$root/scripts/build.sh" "${formats[@]/#/Stompkin_}" stompkin-render

phase "install: the plug-in for this user"
"$root/resources/packaging/install.sh" "$artefacts"
echo "The factory presets are written to ${XDG_DATA_HOME:-$HOME/.local/share}/Velmora/Presets/Stompkin/Factory"
echo "the first time a host opens the plug-in; see the README for rescanning in your host."

# The demo phrase through the installed VST3, at three settings, each with a picture.
phase "render: the demo phrase through the installed VST3"
render="$build_dir/tools/stompkin-render"
demo="$root/resources/demo/demo-phrase.wav"
out="$root/out"
mkdir -p "$out"
render_demo() {
  local name="$1"; shift
  echo
  echo "-- $name: $*"
  "$render" "$demo" "$out/$name.wav" --plot "$out/$name.png" "$@"
}
render_demo default
render_demo high-sustain --set DIST=0.95 --set TONELO=0.65
render_demo hq-high-sustain --hq --set DIST=0.95 --set TONELO=0.65
echo
echo "Demo renders and pictures are in $out"

phase "done in $(elapsed)"
