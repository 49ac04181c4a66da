#!/bin/sh
# Installs Stompkin for the current user from this folder, on any Linux:
#   ./install.sh              the VST3, the LV2 and the Standalone
#   ./install.sh --uninstall  removes them again (presets and settings stay)
# Hosts find ~/.vst3 and ~/.lv2 without configuration; rescan in the host
# after installing.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
vst3="$HOME/.vst3"
lv2="$HOME/.lv2"
bin="$HOME/.local/bin"
presets="$vst3/presets/Velmora/Stompkin"

if [ "${1:-}" = "--uninstall" ]; then
  rm -rf "$vst3/Stompkin.vst3" "$lv2/Stompkin.lv2" "$presets" "$bin/Stompkin"
  echo "Removed Stompkin from $vst3, $lv2 and $bin."
  exit 0
fi

mkdir -p "$vst3" "$lv2" "$bin" "$presets"
# Whole bundles are replaced, so no file of an older version survives.
rm -rf "$vst3/Stompkin.vst3" "$lv2/Stompkin.lv2"
cp -R "$here/Stompkin.vst3" "$vst3/"
cp -R "$here/Stompkin.lv2" "$lv2/"
cp "$here/presets/"*.vstpreset "$presets/"
cp "$here/Stompkin" "$bin/Stompkin"
chmod 755 "$bin/Stompkin"

echo "Installed:"
echo "  VST3        $vst3/Stompkin.vst3 (factory presets in $presets)"
echo "  LV2         $lv2/Stompkin.lv2"
echo "  Standalone  $bin/Stompkin"
