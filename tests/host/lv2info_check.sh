#!/usr/bin/env bash
# lv2info (lilv) must find the bundle by its absolute URI, file it as a
# distortion plug-in, and see two audio inputs and outputs and one control
# input per parameter, each with its range and default (plus the host's
# enable switch and the latency output).
#   lv2info_check.sh PLUGIN_URI BUNDLE_FOLDER PARAMETER_COUNT
set -euo pipefail
uri="$1"; bundle="$2"; expected_parameters="$3"

# Only this bundle and LV2's own description of its classes (from lv2-dev),
# whatever else the machine has installed.
world="$(mktemp -d)"; trap 'rm -rf "$world"' EXIT
ln -s "$(realpath "$bundle")" "$world/Stompkin.lv2"
ln -s /usr/lib/lv2/core.lv2 "$world/core.lv2"
info=$(LV2_PATH="$world" lv2info "$uri")

echo "$info" | grep -q "^$uri\$" || { echo "lv2info did not find $uri"; exit 1; }
class=$(echo "$info" | sed -n 's/^\tClass: *//p')
echo "class: $class"

# One line per port: its types, symbol, name, range and default.
ports=$(echo "$info" | awk '
  /^\tPort [0-9]+:/ { if (port != "") print port; port = $2 }
  /lv2core#(Audio|Control|Input|Output)Port/ { sub(/.*#/, ""); port = port " " $0 }
  /^\t\t(Symbol|Minimum|Maximum|Default):/ { port = port " " $1 $2 }
  END { if (port != "") print port }')
echo "$ports"

count() { echo "$ports" | grep -c "$@" || true; }
audio_in=$(count -E "AudioPort.*InputPort|InputPort.*AudioPort")
audio_out=$(count -E "AudioPort.*OutputPort|OutputPort.*AudioPort")
# A parameter's control input has a range and a default; the enable switch is the host's.
parameters=$(echo "$ports" | grep -E "ControlPort" | grep -E "InputPort" | grep -v "Symbol:enabled" \
  | grep "Minimum:" | grep "Maximum:" | grep -c "Default:" || true)
echo "audio inputs: $audio_in, audio outputs: $audio_out, parameter control inputs with range and default: $parameters"

[ "$class" = "Distortion Plugin" ] && [ "$audio_in" -eq 2 ] && [ "$audio_out" -eq 2 ] && [ "$parameters" -eq "$expected_parameters" ] \
  && [ "$(count "Symbol:enabled")" -eq 1 ] && [ "$(count -E "OutputPort.*Symbol:latency|Symbol:latency")" -eq 1 ]
