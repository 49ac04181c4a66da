#!/bin/sh
# Installs Stompkin for the current user, on any Linux:
#   install.sh [FOLDER]              the items of formats.txt, found in FOLDER
#                                    (default: this script's folder, as in the tarball)
#   install.sh --uninstall [FOLDER]  removes them again: the bundles and the
#                                    program, and of the preset folders only our
#                                    own files (presets you saved stay, and so do
#                                    the plug-in's presets and settings)
# Hosts find ~/.vst3 and ~/.lv2 without configuration; rescan in the host
# after installing.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
uninstall=false
if [ "${1:-}" = "--uninstall" ]; then
  uninstall=true
  shift
fi
from="$(cd "${1:-$here}" && pwd)"

# format kind item user-place system-place, one line each
items() { grep -v '^[[:space:]]*\(#\|$\)' "$here/formats.txt"; }

if $uninstall; then
  items | while read -r format kind item place system; do
    case "$kind" in
      files) for file in "$from/$item"/*; do rm -f "$HOME/$place/$(basename "$file")"; done ;;
      *) rm -rf "${HOME:?}/$place" ;;
    esac
  done
  echo "Removed Stompkin from your folders; your presets and settings stay."
  exit 0
fi

echo "Installed:"
items | while read -r format kind item place system; do
  [ -e "$from/$item" ] || { echo "install.sh: $from/$item is missing" >&2; exit 1; }
  mkdir -p "$(dirname "$HOME/$place")"
  case "$kind" in
    bundle) rm -rf "${HOME:?}/$place"; cp -R "$from/$item" "$HOME/$place" ;;
    files) mkdir -p "$HOME/$place"; cp "$from/$item"/* "$HOME/$place/" ;;
    program) cp "$from/$item" "$HOME/$place"; chmod 755 "$HOME/$place" ;;
  esac
  printf '  %-11s %s\n' "$format" "$HOME/$place"
done
