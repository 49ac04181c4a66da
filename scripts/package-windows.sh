#!/usr/bin/env bash
# Makes the Windows packages (package.sh win64 runs it) from build-win64/
# (or WIN64_BUILD_DIR) into dist/ (or DIST_DIR):
#   Stompkin-VERSION-windows-x64-setup.exe   the installer, made with NSIS (resources/packaging/windows)
#   Stompkin-VERSION-windows-x64.zip         the same files, laid out as the installer places them
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${WIN64_BUILD_DIR:-$root/build-win64}"
dist="${DIST_DIR:-$root/dist}"

WIN64_BUILD_DIR="$build_dir" "$root/scripts/build-windows.sh" --no-tests
version="$(sed -n 's/^project(Stompkin VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
artefacts="$build_dir/src/Stompkin_artefacts/Release"

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/program" "$stage/vst3" "$stage/vst3-presets" "$stage/factory"
cp "$artefacts/Standalone/Stompkin.exe" "$build_dir/tools/stompkin-render.exe" "$stage/program/"
cp "$root/resources/packaging/copyright" "$stage/program/copyright.txt"
cp -r "$artefacts/VST3/Stompkin.vst3" "$stage/vst3/"
cp "$artefacts/VST3/presets/Velmora/Stompkin/"*.vstpreset "$stage/vst3-presets/"
cp "$root/resources/presets/Factory/"*.vlp "$stage/factory/"
x86_64-w64-mingw32-strip "$stage/program/"*.exe "$stage/vst3/Stompkin.vst3/Contents/x86_64-win/Stompkin.vst3"

# What the installer puts where, and what its uninstaller removes by name.
files_of() { (cd "$stage/$1" && find . -type f | sed 's|^\./||' | sort); }
{
  echo "!macro InstallProgramFiles"
  files_of program | while read -r f; do echo "  File \"$stage/program/$f\""; done
  echo "!macroend"
  echo "!macro RemoveProgramFiles"
  files_of program | while read -r f; do echo "  Delete \"\$INSTDIR\\$f\""; done
  echo "!macroend"
  echo "!macro InstallVst3Bundle"
  echo "  File /r \"$stage/vst3/Stompkin.vst3\""
  echo "!macroend"
  echo "!macro RemoveVst3Bundle"
  echo "  RMDir /r \"\$COMMONFILES64\\VST3\\Stompkin.vst3\""
  echo "!macroend"
  for group in "Vst3Presets vst3-presets \$APPDATA\\VST3 Presets\\Velmora\\Stompkin" \
               "FactoryPresets factory \$DOCUMENTS\\Velmora\\Presets\\Stompkin\\Factory"; do
    read -r macro folder place <<<"$group"
    echo "!macro Install$macro"
    files_of "$folder" | while read -r f; do echo "  File \"$stage/$folder/$f\""; done
    echo "!macroend"
    echo "!macro Remove$macro"
    files_of "$folder" | while read -r f; do echo "  Delete \"$place\\$f\""; done
    echo "!macroend"
  done
} > "$stage/files.nsh"

mkdir -p "$dist"
setup="$dist/Stompkin-$version-windows-x64-setup.exe"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup" "$root/resources/packaging/windows/stompkin.nsi"

# The zip: the installer's places as folders, and how to use them.
zipdir="$stage/zip/Stompkin-$version-windows-x64"
mkdir -p "$zipdir/Program Files/Velmora/Stompkin" "$zipdir/Common Files/VST3" \
         "$zipdir/ProgramData/VST3 Presets/Velmora/Stompkin" "$zipdir/Public Documents/Velmora/Presets/Stompkin/Factory"
cp "$stage/program/"* "$zipdir/Program Files/Velmora/Stompkin/"
cp -r "$stage/vst3/Stompkin.vst3" "$zipdir/Common Files/VST3/"
cp "$stage/vst3-presets/"* "$zipdir/ProgramData/VST3 Presets/Velmora/Stompkin/"
cp "$stage/factory/"* "$zipdir/Public Documents/Velmora/Presets/Stompkin/Factory/"
cp "$root/resources/packaging/windows/README-zip.txt" "$zipdir/README.txt"
zip="$dist/Stompkin-$version-windows-x64.zip"
rm -f "$zip"
(cd "$stage/zip" && zip -q -r -9 "$zip" "Stompkin-$version-windows-x64")
echo
ls -l "$setup" "$zip"
