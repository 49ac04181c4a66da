#!/usr/bin/env bash
# The FMA builds of the circuit kernel and the noise gate are compiled for
# AVX2; any function they define with external linkage (an inline function
# or template from a shared header that the compiler did not inline) could
# become the copy the linker keeps for every caller, and a processor without
# AVX2 would then fault in code that never asked for it. Only the entry
# points may be visible, and each object must define one.
set -euo pipefail
nm_tool="$1"
shift
entries='^_ZN7velmora(19StereoCircuitKernel10processFma|9NoiseGate11runLanesFma|9NoiseGate15envelopeStepFma)'
status=0
for object in "$@"; do
  symbols="$("$nm_tool" --defined-only --extern-only "$object" | awk '{ print $NF }')"
  # Besides the entries, only the exception personality pointer every C++ object carries.
  extra="$(grep -v -E -e "$entries" -e '^DW\.ref\.__gxx_personality_v0$' <<<"$symbols" || true)"
  if [ -n "$extra" ]; then
    echo "$object defines symbols other callers could link to:" >&2
    echo "$extra" >&2
    status=1
  fi
  if ! grep -q -E "$entries" <<<"$symbols"; then
    echo "$object defines none of the FMA entry points" >&2
    status=1
  fi
done
exit $status
