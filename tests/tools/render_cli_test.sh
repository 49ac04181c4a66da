#!/usr/bin/env bash
# stompkin-render end to end: renders through the built bundles, lines the
# output up with the input, and refuses bad input without leaving a file.
set -uo pipefail
render="$1"; vst3="$2"; lv2="$3"; demo="$4"
work="$(mktemp -d)"; home="$(mktemp -d)"
trap 'umount "$work/in-full-disk" 2>/dev/null; rm -rf "$work" "$home"' EXIT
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

# Fixtures: every name starts with "in"; a case passes only when nothing else is left.
cp "$demo" "$work/in.wav"
printf 'not audio' > "$work/in-bad.wav"
printf '<?xml version="1.0"?>\n<Stompkin_Preset Sustain="nan"/>\n' > "$work/in-nan.vlp"
python3 - "$work" <<'PY'
import math, os, struct, sys
work = sys.argv[1]
def sine(frames, channels):
    return [int(8000 * math.sin(i * 0.05)) for i in range(frames) for _ in range(channels)]
def wav(name, frames, channels=2, claimed=None, size=None, rate=48000):
    """16-bit sine; the data chunk may claim another size, the file may be cut or extended (sparse)."""
    data = b''.join(struct.pack('<h', v) for v in sine(frames, channels))
    claimed = len(data) if claimed is None else claimed
    header = (b'RIFF' + struct.pack('<I', min(0xFFFFFFFF, 36 + claimed)) + b'WAVE'
              + b'fmt ' + struct.pack('<IHHIIHH', 16, 1, channels, rate, (rate * 2 * channels) & 0xFFFFFFFF, 2 * channels, 16)
              + b'data' + struct.pack('<I', claimed))
    with open(os.path.join(work, name), 'wb') as f:
        f.write(header + data)
        if size is not None:
            f.truncate(size)
wav('in-claims-512MB.wav', 49152, claimed=512 << 20)        # 192 KB of audio
wav('in-claims-4GB.wav', 4800, claimed=0xFFFFFFFF)
wav('in-claims-4GB-holds-nothing.wav', 0, claimed=0xFFFFFFFF)
wav('in-sparse-2GB.wav', 0, claimed=(2 << 30) - 44, size=2 << 30)
wav('in-short-mono.wav', 5000, channels=1)                    # a 15 kB render
wav('in-rate-4GHz.wav', 4800, rate=4000000000)                # past 2^31: read as signed, a negative rate
wav('in-rate-7999.wav', 4800, rate=7999)
def aiff(name, frames, rate=48000.0, compression=None, after=b'', frames_claimed=None, sound_claimed=None):
    """The same stereo sine as wav() as AIFF (big-endian), or AIFF-C with a compression type ("sowt":
    little-endian); chunks may follow the audio, and COMM and SSND may claim other sizes."""
    order = '<h' if compression == b'sowt' else '>h'
    data = b''.join(struct.pack(order, v) for v in sine(frames, 2))
    mantissa, exponent = math.frexp(rate)
    common = (struct.pack('>hIh', 2, frames if frames_claimed is None else frames_claimed, 16)
              + struct.pack('>HQ', 16383 + exponent - 1, int(mantissa * (1 << 64))))
    if compression is not None:
        common += compression + b'\x00\x00'
    body = (b'AIFF' if compression is None else b'AIFC') + b'COMM' + struct.pack('>I', len(common)) + common
    body += b'SSND' + struct.pack('>III', 8 + len(data) if sound_claimed is None else sound_claimed, 0, 0) + data + after
    with open(os.path.join(work, name), 'wb') as f:
        f.write(b'FORM' + struct.pack('>I', len(body)) + body)
wav('in-tone.wav', 4800)
aiff('in-tone.aiff', 4800)
aiff('in-tone-sowt.aiff', 4800, compression=b'sowt')
# JUCE's reader allocates what an INST chunk claims before reading it.
aiff('in-inst-claims-3GB.aiff', 4800, after=b'INST' + struct.pack('>I', 3 << 30) + bytes(20))
aiff('in-ssnd-claims-4GB.aiff', 4800, frames_claimed=0xFFFFFFFF, sound_claimed=0xFFFFFFF0)
aiff('in-rate-4GHz.aiff', 4800, rate=4e9)
aiff('in-ulaw.aiff', 4800, compression=b'ulaw')
PY
mkfifo "$work/in-fifo.wav"   # with no writer: opening it would wait for ever
in_sum=$(md5sum < "$work/in.wav")

# The fixtures a faulty render may destroy, made again after each case that failed.
links_and_folders() {
  rm -rf "$work/in-symlink.wav" "$work/in-hardlink.wav" "$work/in-folder-link" "$work/in-empty-folder.wav" "$work/in-not-a-bundle" \
    "$work/in-other.wav" "$work/in-link-to-other.wav" "$work/in-dangling-link.wav"
  ln -s in.wav "$work/in-symlink.wav"
  printf 'another file' > "$work/in-other.wav"
  ln -s in-other.wav "$work/in-link-to-other.wav"
  ln -s in-missing.wav "$work/in-dangling-link.wav"
  ln "$work/in.wav" "$work/in-hardlink.wav"
  ln -s . "$work/in-folder-link"
  mkdir "$work/in-empty-folder.wav" "$work/in-not-a-bundle"
}
links_and_folders
restore_fixtures() {
  find "$work" -mindepth 1 -maxdepth 1 ! -name 'in*' -exec rm -rf {} +
  cp "$demo" "$work/in.wav"
  links_and_folders
}

run_with=()   # a command the render runs under (a file size limit), empty for none

refuses() { # name, expected message part, render arguments...
  local name="$1" expected="$2"; shift 2
  local message status
  message=$("${run_with[@]}" "$render" "$@" 2>&1 >/dev/null); status=$?
  if [ $status -ne 0 ] && [ $status -lt 128 ] && [[ "$message" == *"$expected"* ]] \
     && [ "$(echo "$message" | grep -c 'error:')" -eq 1 ] \
     && [ -z "$(ls -A "$work" | grep -v '^in' || true)" ] \
     && [ "$(md5sum < "$work/in.wav")" = "$in_sum" ] && [ -d "$work/in-empty-folder.wav" ] \
     && [ -L "$work/in-link-to-other.wav" ] && [ "$(cat "$work/in-other.wav")" = "another file" ]; then
    passed=$((passed + 1))
  else
    echo "FAILED: $name (exit $status): $(echo "$message" | head -3)"; ls -A "$work" | grep -v '^in' || true
    failures=$((failures + 1))
    restore_fixtures
  fi
}

limited() { # file size limit in KiB, command...: past the limit a write fails (the render ignores SIGXFSZ itself)
  local kib="$1"; shift
  (ulimit -f "$kib"; exec "$@")
}

# Hostile arguments and files: each is refused with one error line, before anything is
# written, and the input and the folder are left as they were. (A time limit, so that a
# render waiting on the FIFO fails instead of hanging the suite.)
# name | expected message part | render arguments (shell words)
run_with=(timeout 120)
trim() { local text="${1#"${1%%[![:space:]]*}"}"; printf '%s' "${text%"${text##*[![:space:]]}"}"; }
while IFS='|' read -r name expected args; do
  eval "set -- $args"
  expected=$(trim "$expected")
  refuses "$(trim "$name")" "${expected//'$work'/$work}" "$@"
done <<'TABLE'
missing input                 |input file not found           |"$work/nothing.wav" "$work/refused.wav" --plugin "$vst3"
unreadable input              |cannot read                    |"$work/in-bad.wav" "$work/refused.wav" --plugin "$vst3"
unsupported output            |unsupported output format      |"$work/in.wav" "$work/refused.mp3" --plugin "$vst3"
unknown parameter             |unknown parameter ID "DRIVE"   |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set DRIVE=0.5
value outside 0..1            |"1.5" is outside the range of DIST (Sustain): give a number from 0 to 1, or 0% to 100%|"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set DIST=1.5
value that is a word          |"abc" is not a value for DIST  |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set DIST=abc
empty value                   |"" is not a value for DIST     |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set DIST=
range as a value              |"0-9" is not a value           |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set DIST=0-9
two decimal points            |"0.5.5" is not a value         |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set DIST=0.5.5
not a number                  |"nan" is not a value           |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set DIST=nan
infinity                      |"inf" is not a value           |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set DIST=inf
a switch set to a word        |"abc" is not a value for POWER |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set POWER=abc
another parameter's unit      |"-6dB" is not a value for DIST |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set DIST=-6dB
plug-in that does not load    |cannot load the plug-in        |"$work/in.wav" "$work/refused.wav" --plugin "$work/none.vst3"
folder that is no LV2 bundle  |not an LV2 bundle              |"$work/in.wav" "$work/refused.wav" --lv2 --plugin "$work/in-not-a-bundle"
bad block size                |--block takes                  |"$work/in.wav" "$work/refused.wav" --block 0
float samples outside WAV     |--float writes WAV files only  |"$work/in.wav" "$work/refused.flac" --float
block size past 32 bits       |--block takes                  |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --block 4294967808
output is the input           |is the input file              |"$work/in.wav" "$work/in.wav" --plugin "$vst3"
output links to the input     |is the input file              |"$work/in.wav" "$work/in-symlink.wav" --plugin "$vst3"
output is a hard link of it   |is the input file              |"$work/in.wav" "$work/in-hardlink.wav" --plugin "$vst3"
input through a folder link   |is the input file              |"$work/in-folder-link/in.wav" "$work/in.wav" --plugin "$vst3"
output is a folder            |is a folder                    |"$work/in.wav" "$work/in-empty-folder.wav" --plugin "$vst3"
plot in a missing folder      |folder of the plot             |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --plot /missing/p.png
plot over the input           |plot $work/in.wav is the input |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --plot "$work/in.wav"
plot over the output          |is the output                  |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --plot "$work/refused.wav"
missing preset                |none.vlp                       |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --preset "$work/none.vlp"
data chunk past the file end  |holds no audio                 |"$work/in-claims-4GB-holds-nothing.wav" "$work/refused.wav" --plugin "$vst3"
normalised value below 0      |"-0.1" is outside the range of DIST|"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set DIST=-0.1
percent past the range        |"101%" is outside the range of DIST (Sustain): give a number from 0 to 1, or 0% to 100%|"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set DIST=101%
decibels past the range       |"-24.5 dB" is outside the range of OGAIN (Output Gain): give a number from 0 to 1, or -24dB to 24dB|"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set "OGAIN=-24.5 dB"
decibels as a bare number     |"-6" is outside the range of OGAIN|"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set OGAIN=-6
switch set between on and off |"0.5" is not a value for HQ (HQ): a switch takes exactly On, Off, 1 or 0|"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set HQ=0.5
switch set to 1.0             |"1.0" is not a value for POWER |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set POWER=1.0
switch set to 2               |"2" is not a value for POWER   |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set POWER=2
parameter set twice           |--set names DIST twice         |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set DIST=0.5 --set DIST=0.7
same value in two forms       |--set names MIX twice          |"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set MIX=1 --set MIX=100%
--hq and --set HQ             |HQ is set twice, by --hq and by --set HQ|"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --set HQ=Off --hq
output links to another file  |the output $work/in-link-to-other.wav is a symbolic link; give the real file|"$work/in.wav" "$work/in-link-to-other.wav" --plugin "$vst3"
output is a dangling link     |is a symbolic link; give the real file|"$work/in.wav" "$work/in-dangling-link.wav" --plugin "$vst3"
plot is a symbolic link       |the plot $work/in-link-to-other.wav is a symbolic link|"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --plot "$work/in-link-to-other.wav"
input is a FIFO               |input file is not a regular file (a FIFO, a device or a socket): $work/in-fifo.wav|"$work/in-fifo.wav" "$work/refused.wav" --plugin "$vst3"
preset is a FIFO              |preset file is not a regular file|"$work/in.wav" "$work/refused.wav" --plugin "$vst3" --preset "$work/in-fifo.wav"
input is a device             |input file is not a regular file|/dev/zero "$work/refused.wav" --plugin "$vst3"
WAV rate of 4 GHz             |the input's sample rate 4000000000 Hz is not supported; the plug-in supports 8000 to 768000 Hz|"$work/in-rate-4GHz.wav" "$work/refused.wav" --plugin "$vst3"
WAV rate below 8 kHz          |sample rate 7999 Hz is not supported|"$work/in-rate-7999.wav" "$work/refused.wav" --plugin "$vst3"
AIFF rate of 4 GHz            |sample rate 4000000000 Hz is not supported|"$work/in-rate-4GHz.aiff" "$work/refused.wav" --plugin "$vst3"
AIFF-C compressed samples     |compression "ulaw" is not supported|"$work/in-ulaw.aiff" "$work/refused.wav" --plugin "$vst3"
TABLE

# Values on the edges of each range, and every spelling a switch takes, pass the command
# line: the render gets as far as loading the plug-in (here one that does not exist).
while read -r value; do
  refuses "--set $value is taken" "cannot load the plug-in" "$work/in.wav" "$work/refused.wav" --plugin "$work/none.vst3" --set "$value"
done <<'VALUES'
DIST=0
DIST=1
DIST=0%
DIST=100%
OGAIN=-24dB
OGAIN=+24 dB
POWER=On
POWER=off
POWER=1
HQ=0
VALUES
run_with=()

# A failed or short write, wherever it happens, is an error and leaves nothing behind. A file
# size limit gives a real short write on any machine; the output of the first case is small
# enough to sit in the writer's buffer until the file is closed.
run_with=(limited 8)
refuses "output larger than the space left" "File too large" "$work/in-short-mono.wav" "$work/refused.wav" --plugin "$vst3"
run_with=(limited 32)
refuses "plot larger than the space left" "cannot write $work/refused.png" "$work/in-short-mono.wav" "$work/refused.wav" --plugin "$vst3" --plot "$work/refused.png"
# 2 GB of (sparse) audio streams through in little memory until the output no longer fits.
run_with=(bash -c 'ulimit -v 2000000; ulimit -f 64; exec "$@"' limited)
refuses "2 GB input, memory and space limited" "File too large" "$work/in-sparse-2GB.wav" "$work/refused.wav" --plugin "$vst3"
run_with=()

# The same on a full disk, where the machine lets us mount a small tmpfs.
mkdir "$work/in-full-disk"
if mount -t tmpfs -o size=64k tmpfs "$work/in-full-disk" 2>/dev/null; then
  head -c $((56 * 1024)) /dev/zero > "$work/in-full-disk/in-filler"
  refuses "output on a full disk" "the disk is full (No space left on device)" "$work/in-short-mono.wav" "$work/in-full-disk/refused.wav" --plugin "$vst3"
  check "nothing left on the full disk" test "$(ls -A "$work/in-full-disk")" = in-filler
  umount "$work/in-full-disk"
else
  echo "SKIPPED: output on a full disk (mounting a tmpfs is not permitted here; the file size limit cases cover short writes)"
fi

# Lying headers are read as far as the file goes, with one warning.
warns() { # name, expected warning part, expected frames, render arguments...
  local name="$1" expected="$2" frames="$3"; shift 3
  local out="$work/warned.wav" message status
  rm -f "$out"
  message=$("$render" "$@" "$out" --plugin "$vst3" 2>&1 >/dev/null); status=$?
  if [ $status -eq 0 ] && [[ "$message" == *"$expected"* ]] && [ "$(echo "$message" | grep -c 'warning:')" -eq 1 ] \
     && [ "$(python3 -c 'import sys, wave; print(wave.open(sys.argv[1]).getnframes())' "$out")" = "$frames" ]; then
    passed=$((passed + 1))
  else
    echo "FAILED: $name (exit $status): $message"; failures=$((failures + 1))
  fi
}
warns "192 KB claiming 512 MB" "holds 196608" 49152 "$work/in-claims-512MB.wav"
warns "4800 frames claiming 4 GB" "holds 19200" 4800 "$work/in-claims-4GB.wav"
warns "AIFF of 4800 frames claiming 4 GB" "holds 19200" 4800 "$work/in-ssnd-claims-4GB.aiff"
# A preset value that is no number keeps the parameter's value: here the default a render starts from.
warns "preset with Sustain=\"nan\"" 'Sustain="nan" is not a number' 333120 "$work/in.wav" --preset "$work/in-nan.vlp"
"$render" "$work/in.wav" "$work/in-default.wav" --plugin "$vst3" >/dev/null
check "Sustain=\"nan\" renders as the default" cmp -s "$work/warned.wav" "$work/in-default.wav"
rm -f "$work/warned.wav"

# Of an AIFF file only the format and the audio reach JUCE's reader: the same samples
# render exactly as from a WAV file, and a metadata chunk claiming more memory than the
# render may take changes nothing.
"$render" "$work/in-tone.wav" "$work/tone-from-wav.wav" --plugin "$vst3" --float >/dev/null
renders_as_wav() { # name, input, command the render runs under...
  local name="$1" input="$2"; shift 2
  rm -f "$work/tone.wav"
  if "$@" "$render" "$input" "$work/tone.wav" --plugin "$vst3" --float >/dev/null \
     && cmp -s "$work/tone.wav" "$work/tone-from-wav.wav"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $name"; failures=$((failures + 1))
  fi
}
renders_as_wav "AIFF" "$work/in-tone.aiff" env
renders_as_wav "AIFF-C, little-endian samples" "$work/in-tone-sowt.aiff" env
renders_as_wav "AIFF with an INST chunk claiming 3 GB, in 2 GB of memory" "$work/in-inst-claims-3GB.aiff" \
  bash -c 'ulimit -v 2000000; exec "$@"' limited
rm -f "$work/tone.wav" "$work/tone-from-wav.wav"

# A value in its unit and the same value normalised set the parameter alike.
same_sound() { # name, first --set, second --set
  rm -f "$work/set-a.wav" "$work/set-b.wav"
  "$render" "$work/in-short-mono.wav" "$work/set-a.wav" --plugin "$vst3" --float --set "$2" >/dev/null
  "$render" "$work/in-short-mono.wav" "$work/set-b.wav" --plugin "$vst3" --float --set "$3" >/dev/null
  check "$1" cmp -s "$work/set-a.wav" "$work/set-b.wav"
  rm -f "$work/set-a.wav" "$work/set-b.wav"
}
same_sound "OGAIN=-24dB is OGAIN=0" OGAIN=-24dB OGAIN=0
same_sound "DIST=100% is DIST=1" DIST=100% DIST=1
same_sound "POWER=off is POWER=0" POWER=off POWER=0

# An existing output survives a failed render untouched.
printf 'keep me' > "$work/keep.wav"
"$render" "$work/in.wav" "$work/keep.wav" --plugin "$vst3" --set NOPE=1 >/dev/null 2>&1
check "old output kept after a failure" test "$(cat "$work/keep.wav")" = "keep me"
rm -f "$work/keep.wav"

# Real renders through both formats, with units and normalised values.
check "VST3 render" "$render" "$work/in.wav" "$work/vst3.wav" --plugin "$vst3" --set DIST=0.9 --set OGAIN=-6dB --block 256
check "LV2 render" "$render" "$work/in.wav" "$work/lv2.wav" --lv2 --plugin "$lv2" --set DIST=0.9 --set OGAIN=-6dB --block 256
check "HQ render, power off" "$render" "$work/in.wav" "$work/hq-off.wav" --plugin "$vst3" --hq --set POWER=Off

# The hidden file it stages next to the output fits a file name even beside the longest output name.
long_name="$(printf 'n%.0s' $(seq 1 251)).wav"
check "output named with 255 bytes" "$render" "$work/in-short-mono.wav" "$work/$long_name" --plugin "$vst3"
rm -f "$work/$long_name"

check "no staging file left beside the outputs" test -z "$(ls -A "$work" | grep '^\.' || true)"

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
