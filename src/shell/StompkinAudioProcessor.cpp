#include "shell/StompkinAudioProcessor.h"

#include "editor/StompkinAudioProcessorEditor.h"
#include "io/XmlTextReader.h"
#include "dsp/SampleRateRange.h"
#include "presets/FactoryPresetInstaller.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetPath.h"
#include "shell/InitPresetFinder.h"
#include "shell/PluginDescriptor.h"

#include <cmath>

using velmora::ParameterTable;
using velmora::PluginDescriptor;
using velmora::QX_NewFloatParameter;

namespace
{
constexpr juce::uint32 stateMagic = 0x21324356; // "VC2!"

/** The DSP works on normalised values. Parameters keep whatever a host
    set, but a value far outside 0..1 (an input gain of 100, say) drives the
    circuit to infinity and NaN, so the DSP sees it limited. */
float unitRange (float value) noexcept
{
    return juce::jlimit (0.0f, 1.0f, value);
}
} // namespace

StompkinAudioProcessor::StompkinAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // The store starts with its defaults; the file is read once the parameters exist.
    pluginSettings = std::make_unique<velmora::QX_PluginSettings>();

    createParameters();
    for (auto* p : parameterList)
        p->setValueNotifyingHost (p->getDefaultValue());

    // The settings fix the presets folder, so they come before the start-up
    // preset; on a first start the factory bank brings that preset along.
    pluginSettings->loadSettings();
    velmora::PresetLibrary::removeLeftovers (pluginSettings->presetsFolder);
    velmora::FactoryPresetInstaller::installIfMissing (pluginSettings->presetsFolder);
    velmora::PresetLibrary::ensureUserFolder (pluginSettings->presetsFolder);
    findInitPreset();
    presetSession.setCurrentPresetIndex (0);

    // Last of all: the news fetch and its take-over timer, unless the user
    // switched the newsfeed off in the settings.
    newsfeedProcessor.start (pluginSettings->settingsFolder, pluginSettings->newsfeedDisabled);
}

StompkinAudioProcessor::~StompkinAudioProcessor() = default;

void StompkinAudioProcessor::createParameters()
{
    const auto& specs = ParameterTable::specs();

    for (size_t i = 0; i < specs.size(); ++i)
    {
        auto owned = std::make_unique<QX_NewFloatParameter> (this, specs[i]);
        parameterList[i] = owned.get();
        addParameter (owned.release());
    }
}

QX_NewFloatParameter& StompkinAudioProcessor::parameter (int index) const
{
    return *parameterList[(size_t) index];
}

//== host boundary =============================================================

const juce::String StompkinAudioProcessor::getName() const { return JucePlugin_Name; }
bool StompkinAudioProcessor::acceptsMidi() const { return false; }
bool StompkinAudioProcessor::producesMidi() const { return false; }
bool StompkinAudioProcessor::isMidiEffect() const { return false; }
double StompkinAudioProcessor::getTailLengthSeconds() const { return 0.0; }

bool StompkinAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    return PluginDescriptor::isLayoutSupported (layout);
}

int StompkinAudioProcessor::getNumPrograms() { return 1; }
int StompkinAudioProcessor::getCurrentProgram() { return 0; }
void StompkinAudioProcessor::setCurrentProgram (int) {}
// Named, since hosts list the one program (LV2 publishes it as a preset) and show an empty name as a blank entry.
const juce::String StompkinAudioProcessor::getProgramName (int) { return "Default"; }
void StompkinAudioProcessor::changeProgramName (int, const juce::String&) {}

bool StompkinAudioProcessor::hasEditor() const { return true; }

juce::AudioProcessorEditor* StompkinAudioProcessor::createEditor()
{
    return new StompkinAudioProcessorEditor (*this);
}

//== lifecycle and audio =======================================================

void StompkinAudioProcessor::prepareToPlay (double hostRate, int maximumBlockSize)
{
    dsp.prepareBuffers (maximumBlockSize);

    // Formats that can refuse a rate do; a host that cannot be refused still
    // never gets filters built for NaN or a negative rate.
    const auto sampleRate = velmora::SampleRateRange::limited (hostRate);

    const auto previousRate = lastSampleRate;
    lastSampleRate = sampleRate;

    if (firstPrepare || sampleRate != previousRate)
    {
        firstPrepare = false;
        rebuildDsp();
        askHostToReadValues();
    }

    // Preparation is not processing: the host hears of the latency at once.
    latencyAnnouncer.note (dsp.reportedLatency());
    latencyAnnouncer.announceNow();
}

void StompkinAudioProcessor::askHostToReadValues()
{
    // The host learns the values by reading them. Values pushed through the
    // notifying setter would reach a VST3 host as edits that land after, and
    // overwrite, whatever the host set meanwhile.
    updateHostDisplay (ChangeDetails().withParameterInfoChanged (true));
}

void StompkinAudioProcessor::rebuildDsp()
{
    dsp.prepareCircuit (lastSampleRate);
    updateDsp();
    reset();
}

void StompkinAudioProcessor::updateDsp() noexcept
{
    // Taken before reading: every value stored before the flag was raised is
    // visible below, and a value set meanwhile raises it for the next block.
    const bool changed = parametersChanged.take();

    velmora::DriverParameters values;
    for (auto* p : parameterList)
    {
        const auto normalised = unitRange (p->getValue());
        values.*(p->spec.dspInput) = p->spec.dspTakesRealUnits ? p->range.convertFrom0to1 (normalised) : normalised;
    }
    dsp.updateParameters (values, changed);
}

void StompkinAudioProcessor::releaseResources() {}

void StompkinAudioProcessor::reset()
{
    dsp.reset();
}

void StompkinAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    process (buffer, false);
}

void StompkinAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    process (buffer, true);
}

void StompkinAudioProcessor::process (juce::AudioBuffer<float>& buffer, bool bypassed)
{
    const auto totalIn = getTotalNumInputChannels();
    const auto totalOut = getTotalNumOutputChannels();
    const auto numSamples = buffer.getNumSamples();

    for (auto channel = juce::jmin (totalIn, 2); channel < totalOut; ++channel)
        buffer.clear (channel, 0, numSamples);

    updateDsp();

    latencyAnnouncer.note (dsp.reportedLatency());

    dsp.setHostBypassed (bypassed);
    hostBypassed.store (bypassed, std::memory_order_relaxed);

    dsp.process (buffer.getArrayOfWritePointers(),
                 buffer.getNumChannels(),
                 totalIn,
                 totalOut,
                 numSamples,
                 buffer.hasBeenCleared(),
                 unitRange (powerFadeTarget.load (std::memory_order_relaxed)));
}

//== parameter owner ===========================================================

void StompkinAudioProcessor::setPowerFadeTarget (float target)
{
    if (powerFadeTarget.load (std::memory_order_relaxed) != target)
        powerFadeTarget.store (target, std::memory_order_relaxed);
}

void StompkinAudioProcessor::markParametersChanged()
{
    parametersChanged.raise();
}

//== state =====================================================================

void StompkinAudioProcessor::writeStateDocument (juce::XmlElement& element, Source source) const
{
    velmora::StateDocument::write (element, parameterList, presetSession, source);
}

bool StompkinAudioProcessor::applyStateDocument (const juce::XmlElement& element, Source source)
{
    return velmora::StateDocument::apply (element, parameterList, presetSession, source);
}

bool StompkinAudioProcessor::loadPresetFile (const juce::File& file)
{
    const auto element = velmora::XmlTextReader::parseFile (file);
    if (element == nullptr || ! applyStateDocument (*element, Source::preset))
        return false;

    // The file's own name for the preset stays, as a user who renamed the file still sees it.
    presetSession.presetLoaded (presetSession.currentPresetName(), velmora::PresetPath::relative (presetsFolder(), file));
    return true;
}

juce::File StompkinAudioProcessor::presetsFolder() const
{
    const auto& folder = pluginSettings->presetsFolder;
    return juce::File::isAbsolutePath (folder) ? juce::File (folder) : juce::File();
}

void StompkinAudioProcessor::findInitPreset()
{
    if (const auto preset = velmora::InitPresetFinder::find (pluginSettings->presetsFolder); preset != juce::File())
        loadPresetFile (preset);
}

void StompkinAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement element (stateTag);
    writeStateDocument (element, Source::host);
    copyXmlToBinary (element, destData);
}

void StompkinAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (sizeInBytes > 0)
        restoreHostState (data, (size_t) sizeInBytes);
}

bool StompkinAudioProcessor::restoreHostState (const void* data, size_t sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return false;

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != stateMagic)
        return false;

    const auto declaredLength = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (declaredLength == 0)
        return false;

    // Never read past the data the host handed over, whatever the length field says.
    const auto length = juce::jmin (declaredLength, sizeInBytes - 8);
    const auto element = velmora::XmlTextReader::parse (bytes + 8, length);
    if (element == nullptr || ! applyStateDocument (*element, Source::host))
        return false;

    presetSession.restoredByHost.sendChangeMessage(); // an open editor shows the restored preset
    return true;
}

//== factory ===================================================================

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new StompkinAudioProcessor();
}
