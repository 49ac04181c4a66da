#!/usr/bin/env bash
# lv2apply (lilv's file renderer) runs the LV2 with no features at all and
# controls by port symbol, one frame per run. Its output must be the samples
# stompkin-render gets through the VST3 with the same settings, bit for bit.
# Before the plug-in had control ports lv2apply refused it outright.
#   lv2apply_check.sh PLUGIN_URI STOMPKIN_RENDER VST3_BUNDLE DEMO_WAV   (LV2_PATH names the bundle's folder)
set -euo pipefail
uri="$1"; render="$2"; vst3="$3"; demo="$4"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT

# lv2apply gives the plug-in no private data folder: a temporary home with the newsfeed off.
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_DATA_HOME/Velmora/Settings"
printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
  '<VELPLG_1261908785_Plugin_Settings pluginName="Stompkin" settingsVersion="3" newsfeedDisabled="1"/>' \
  > "$XDG_DATA_HOME/Velmora/Settings/Stompkin.vls"

# A stereo 32-bit float input with different channels: the first two seconds
# of the demo phrase on the left, on the right the same quieter and a little later.
python3 - "$demo" "$work/in.wav" <<'PY'
import struct, sys, wave
with wave.open(sys.argv[1]) as w:
    assert w.getsampwidth() == 3 and w.getnchannels() == 1
    rate, raw = w.getframerate(), w.readframes(w.getnframes())
left = [int.from_bytes(raw[i:i + 3], "little", signed=True) / 8388608.0 for i in range(0, len(raw), 3)][:2 * rate]
right = [0.0] * 37 + [0.7 * v for v in left[:-37]]
data = b"".join(struct.pack("<ff", l, r) for l, r in zip(left, right))
fmt = struct.pack("<HHIIHH", 3, 2, rate, rate * 8, 8, 32)
with open(sys.argv[2], "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(data)) + b"WAVE")
    f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data)
PY

# Settings as lv2apply takes them (port symbol, value in the port's units;
# stompkin-render gets ID=value with the unit), and whether the output is
# the pedal's sound or the dry input.
settings=(
  "the defaults|wet|"
  "more sustain, darker, input gain and the gate|wet|DIST 90 TONELO 35 LEVEL 60 IGAIN 6 COMP 40"
  "half mixed, output gain|wet|DIST 75 MIX 50 OGAIN -7.5"
  "the footswitch off|dry|POWER 0 DIST 100"
)

failures=0
for entry in "${settings[@]}"; do
  IFS='|' read -r name expected control_text <<<"$entry"
  read -r -a controls <<<"$control_text"
  apply_args=(); render_args=()
  for ((i = 0; i < ${#controls[@]}; i += 2)); do
    symbol="${controls[i]}"; value="${controls[i + 1]}"
    apply_args+=(-c "$symbol" "$value")
    case "$symbol" in
      IGAIN|OGAIN) render_args+=(--set "$symbol=${value}dB") ;;
      POWER) render_args+=(--set "$symbol=$value") ;;
      *) render_args+=(--set "$symbol=${value}%") ;;
    esac
  done

  rm -f "$work/apply.wav" "$work/render.wav"
  lv2apply -i "$work/in.wav" -o "$work/apply.wav" "${apply_args[@]}" "$uri"
  "$render" "$work/in.wav" "$work/render.wav" --plugin "$vst3" --block 1 --float "${render_args[@]}" >/dev/null
  if python3 - "$work/apply.wav" "$work/render.wav" "$work/in.wav" "$expected" <<'PY'
import struct, sys
def samples(path):
    data = open(path, "rb").read()
    at, fmt, body = 12, None, None
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        if kind == b"fmt ":
            fmt = struct.unpack_from("<HH", data, at + 8)
        elif kind == b"data":
            body = data[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)
    tag, channels = fmt
    assert tag in (3, 0xFFFE) and channels == 2 and len(body) % 8 == 0, f"{path}: not stereo float"
    return struct.unpack(f"<{len(body) // 4}f", body)
applied, rendered, dry = (samples(p) for p in sys.argv[1:4])
assert len(applied) == len(rendered) == len(dry), "lengths differ"
differing = sum(1 for a, b in zip(applied, rendered) if a != b)
moved = max(abs(a - b) for a, b in zip(applied, dry))
print(f"  {len(applied) // 2} frames, {differing} samples differ, largest change from the input {moved:.3f}")
sys.exit(0 if differing == 0 and (moved > 0.01 if sys.argv[4] == "wet" else moved == 0.0) else 1)
PY
  then echo "same samples: $name"
  else echo "FAILED: $name"; failures=$((failures + 1))
  fi
done
[ $failures -eq 0 ]
