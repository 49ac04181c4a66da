#!/usr/bin/env bash
# jalv, the LV2 reference host, runs the plug-in on a JACK server with the
# dummy driver: its console lists the nine parameters with their values and
# sets them by symbol, a value given on the command line among them. Before
# the parameters were control ports it printed nothing to set and answered
# "no control named" to every one. That the plug-in applies what jalv sets
# shows in the latency it reports, which jalv gives JACK's ports: non-zero
# once HQ is on.
#   jalv_check.sh PLUGIN_URI   (LV2_PATH names the bundle's folder)
set -euo pipefail
uri="$1"
work="$(mktemp -d)"
server="stompkin-jalv-$$"
jackd_pid=""
cleanup() { [ -n "$jackd_pid" ] && kill "$jackd_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" JACK_DEFAULT_SERVER="$server"
mkdir -p "$XDG_DATA_HOME/Velmora/Settings"
printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
  '<VELPLG_1261908785_Plugin_Settings pluginName="Stompkin" settingsVersion="3" newsfeedDisabled="1"/>' \
  > "$XDG_DATA_HOME/Velmora/Settings/Stompkin.vls"

jackd --no-realtime -n "$server" -d dummy -r 48000 -p 512 >"$work/jackd.log" 2>&1 &
jackd_pid=$!
for _ in $(seq 50); do jack_lsp -s "$server" >/dev/null 2>&1 && break; sleep 0.1; done

# The console's commands, with pauses for jalv to apply them and print.
{
  sleep 1; echo "controls"
  sleep 0.5; echo "DIST = 75"
  sleep 0.5; echo "set IGAIN -6"
  sleep 0.5; echo "HQ = 1"
  sleep 1; echo "controls"
  jack_lsp -s "$server" -l stompkin-check >"$work/latency.log" 2>&1
  sleep 0.5
} | timeout 30 jalv -n stompkin-check -c TONELO=30 "$uri" >"$work/jalv.log" 2>&1 || true
cat "$work/jalv.log" "$work/latency.log"

failures=0
expect() { # description, pattern (grep -E)
  if grep -qE "$2" "$work/jalv.log"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
listed=$(grep -cE "^(> )?(POWER|DIST|TONELO|LEVEL|IGAIN|OGAIN|MIX|COMP|HQ) = " "$work/jalv.log" || true)
[ "$listed" -ge 18 ] && echo "ok: the nine controls listed twice ($listed lines)" || { echo "FAILED: controls listed: $listed lines"; failures=$((failures + 1)); }
expect "the command line's value" "TONELO = 30\.0"
expect "defaults listed" "MIX = 100\.0"
expect "Sustain set by symbol" "DIST = 75\.0"
expect "Input Gain set with set" "IGAIN = -6\.0"
# jalv hands the latency the plug-in reports on to JACK's ports.
if grep -qE "latency = \[ *[1-9]" "$work/latency.log"; then echo "ok: the plug-in reports HQ's latency"; else echo "FAILED: no latency after HQ"; failures=$((failures + 1)); fi
if grep -q "no control named" "$work/jalv.log"; then echo "FAILED: jalv found no control"; failures=$((failures + 1)); fi
[ $failures -eq 0 ]
