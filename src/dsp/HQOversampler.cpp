#include "dsp/HQOversampler.h"

namespace velmora
{

HQOversampler::HQOversampler()
{
    using Filter = juce::dsp::Oversampling<float>;
    for (int stage = 0; stage < 2; ++stage)
        oversampling.addOversamplingStage (Filter::filterHalfBandPolyphaseIIR, 0.05f, -90.0f, 0.05f, -90.0f);
}

void HQOversampler::prepare (int maximumBlockSize)
{
    oversampling.initProcessing ((std::size_t) juce::jmax (1, maximumBlockSize));
    prepared = true;
}

void HQOversampler::reset() noexcept
{
    oversampling.reset();
}

} // namespace velmora
