#!/usr/bin/env bash
# Builds and runs the processing benchmarks, then prints them as nanoseconds
# per stereo sample and realtime factors (48 kHz, stereo, 128-sample blocks).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" >/dev/null
json="$(mktemp)"
trap 'rm -f "$json"' EXIT
"$build_dir/bench/stompkin_bench" --benchmark_format=json --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true "$@" > "$json"
python3 - "$json" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
rows = {"/".join(b["run_name"].split("/")[:2]).replace("/min_time:1.000", ""): b
        for b in data["benchmarks"] if b.get("aggregate_name") == "median"}
def per_sample(name):
    return 1e9 / rows[name]["items_per_second"]
normal, hq, gate, toggle = (per_sample(n) for n in ("BM_Process/normal", "BM_Process/hq", "BM_Process/normalWithGate", "BM_ProcessToggleBlock"))
def verdict(ok):
    return "met" if ok else "NOT met"
ordinary = (normal + hq) / 2
memory_kib = rows['BM_InstanceMemory/iterations:3']['heap_bytes'] / 1024
context = data.get("context", {})
print(f"builds      : circuit kernel and noise gate {context.get('dsp_builds', '?')} (chosen at run time; same samples)")
print(f"normal mode : {normal:8.1f} ns per stereo sample, {1e9 / normal / 48000:7.1f}x realtime  (target >= 400x, <= 52 ns: {verdict(normal <= 52.08)})")
print(f"HQ mode     : {hq:8.1f} ns per stereo sample, {1e9 / hq / 48000:7.1f}x realtime  (target >= 100x, <= 208 ns: {verdict(hq <= 208.3)})")
print(f"normal+gate : {gate:8.1f} ns per stereo sample, {1e9 / gate / 48000:7.1f}x realtime, gate costs {100 * (gate / normal - 1):+.0f} %  (target <= +10 %: {verdict(gate <= 1.1 * normal)})")
print(f"HQ switch   : {toggle * 128 / 1000:8.2f} us per switching block, {toggle / ordinary:5.2f}x an ordinary block (mean of normal and HQ)  (target <= 1.5x: {verdict(toggle <= 1.5 * ordinary)})")
# Idle: a silent stereo block once settled, against a playing block of the same mode.
for mode, playing in (("normal", normal), ("hq", hq)):
    asleep = per_sample(f"BM_ProcessSilent/{mode}Asleep")
    awake = per_sample(f"BM_ProcessSilent/{mode}NoSleep")
    label = "idle normal" if mode == "normal" else "idle HQ"
    print(f"{label:<12}: {asleep:8.2f} ns per stereo sample asleep, {100 * asleep / playing:5.1f} % of a playing block, "
          f"{100 * awake / playing:5.1f} % with sleep off  (target <= 5 %: {verdict(asleep <= 0.05 * playing)})")
print(f"memory      : {memory_kib:8.1f} KiB heap per prepared instance (no editor)  (target <= 4096 KiB: {verdict(memory_kib <= 4096)})")
PY

# The same processing through the built VST3, loaded with JUCE's hosting.
if [ -x "$build_dir/bench/stompkin_host_bench" ]; then
  hosted="$(mktemp)"
  trap 'rm -f "$json" "$hosted"' EXIT
  "$build_dir/bench/stompkin_host_bench" --benchmark_format=json --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true > "$hosted"
  python3 - "$hosted" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
for b in data["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    ns = 1e9 / b["items_per_second"]
    name = b["run_name"].split("/")[1]
    print(f"hosted VST3 : {ns:8.1f} ns per stereo sample, {1e9 / ns / 48000:7.1f}x realtime ({name}, through JUCE's VST3 hosting)")
PY
fi

# The editor: opening and first paint (first in a process, and again), the
# memory its pictures take, and the slowest repaint of a knob swept through all
# 128 frames; at the default size and Big on a 1x screen, and the default size
# on a 2x screen (where the sharper pictures are drawn). The editor fits itself
# to the screen, so it runs on a virtual 4K screen where xvfb-run is there.
editor_screen=()
command -v xvfb-run >/dev/null && editor_screen=(xvfb-run -a -s "-screen 0 3840x2160x24 -nolisten tcp")
editor_figures="$(mktemp)"
trap 'rm -f "$json" "$editor_figures"' EXIT
for case in "933 1 default" "1866 1 Big" "933 2 default-2x"; do
  set -- $case
  echo "case $3 $1" > "$editor_figures"
  "${editor_screen[@]}" "$build_dir/bench/stompkin_editor_bench" "$1" "$2" >> "$editor_figures"
  python3 - "$editor_figures" <<'PY'
import sys
lines = open(sys.argv[1]).read().split("\n")
case, asked = lines[0].split()[1], int(lines[0].split()[2])
v = {k: float(x) for k, x in (line.split() for line in lines[1:] if line.strip())}
first_target = 150 if case == "default" else 300
def verdict(ok):
    return "met" if ok else "NOT met"
print(f"editor {case:<10}: first open {v['editor_first_open_ms']:6.1f} ms (target <= {first_target}: {verdict(v['editor_first_open_ms'] <= first_target)}), "
      f"further {v['editor_further_open_ms']:5.1f} ms (target <= 50: {verdict(v['editor_further_open_ms'] <= 50)}), "
      f"pictures {v['editor_shared_pictures_mib']:5.1f} MiB (target <= 64: {verdict(v['editor_shared_pictures_mib'] <= 64)}), "
      f"worst knob repaint {v['editor_worst_knob_paint_ms']:5.2f} ms (target <= 8: {verdict(v['editor_worst_knob_paint_ms'] <= 8)}), "
      f"{v['editor_further_memory_mib']:.1f} MiB per further editor")
if int(v['editor_width']) != asked:
    print(f"  (the screen held the editor to {int(v['editor_width'])} px wide instead of {asked}: not the size named)")
PY
done
