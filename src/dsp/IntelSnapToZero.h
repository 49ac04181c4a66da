#pragma once

// Forced into JUCE's juce_dsp module and every source that includes it, on
// processors other than Intel (src/CMakeLists.txt): JUCE's filters snap tiny
// states to zero only on Intel, with exactly this rule, and HalfBandStage
// always snaps them as they do there. With the same rule everywhere, JUCE's
// own oversampler stays the bit-exact reference of the half-band stages on
// every processor, and all those sources share one definition of JUCE's
// snapToZero.
#define JUCE_SNAP_TO_ZERO(n) if (! (n < -1.0e-8f || n > 1.0e-8f)) n = 0;
