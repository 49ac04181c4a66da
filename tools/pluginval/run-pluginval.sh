#!/usr/bin/env bash
# Builds pluginval 1.0.3 against Debian's JUCE and validates the built
# plug-ins with it. pluginval's source cannot be fetched by CI (no network
# beyond the package registries), so this is a check run by hand:
#   run-pluginval.sh SOURCE_DIR [SEEDS...]
# SOURCE_DIR holds pluginval v1.0.3 (for example `git archive v1.0.3` of a
# fetched copy). It is patched (pluginval-1.0.3-debian-juce.patch: Debian's
# JUCE through find_package, LV2 hosting switched on, system codecs, LV2 URIs
# kept as identifiers) and built once into SOURCE_DIR/build. Then every
# format is validated at strictness 10, without randomisation and with
# --randomise for each seed (default 1..10). Logs go to SOURCE_DIR/logs.
# JUCE 7.0.5's LV2 host finds plug-ins by URI in ~/.lv2 only, so the LV2
# runs use a private HOME holding a link to the built bundle.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
src="$(cd "${1:?usage: $0 SOURCE_DIR [SEEDS...]}" && pwd)"; shift
seeds=("$@"); [ ${#seeds[@]} -eq 0 ] && seeds=(1 2 3 4 5 6 7 8 9 10)
artefacts="${BUILD_DIR:-$root/build}/src/Stompkin_artefacts/Release"

apt-get install -y -q --no-install-recommends ladspa-sdk >/dev/null
if [ ! -f "$src/.debian-juce-patched" ]; then
  patch -d "$src" -p1 < "$here/pluginval-1.0.3-debian-juce.patch"
  touch "$src/.debian-juce-patched"
fi
cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLUGINVAL_FETCH_JUCE=OFF >/dev/null
cmake --build "$src/build" --parallel "$(nproc)"
pluginval="$src/build/pluginval_artefacts/Release/pluginval"

home="$src/home"; mkdir -p "$home/.lv2"
ln -sfn "$artefacts/LV2/Stompkin.lv2" "$home/.lv2/Stompkin.lv2"
lv2_uri="$(sed -n 's/^<\(https[^>]*\)>$/\1/p' "$artefacts/LV2/Stompkin.lv2/manifest.ttl" | head -1)"

run() {
  local name="$1" target="$2"; shift 2
  local out="$src/logs/$name"; mkdir -p "$out"
  local status=0
  env HOME="$home" xvfb-run -a "$pluginval" --strictness-level 10 --timeout-ms 600000 "$@" \
    --output-dir "$out" --validate "$target" > "$out/stdout.txt" 2>&1 || status=$?
  echo "$name: exit $status"
}

for format in vst3 lv2; do
  target="$artefacts/VST3/Stompkin.vst3"; [ "$format" = lv2 ] && target="$lv2_uri"
  run "$format-plain" "$target"
  for seed in "${seeds[@]}"; do run "$format-seed$seed" "$target" --randomise --random-seed "$seed"; done
done
