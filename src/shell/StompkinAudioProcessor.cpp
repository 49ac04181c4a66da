#include "shell/StompkinAudioProcessor.h"

#include "editor/StompkinAudioProcessorEditor.h"
#include "io/XmlTextReader.h"
#include "presets/FactoryPresetInstaller.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetPath.h"
#include "shell/InitPresetFinder.h"
#include "shell/PluginDescriptor.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

using velmora::ParameterTable;
using velmora::PluginDescriptor;
using velmora::QX_NewFloatParameter;

namespace
{
constexpr juce::uint32 hostStateWindowMs = 199;
constexpr juce::uint32 stateMagic = 0x21324356; // "VC2!"

juce::String attributeNameFor (const QX_NewFloatParameter& p)
{
    return p.displayName.removeCharacters (" ");
}

/** The DSP works on normalised values. Parameters keep whatever a host or a
    document set, but a value far outside 0..1 (an input gain of 100, say)
    drives the circuit to infinity and NaN, so the DSP sees it limited. */
float unitRange (float value) noexcept
{
    return juce::jlimit (0.0f, 1.0f, value);
}

/** The attribute's text as a number, when the whole of it is one (JUCE's
    own reader takes "abc" as 0 and "0.5.5" as 0.5). A number too large for
    a double reads as infinity. */
std::optional<double> parseNumber (const juce::String& text)
{
    const auto utf8 = text.trim().toStdString();
    const auto* first = utf8.data();
    const auto* last = first + utf8.size();
    if (first != last && *first == '+')
        ++first;

    double value = 0.0;
    const auto [end, error] = std::from_chars (first, last, value);
    if (first == last || end != last || (error != std::errc() && error != std::errc::result_out_of_range))
        return std::nullopt;
    if (error == std::errc::result_out_of_range) // too small for a double, or too large
        return utf8.find ("e-") != std::string::npos || utf8.find ("E-") != std::string::npos
                   ? 0.0 : std::numeric_limits<double>::infinity();
    return value;
}

/** A value of the document for a parameter that now holds `current`:
    - missing: `fallback` (the parameter's default);
    - "nan", "inf", or beyond float's range: `fallback` too, since such a
      value would reach the audio path as NaN or infinity;
    - any other text that is no number as a whole (a damaged or hand-edited
      file): `current`, the parameter keeps its value;
    - a number: limited to the parameter's 0..1 range, as the controls show it. */
float readValue (const juce::XmlElement& element, const juce::String& name, float current, float fallback)
{
    if (! element.hasAttribute (name))
        return fallback;

    const auto value = parseNumber (element.getStringAttribute (name));
    if (! value)
        return current;
    if (! (std::abs (*value) <= (double) std::numeric_limits<float>::max()))
        return fallback;
    return (float) juce::jlimit (0.0, 1.0, *value);
}
} // namespace

StompkinAudioProcessor::StompkinAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    constructionTime = juce::Time::getMillisecondCounter();

    // The store starts with its defaults; the file is read once the parameters exist.
    settings = std::make_unique<velmora::QX_PluginSettings>();

    createParameters();
    lockedParameters.fill (false);
    firstPrepare = true;

    for (auto* p : { hq, power, igain, ogain, mix, comp })
        p->randomizable = false;

    for (auto* p : parameterList)
        p->setValueNotifyingHost (p->getDefaultValue());

    // The settings fix the presets folder, so they come before the start-up
    // preset; on a first start the factory bank brings that preset along.
    settings->loadSettings();
    velmora::PresetLibrary::removeLeftovers (settings->presetsFolder);
    velmora::FactoryPresetInstaller::installIfMissing (settings->presetsFolder);
    velmora::PresetLibrary::ensureUserFolder (settings->presetsFolder);
    findInitPreset();
    currentPresetIndex = 0.0f;

    // Last of all: the news fetch and its take-over timer, unless the user
    // switched the newsfeed off in the settings.
    newsfeedProcessor.start (settings->settingsFolder, settings->newsfeedDisabled);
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

    hq = parameterList[ParameterTable::hq];
    power = parameterList[ParameterTable::power];
    level = parameterList[ParameterTable::level];
    tonelo = parameterList[ParameterTable::tonelo];
    dist = parameterList[ParameterTable::dist];
    igain = parameterList[ParameterTable::igain];
    ogain = parameterList[ParameterTable::ogain];
    mix = parameterList[ParameterTable::mix];
    comp = parameterList[ParameterTable::comp];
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

void StompkinAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    dsp.prepareBuffers (maximumBlockSize);

    const auto previousRate = lastSampleRate;
    lastSampleRate = sampleRate;

    if (firstPrepare || sampleRate != previousRate)
    {
        firstPrepare = false;
        rebuildDsp();
        askHostToReadValues();
    }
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
    // Clear the flag before reading: a value set meanwhile raises it again for the next block.
    const bool changed = parametersChanged.exchange (false, std::memory_order_relaxed);
    velmora::DriverParameters values;
    values.power = unitRange (power->getValue());
    values.dist = unitRange (dist->getValue());
    values.tonelo = unitRange (tonelo->getValue());
    values.level = unitRange (level->getValue());
    values.igain = unitRange (igain->getValue());
    values.ogain = unitRange (ogain->getValue());
    values.mix = unitRange (mix->getValue());
    values.comp = unitRange (comp->getValue());
    values.hq = unitRange (hq->getValue());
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

    if (const auto latency = dsp.reportedLatency(); latency != getLatencySamples())
        setLatencySamples (latency);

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
    parametersChanged.store (true, std::memory_order_relaxed);
}

//== state =====================================================================

void StompkinAudioProcessor::writeStateDocument (juce::XmlElement& element) const
{
    element.setAttribute ("presetName", currentPresetName);
    element.setAttribute ("majorVersion", PluginDescriptor::versionPart (0));
    element.setAttribute ("minorVersion", PluginDescriptor::versionPart (1));
    element.setAttribute ("revisionVersion", PluginDescriptor::versionPart (2));

    for (auto* p : parameterList)
        element.setAttribute (attributeNameFor (*p), (double) p->getValue());

    if (writingPreset)
        return;

    element.setAttribute ("newCurrentWidth", lastEditorWidth);
    element.setAttribute ("newCurrentHeight", lastEditorHeight);
    element.setAttribute ("isHQ", (double) hq->getValue());

    // Optional, so an unmodified session writes what older versions wrote,
    // and they skip it when they read a newer one.
    if (settings->presetModified)
        element.setAttribute (presetModifiedAttribute, 1);
    if (currentPresetPath.isNotEmpty())
        element.setAttribute (presetPathAttribute, currentPresetPath);
}

bool StompkinAudioProcessor::isWithinHostStateWindow() const
{
    // Unsigned difference: a wrapped counter reads as a long time ago.
    return juce::Time::getMillisecondCounter() - lastSetStateTime <= hostStateWindowMs;
}

void StompkinAudioProcessor::applyStateDocument (const juce::XmlElement& element)
{
    restoredBeforeFirstPrepare = firstPrepare;

    if (! element.getTagName().equalsIgnoreCase (stateTag))
        return;

    currentPresetName = element.getStringAttribute ("presetName");

    if (! writingPreset && isWithinHostStateWindow())
    {
        // Only the host's state says whether the sound differs from the
        // named preset; a preset file never sets the mark, whatever it carries.
        settings->presetModified = element.getBoolAttribute (presetModifiedAttribute);
        currentPresetPath = element.getStringAttribute (presetPathAttribute);

        if (const auto width = element.getIntAttribute ("newCurrentWidth"); width > 0)
            lastEditorWidth = width;
        if (const auto height = element.getIntAttribute ("newCurrentHeight"); height > 0)
            lastEditorHeight = height;

        // HQ follows the host's project directly; it is not an automation event.
        // A document without it is a preset the host loads (an LV2 preset of
        // the factory bank): like a preset from the menu, it leaves HQ alone.
        if (element.hasAttribute ("isHQ"))
            hq->setValue (readValue (element, "isHQ", hq->getValue(), 0.0f));
    }

    for (size_t i = 0; i < parameterList.size(); ++i)
    {
        auto* p = parameterList[i];
        if (lockedParameters[i] || p == hq)
            continue;

        p->setValueNotifyingHost (readValue (element, attributeNameFor (*p), p->getValue(), p->getDefaultValue()));
    }
}

bool StompkinAudioProcessor::loadPresetFile (const juce::File& file)
{
    const auto element = velmora::XmlTextReader::parseFile (file);
    if (element == nullptr || ! element->getTagName().equalsIgnoreCase (stateTag))
        return false;

    applyStateDocument (*element);
    currentPresetPath = velmora::PresetPath::relative (presetsFolderFile(), file);
    return true;
}

juce::File StompkinAudioProcessor::presetsFolderFile() const
{
    return juce::File::isAbsolutePath (settings->presetsFolder) ? juce::File (settings->presetsFolder) : juce::File();
}

void StompkinAudioProcessor::findInitPreset()
{
    if (const auto preset = velmora::InitPresetFinder::find (settings->presetsFolder); preset != juce::File())
        loadPresetFile (preset);
}

void StompkinAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement element (stateTag);
    writeStateDocument (element);
    copyXmlToBinary (element, destData);
}

void StompkinAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    lastSetStateTime = juce::Time::getMillisecondCounter();

    if (data == nullptr || sizeInBytes <= 8)
        return;

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != stateMagic)
        return;

    const auto declaredLength = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (declaredLength == 0)
        return;

    // Never read past the data the host handed over, whatever the length field says.
    const auto length = juce::jmin (declaredLength, (size_t) sizeInBytes - 8);
    if (auto element = velmora::XmlTextReader::parse (bytes + 8, length))
        applyStateDocument (*element);
}

//== factory ===================================================================

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new StompkinAudioProcessor();
}
