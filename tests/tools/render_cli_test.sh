#!/usr/bin/env bash
# stompkin-render end to end: renders through the built bundles, lines the
# output up with the input, and refuses bad input without leaving a file.
set -uo pipefail
render="$1"; vst3="$2"; lv2="$3"; demo="$4"
work="$(mktemp -d)"; home="$(mktemp -d)"; trap 'rm -rf "$work" "$home"' EXIT
# The plug-in keeps its settings under the user's data folder: never the real one.
export HOME="$home" XDG_DATA_HOME="$home/.local/share"
mkdir -p "$XDG_DATA_HOME/Velmora/Settings"
# ...and with the newsfeed switched off, so rendering never asks the news service.
printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
  '<VELPLG_1261908785_Plugin_Settings pluginName="Stompkin" settingsVersion="3" newsfeedDisabled="1"/>' \
  > "$XDG_DATA_HOME/Velmora/Settings/Stompkin.vls"
failures=0; passed=0

check() { # name, then a command that must succeed
  local name="$1"; shift
  if "$@"; then passed=$((passed + 1)); else echo "FAILED: $name"; failures=$((failures + 1)); fi
}

refuses() { # name, expected message part, render arguments...
  local name="$1" expected="$2"; shift 2
  local out="$work/refused.wav"
  rm -f "$out"
  local message status
  message=$("$render" "$@" 2>&1 >/dev/null); status=$?
  if [ $status -ne 0 ] && [[ "$message" == *"$expected"* ]] && [ "$(echo "$message" | grep -c 'error:')" -eq 1 ] \
     && [ -z "$(ls -A "$work" | grep -v '^in' || true)" ]; then
    passed=$((passed + 1))
  else
    echo "FAILED: $name (exit $status): $message"; ls -A "$work"; failures=$((failures + 1))
  fi
}

cp "$demo" "$work/in.wav"
printf 'not audio' > "$work/in-bad.wav"

refuses "missing input" "input file not found" "$work/nothing.wav" "$work/refused.wav" --plugin "$vst3"
refuses "unreadable input" "cannot read" "$work/in-bad.wav" "$work/refused.wav" --plugin "$vst3"
refuses "unsupported output" "unsupported output format" "$work/in.wav" "$work/refused.mp3" --plugin "$vst3"
refuses "unknown parameter" "unknown parameter ID \"DRIVE\"" "$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set DRIVE=0.5
refuses "value outside 0..1" "outside 0..1" "$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set DIST=1.5
refuses "plug-in that does not load" "cannot load the plug-in" "$work/in.wav" "$work/refused.wav" --plugin "$work/none.vst3"
refuses "bad block size" "--block takes" "$work/in.wav" "$work/refused.wav" --block 0
refuses "float samples outside WAV" "--float writes WAV files only" "$work/in.wav" "$work/refused.flac" --float

# An existing output survives a failed render untouched.
printf 'keep me' > "$work/keep.wav"
"$render" "$work/in.wav" "$work/keep.wav" --plugin "$vst3" --set NOPE=1 >/dev/null 2>&1
check "old output kept after a failure" test "$(cat "$work/keep.wav")" = "keep me"
rm -f "$work/keep.wav"

# Real renders through both formats, with units and normalised values.
check "VST3 render" "$render" "$work/in.wav" "$work/vst3.wav" --plugin "$vst3" --set DIST=0.9 --set OGAIN=-6dB --block 256
check "LV2 render" "$render" "$work/in.wav" "$work/lv2.wav" --lv2 --plugin "$lv2" --set DIST=0.9 --set OGAIN=-6dB --block 256
check "HQ render, power off" "$render" "$work/in.wav" "$work/hq-off.wav" --plugin "$vst3" --hq --set POWER=Off

# The renders line up with the input and the two formats agree.
check "alignment and format agreement" python3 - "$work" <<'PY'
import struct, sys, wave
work = sys.argv[1]
def read(name):
    with wave.open(f"{work}/{name}") as w:
        raw = w.readframes(w.getnframes())
        width, channels = w.getsampwidth(), w.getnchannels()
    step = width * channels
    return [int.from_bytes(raw[i:i + width], "little", signed=True) / float(1 << (8 * width - 1)) for i in range(0, len(raw), step)]
x, off, vst3, lv2 = read("in.wav"), read("hq-off.wav"), read("vst3.wav"), read("lv2.wav")
assert len(off) == len(x) == len(vst3), "same length as the input"
# Power off in HQ leaves the dry signal delayed by the oversampler's latency + 1;
# after compensating the rounded latency only 1 to 2 samples remain.
def error_at(lag):
    return sum((off[n] - x[n - lag]) ** 2 for n in range(100, 48000))
best = min(range(0, 12), key=error_at)
assert best in (1, 2), f"residual delay {best}"
assert max(abs(a - b) for a, b in zip(vst3, lv2)) < 1e-4, "VST3 and LV2 renders differ"
assert max(abs(a - b) for a, b in zip(vst3, x)) > 0.01, "the pedal changed the sound"
PY

echo "render: $passed passed, $failures failed"
[ $failures -eq 0 ]
