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

phase "build: the VST3, LV2 and Standalone plug-in and stompkin-render"
"$root/scripts/build.sh" Stompkin_VST3 Stompkin_LV2 Stompkin_Standalone stompkin-render

phase "install: the plug-in for this user"
vst3_dir="$HOME/.vst3"
lv2_dir="$HOME/.lv2"
bin_dir="$HOME/.local/bin"
mkdir -p "$vst3_dir" "$lv2_dir" "$bin_dir"

# Replace whole bundles so no stale file of an older build survives.
rm -rf "$vst3_dir/Stompkin.vst3" "$lv2_dir/Stompkin.lv2"
cp -r "$artefacts/VST3/Stompkin.vst3" "$vst3_dir/"
cp -r "$artefacts/LV2/Stompkin.lv2" "$lv2_dir/"
# The factory bank as VST3 presets, where VST3 hosts look for a vendor's presets.
vst3_presets="$vst3_dir/presets/Velmora/Stompkin"
mkdir -p "$vst3_presets"
cp "$artefacts/VST3/presets/Velmora/Stompkin/"*.vstpreset "$vst3_presets/"
install -m 755 "$artefacts/Standalone/Stompkin" "$bin_dir/Stompkin"

echo "Installed:"
echo "  VST3        $vst3_dir/Stompkin.vst3"
echo "  LV2         $lv2_dir/Stompkin.lv2 (with the factory bank as LV2 presets)"
echo "  presets     $vst3_presets (the factory bank for VST3 hosts)"
echo "  Standalone  $bin_dir/Stompkin"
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
