#!/usr/bin/env bash
# The Debian package and the tarball, made from this build as scripts/package.sh
# makes them: the package holds exactly the expected files, its Depends are
# computed, the bundles unpacked from it render the demo phrase to the same
# samples as the build's own bundles, lintian finds no error, and the
# tarball's install script puts the bundles in the user's folders.
#   package_test.sh BUILD_DIR RENDER DEMO.wav
set -euo pipefail
build_dir="$1"
render="$2"
demo="$3"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build_dir/CPackConfig.cmake" -B "$work/dist" -G DEB >/dev/null
deb="$(ls "$work"/dist/stompkin_*.deb)"
arch="$(dpkg-deb -f "$deb" Architecture)"
vst3_arch="$(basename "$(dirname "$(find "$build_dir/src/Stompkin_artefacts/Release/VST3/Stompkin.vst3/Contents" -name Stompkin.so)")")"

# -- the layout, file by file
dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' | grep -v '/$' | sort > "$work/files"
{
  printf '%s\n' ./usr/bin/stompkin ./usr/bin/stompkin-render \
    ./usr/lib/lv2/Stompkin.lv2/dsp.ttl ./usr/lib/lv2/Stompkin.lv2/libStompkin.so \
    ./usr/lib/lv2/Stompkin.lv2/manifest.ttl ./usr/lib/lv2/Stompkin.lv2/presets.ttl ./usr/lib/lv2/Stompkin.lv2/ui.ttl \
    "./usr/lib/vst3/Stompkin.vst3/Contents/$vst3_arch/Stompkin.so" \
    ./usr/share/applications/stompkin.desktop \
    ./usr/share/doc/stompkin/changelog.gz ./usr/share/doc/stompkin/copyright \
    ./usr/share/icons/hicolor/48x48/apps/stompkin.png ./usr/share/icons/hicolor/128x128/apps/stompkin.png \
    ./usr/share/icons/hicolor/256x256/apps/stompkin.png \
    ./usr/share/man/man1/stompkin.1.gz ./usr/share/man/man1/stompkin-render.1.gz
  for f in "$root"/resources/presets/Factory/*.vlp; do
    printf './usr/share/vst3/presets/Velmora/Stompkin/%s.vstpreset\n' "$(basename "$f" .vlp)"
  done
} | sort > "$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package's files differ from the expected layout"

# -- control data
[ "$(dpkg-deb -f "$deb" Package)" = stompkin ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")" ] \
  || fail "version is not the project's"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libc6 libstdc++6 libfreetype6 libfontconfig1 libcurl4; do
  [[ "$depends" == *"$lib "* ]] || fail "Depends lacks $lib: $depends"
done

# -- the unpacked bundles sound as the build's own. LV2 hosts scan the
# standard folders too, where an installed Stompkin has the same URI: each
# render sees an empty home and only the folder of the bundle it loads.
dpkg-deb -x "$deb" "$work/root"
artefacts="$build_dir/src/Stompkin_artefacts/Release"
mkdir -p "$work/empty-home"
render_with() { # plug-in bundle, output, options...
  local bundle="$1" output="$2"; shift 2
  HOME="$work/empty-home" LV2_PATH="$(dirname "$bundle")" "$render" "$demo" "$output" --plugin "$bundle" "$@" >/dev/null
}
render_with "$artefacts/VST3/Stompkin.vst3" "$work/built-vst3.wav" --set DIST=0.8
render_with "$work/root/usr/lib/vst3/Stompkin.vst3" "$work/packaged-vst3.wav" --set DIST=0.8
cmp "$work/built-vst3.wav" "$work/packaged-vst3.wav" || fail "the packaged VST3 renders other samples"
render_with "$artefacts/LV2/Stompkin.lv2" "$work/built-lv2.wav" --lv2 --hq
render_with "$work/root/usr/lib/lv2/Stompkin.lv2" "$work/packaged-lv2.wav" --lv2 --hq
cmp "$work/built-lv2.wav" "$work/packaged-lv2.wav" || fail "the packaged LV2 renders other samples"

# -- lintian: no errors (warnings and notes are listed, not failed)
if command -v lintian >/dev/null; then
  lintian --allow-root "$deb" > "$work/lintian" 2>&1 || true
  cat "$work/lintian"
  ! grep -q '^E:' "$work/lintian" || fail "lintian reports errors"
else
  echo "lintian is not installed; skipped"
fi

# -- the tarball installs for the user
tarball="$("$root/scripts/make-tarball.sh" "$build_dir" "$work/dist" | tail -1)"
tar -C "$work" -xzf "$tarball"
home="$work/home"
mkdir -p "$home"
HOME="$home" sh "$work/$(basename "$tarball" .tar.gz)/install.sh" >/dev/null
for f in ".vst3/Stompkin.vst3/Contents/$vst3_arch/Stompkin.so" .lv2/Stompkin.lv2/manifest.ttl .local/bin/Stompkin \
         ".vst3/presets/Velmora/Stompkin/00 - INIT.vstpreset"; do
  [ -e "$home/$f" ] || fail "install.sh did not put $f in place"
done
# A preset the user saved from a host sits among ours: uninstalling keeps it.
printf 'mine' > "$home/.vst3/presets/Velmora/Stompkin/My Lead.vstpreset"
HOME="$home" sh "$work/$(basename "$tarball" .tar.gz)/install.sh" --uninstall >/dev/null
[ ! -e "$home/.vst3/Stompkin.vst3" ] && [ ! -e "$home/.lv2/Stompkin.lv2" ] && [ ! -e "$home/.local/bin/Stompkin" ] \
  && [ ! -e "$home/.vst3/presets/Velmora/Stompkin/00 - INIT.vstpreset" ] || fail "--uninstall left files"
[ "$(cat "$home/.vst3/presets/Velmora/Stompkin/My Lead.vstpreset")" = mine ] || fail "--uninstall removed the user's own preset"

echo "package $(basename "$deb") ($arch) and $(basename "$tarball"): all checks passed"
