#!/usr/bin/env bash
# Stompkin in Ardour 7 headless (ardour7-lua with the "None (Dummy)" backend),
# as its preset menu, generic controls and sessions use it:
#   - every factory preset of the VST3 loads from Ardour's preset list (Ardour
#     froze on the first one while the plug-in called it back under its lock)
#     and the controls then read the preset's values;
#   - the LV2's generic controls read the values set on them, the same after
#     the session is saved and reopened, and each factory preset's values
#     after it is loaded from Ardour's list (they read 0 while the
#     parameters were no control ports); and the plug-in itself, as the
#     session saved it, holds what the controls show.
# Every Ardour run has a time limit, so a freeze fails the check.
#   ardour_check.sh VST3_BUNDLE VST3_PRESETS_FOLDER LV2_BUNDLE FACTORY_PRESETS_FOLDER
set -euo pipefail
vst3="$(realpath "$1")"; vst3_presets="$(realpath "$2")"; lv2="$(realpath "$3")"; factory="$(realpath "$4")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
command -v ardour7-lua >/dev/null || { echo "ardour7-lua is missing (scripts/install-deps.sh --tests installs Ardour)"; exit 1; }
scanner=/usr/lib/ardour7/ardour-vst3-scanner

work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
# Ardour's configuration, caches and the plug-in's data in a home of their own, the newsfeed off.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_DATA_HOME/Velmora/Settings" "$HOME/.vst3/presets/Velmora"
printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
  '<VELPLG_1261908785_Plugin_Settings pluginName="Stompkin" settingsVersion="3" newsfeedDisabled="1"/>' \
  > "$XDG_DATA_HOME/Velmora/Settings/Stompkin.vls"

# The VST3 where Ardour looks (~/.vst3) and indexed by Ardour's scanner, as its
# plug-in manager does; the cache counts only when it is newer than the bundle.
cp -R "$vst3" "$HOME/.vst3/"
cp -R "$vst3_presets" "$HOME/.vst3/presets/Velmora/Stompkin"
find "$HOME/.vst3" -exec touch -d '-1 minute' {} +
LD_LIBRARY_PATH=/usr/lib/ardour7 "$scanner" -q -f "$HOME/.vst3/$(basename "$vst3")"
# The LV2 bundle alone on Ardour's LV2 path.
mkdir -p "$work/lv2"
ln -s "$(realpath "$lv2")" "$work/lv2/Stompkin.lv2"
export LV2_PATH="$work/lv2"

PRESETS="$(ls "$factory"/*.vlp)"; export PRESETS
results="$work/results.txt"
run() { # step, session
  echo "== $1"
  STEP="$1" SESSION_DIR="$work/$2" timeout -k 10 120 ardour7-lua "$here/host_check.lua" >"$work/$1.log" 2>&1 \
    || echo "FAIL ardour7-lua ended with status $? in $1 (a time limit of 120 s)" >>"$results"
  grep -E "^(ok|FAIL) |^Error" "$work/$1.log" | tee -a "$results" || true
}
run vst3-presets vst3-session
run lv2-set lv2-session
run lv2-reopen lv2-session

# The plug-in's own state as Ardour saved it last: the last preset's values.
echo "== the LV2's saved state"
python3 - "$work/lv2-session" "$factory" <<'PY' | tee -a "$results"
import glob, os, re, struct, sys
session, factory = sys.argv[1:]
# The plug-in's state text: its packed document in JUCE's base-64 ("size.chars").
table = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
def unpack(text):
    size, _, chars = text.partition(".")
    data = bytearray(int(size))
    for i, c in enumerate(chars):
        v = table.index(c)
        for b in range(6):
            bit = i * 6 + b
            if v >> b & 1 and bit // 8 < len(data):
                data[bit // 8] |= 1 << (bit % 8)
    at = data.find(b"VC2!")
    return data[at + 8:at + 8 + struct.unpack_from("<I", data, at + 4)[0]].decode()
states = sorted(glob.glob(os.path.join(session, "plugins", "*", "state*", "state.ttl")), key=os.path.getmtime)
document = unpack(re.search(r'StateString> "([^"]+)"', open(states[-1]).read()).group(1))
last = sorted(glob.glob(os.path.join(factory, "*.vlp")))[-1]
expected = open(last).read()
name = os.path.basename(last)[:-4]
value = lambda text, attribute: float(re.search(f' {attribute}="([-0-9.eE]+)"', text).group(1))
attributes = "Power Sustain Tone Volume InputGain OutputGain Mix NoiseGate".split()
worst = max(abs(value(document, a) - value(expected, a)) for a in attributes)
named = f'presetName="{name}"' in document
print(("ok" if worst < 1e-6 and named else "FAIL") + f" the saved plug-in holds {name}: largest difference {worst:.2g}, named {named}")
PY

oks=$(grep -c "^ok " "$results" || true); fails=$(grep -c -E "^(FAIL|Error)" "$results" || true)
echo "Ardour: $oks checks passed, $fails failed"
[ "$fails" -eq 0 ] && [ "$oks" -ge 60 ]
