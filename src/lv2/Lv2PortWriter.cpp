/*
 * Collects parameter changes as bits in one atomic word, set by whichever thread notifies and
 * taken all at once by writePending on the editor's thread, which then reads each changed
 * parameter's current value and writes it to its port; several changes between two calls give a
 * single write.
 */
#include "lv2/Lv2PortWriter.h"

#include "lv2/Lv2PortLayout.h"

namespace velmora
{

static_assert (ParameterTable::count <= 32, "one bit per parameter");

Lv2PortWriter::Lv2PortWriter (juce::AudioProcessor& processorIn) : processor (processorIn)
{
    processor.addListener (this);
}

Lv2PortWriter::~Lv2PortWriter()
{
    processor.removeListener (this);
}

void Lv2PortWriter::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float)
{
    if (juce::isPositiveAndBelow (parameterIndex, (int) ParameterTable::count))
        pending.fetch_or (1u << parameterIndex);
}

void Lv2PortWriter::writePending (const Write& write)
{
    const auto changed = pending.exchange (0);
    const auto& parameters = processor.getParameters();

    for (int i = 0; i < (int) ParameterTable::count; ++i)
        if ((changed & (1u << i)) != 0)
            write (Lv2PortLayout::parameterPort (i), Lv2PortLayout::portFromNormalised (i, parameters[i]->getValue()));
}

} // namespace velmora
