#!/bin/sh
# Debian packages the artwork generator needs (renderer, imaging, fonts).
# Safe to run again: apt-get skips what is already installed.
set -e
PKGS="povray optipng python3-numpy python3-pil python3-fonttools \
      fonts-lato fonts-font-awesome fonts-lobster fonts-league-spartan fonts-comfortaa"
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends $missing
fi
