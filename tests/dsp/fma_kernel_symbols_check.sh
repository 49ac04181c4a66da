#!/usr/bin/env bash
# The FMA build of the circuit kernel is compiled for AVX2; any function it
# defines with external linkage (an inline function or template from a shared
# header that the compiler did not inline) could become the copy the linker
# keeps for every caller, and a processor without AVX2 would then fault in
# code that never asked for it. Only the entry point may be visible.
set -euo pipefail
nm_tool="$1"
shift
status=0
for object in "$@"; do
  # Defined external symbols, minus the entry point and the exception
  # personality pointer every C++ object carries.
  extra="$("$nm_tool" --defined-only --extern-only "$object" \
    | awk '{ print $NF }' \
    | grep -v -e '^_ZN7velmora19StereoCircuitKernel10processFma' -e '^DW\.ref\.__gxx_personality_v0$' || true)"
  if [ -n "$extra" ]; then
    echo "$object defines symbols other callers could link to:" >&2
    echo "$extra" >&2
    status=1
  fi
  if ! "$nm_tool" --defined-only --extern-only "$object" | grep -q '_ZN7velmora19StereoCircuitKernel10processFma'; then
    echo "$object does not define StereoCircuitKernel::processFma" >&2
    status=1
  fi
done
exit $status
