#!/usr/bin/env bash
# lv2_validate (LV2's own Turtle checker, from lv2-dev) must report no error in any
# Turtle file of the built bundle; its warnings are printed and left alone.
set -euo pipefail
bundle="$1"
shopt -s nullglob
files=("$bundle"/*.ttl)
[ ${#files[@]} -gt 0 ] || { echo "no Turtle files in $bundle"; exit 1; }
echo "validating: ${files[*]##*/}"

status=0
report=$(lv2_validate "${files[@]}" 2>&1) || status=$?
echo "$report"
errors=$(grep -c "error:" <<<"$report" || true)
echo "lv2_validate: exit status $status, $errors errors"
[ "$status" -eq 0 ] && [ "$errors" -eq 0 ]
