#!/usr/bin/env bash
# The Windows build tested under Wine (cross-test.sh win64 runs this):
#
# Phases: the cross build (build-windows.sh: the VST3, the Standalone,
# stompkin-render and the test programs); the binaries checked to be 64-bit
# Windows programs that need no DLL but Windows' own; in a throwaway Wine
# prefix on a virtual screen, the in-process suite (golden renders held to
# every bit of the Linux x86-64 ones) and the VST3 host tests; then the
# installer (package.sh win64) installed silently, the demo phrase rendered
# by the installed renderer through the installed VST3 (plain and HQ) and
# compared with the Linux renderer's, and the uninstaller run silently,
# which must leave the user's own presets and settings.
# Override the trees with WIN64_BUILD_DIR and BUILD_DIR (the native one).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
win_dir="${WIN64_BUILD_DIR:-$root/build-win64}"
native_dir="${BUILD_DIR:-$root/build}"

started=$SECONDS
elapsed() { local s=$((SECONDS - started)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }
phase() { echo; echo "== [$(elapsed)] $*"; }

phase "build: the VST3, the Standalone, stompkin-render and the test programs for Windows x64"
WIN64_BUILD_DIR="$win_dir" "$root/scripts/build-windows.sh"

artefacts="$win_dir/src/Stompkin_artefacts/Release"
vst3_binary="$artefacts/VST3/Stompkin.vst3/Contents/x86_64-win/Stompkin.vst3"
phase "binaries: 64-bit Windows, importing Windows' own DLLs only"
for binary in "$vst3_binary" "$artefacts/Standalone/Stompkin.exe" "$win_dir/tools/stompkin-render.exe"; do
  description="$(file -b "$binary")"
  dlls="$(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p' | sort -u | tr '\n' ' ')"
  echo "$(basename "$binary"): $description; imports $dlls"
  if [[ "$description" != PE32+*x86-64* ]]; then
    echo "error: $binary is not a 64-bit Windows binary" >&2
    exit 1
  fi
  for dll in $dlls; do
    # Windows' own: the system, its C runtime, and the API sets.
    if ! [[ "${dll,,}" =~ ^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|imm32|shlwapi|version|winmm|wininet|ws2_32|wsock32|rpcrt4|dxgi|d2d1|dwrite|opengl32|crypt32|msvcrt|ucrtbase|bcrypt|setupapi|uxtheme|dwmapi|api-ms-win-.*)\.dll$ ]]; then
      echo "error: $(basename "$binary") needs $dll, which Windows does not have" >&2
      exit 1
    fi
  done
done

# A fresh prefix: a new Windows machine, which the installer changes.
work="$(mktemp -d)"
trap 'WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
wineboot --init >/dev/null 2>&1
wineserver -w # the prefix is set up by programs that outlive wineboot
on_screen() { xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$@"; }

phase "test: the in-process suite and the VST3 host tests under Wine"
STOMPKIN_GOLDEN_BIT_EXACT=1 on_screen wine "$win_dir/tests/stompkin_unit_tests.exe" --gtest_brief=1
on_screen wine "$win_dir/tests/stompkin_realtime_tests.exe" --gtest_brief=1
on_screen wine "$win_dir/tests/stompkin_vst3_host_tests.exe" --gtest_brief=1

phase "install: the installer, silently, into the prefix"
dist="$work/dist"
DIST_DIR="$dist" WIN64_BUILD_DIR="$win_dir" "$root/scripts/package.sh" win64 >/dev/null
wine "$(ls "$dist"/Stompkin-*-windows-x64-setup.exe)" /S
wineserver -w
c="$WINEPREFIX/drive_c"
installed_render="$c/Program Files/Velmora/Stompkin/stompkin-render.exe"
for f in "$installed_render" "$c/Program Files/Velmora/Stompkin/Stompkin.exe" \
         "$c/Program Files/Common Files/VST3/Stompkin.vst3/Contents/x86_64-win/Stompkin.vst3" \
         "$c/ProgramData/VST3 Presets/Velmora/Stompkin/01 - Clean Boost.vstpreset" \
         "$c/users/Public/Documents/Velmora/Presets/Stompkin/Factory/01 - Clean Boost.vlp" \
         "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Stompkin.lnk"; do
  [ -f "$f" ] || { echo "error: the installer did not install ${f#$c/}" >&2; exit 1; }
done
echo "installed: the programs, the VST3 bundle, both preset banks and the Start-menu entry"

phase "render: the demo phrase through the installed VST3 and through the Linux build"
"$root/scripts/build.sh" stompkin-render Stompkin_VST3 >/dev/null
demo="$root/resources/demo/demo-phrase.wav"
mkdir -p "$work/home"
render_both() { # name, renderer options...
  local name="$1"; shift
  HOME="$work/home" "$native_dir/tools/stompkin-render" "$demo" "$work/$name-linux.wav" --float \
    --plugin "$native_dir/src/Stompkin_artefacts/Release/VST3/Stompkin.vst3" "$@" >/dev/null
  # No --plugin: the renderer finds the VST3 where the installer put it.
  # On a screen, as on Windows: Wine without one delivers no window messages.
  on_screen wine "$installed_render" "$demo" "$work/$name-windows.wav" --float "$@" >/dev/null
  echo -n "$name: "
  python3 "$root/scripts/compare-renders.py" "$work/$name-linux.wav" "$work/$name-windows.wav" --limit-db -120
}
render_both default
render_both high-sustain-hq --hq --set DIST=0.95 --set TONELO=0.65
# Without a screen Wine delivers no window messages, so HQ's latency never
# arrives: the renderer must say so and write nothing rather than a shifted file.
if DISPLAY= wine "$installed_render" "$demo" "$work/unaligned.wav" --hq >"$work/unaligned.log" 2>&1 \
   || [ -e "$work/unaligned.wav" ] || ! grep -q "reported no latency" "$work/unaligned.log"; then
  echo "error: an HQ render whose latency never arrived was not refused" >&2
  cat "$work/unaligned.log" >&2
  exit 1
fi
echo "an HQ render whose latency never arrives is refused, and nothing is written"

phase "uninstall: silently; the user's own presets and settings stay"
user="$c/users/Public/Documents/Velmora"
mkdir -p "$user/Presets/Stompkin/User" "$user/Settings"
cp "$root/resources/presets/Factory/01 - Clean Boost.vlp" "$user/Presets/Stompkin/User/Mine.vlp"
echo '<?xml version="1.0" encoding="UTF-8"?><settings/>' > "$user/Settings/Stompkin.vls"
wine "$c/Program Files/Velmora/Stompkin/Uninstall.exe" /S
wineserver -w
sleep 2
for gone in "Program Files/Velmora/Stompkin" "Program Files/Common Files/VST3/Stompkin.vst3" \
            "ProgramData/VST3 Presets/Velmora/Stompkin" "users/Public/Documents/Velmora/Presets/Stompkin/Factory"; do
  [ ! -e "$c/$gone" ] || { echo "error: the uninstaller left $gone" >&2; ls -la "$c/$gone" >&2; exit 1; }
done
for kept in "$user/Presets/Stompkin/User/Mine.vlp" "$user/Settings/Stompkin.vls"; do
  [ -f "$kept" ] || { echo "error: the uninstaller removed ${kept#$c/}" >&2; exit 1; }
done
echo "uninstalled: everything installed is gone; the user's preset and settings are there"

phase "done in $(elapsed): the Windows binaries are in $artefacts"
