#!/usr/bin/env bash
# lilv must find the bundle by its absolute URI and see two audio inputs and two audio outputs.
set -euo pipefail
uri="$1"
info=$(lv2info "$uri")
echo "$info" | grep -q "^$uri\$" || { echo "lv2info did not find $uri"; exit 1; }
count() { echo "$info" | grep -A1 "lv2core#AudioPort" | grep -c "$1" || true; }
inputs=$(count "lv2core#InputPort")
outputs=$(count "lv2core#OutputPort")
echo "audio inputs: $inputs, audio outputs: $outputs"
[ "$inputs" -eq 2 ] && [ "$outputs" -eq 2 ]
