#include "shell/StateDocument.h"

#include "shell/PluginDescriptor.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace velmora
{

namespace
{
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

void writeHostAttributes (juce::XmlElement& element, const StateDocument::Parameters& parameters, const PresetSession& session)
{
    element.setAttribute ("newCurrentWidth", session.lastEditorWidth());
    element.setAttribute ("newCurrentHeight", session.lastEditorHeight());
    element.setAttribute ("isHQ", (double) parameters[ParameterTable::hq]->getValue());

    // Optional, so an unmodified session without a preset file writes what
    // older versions wrote, and they skip these when they read a newer one.
    if (session.presetModified())
        element.setAttribute (StateDocument::presetModifiedAttribute, 1);
    if (session.currentPresetPath().isNotEmpty())
        element.setAttribute (StateDocument::presetPathAttribute, session.currentPresetPath());
}

void readHostAttributes (const juce::XmlElement& element, const StateDocument::Parameters& parameters, PresetSession& session)
{
    // Only the host's state says whether the sound differs from the named
    // preset, and which file that is; a preset never sets them.
    session.setPresetModified (element.getBoolAttribute (StateDocument::presetModifiedAttribute));
    session.setPresetPath (element.getStringAttribute (StateDocument::presetPathAttribute));
    session.setLastEditorSize (element.getIntAttribute ("newCurrentWidth"), element.getIntAttribute ("newCurrentHeight"));

    // HQ follows the host's project directly; it is not an automation event.
    // A document without it is a preset the host loads (an LV2 preset of the
    // factory bank): like a preset from the menu, it leaves HQ alone.
    auto& hq = *parameters[ParameterTable::hq];
    if (element.hasAttribute ("isHQ"))
        hq.setValue (StateDocument::readValue (element, "isHQ", hq.getValue(), 0.0f));
}
} // namespace

void StateDocument::write (juce::XmlElement& element, const Parameters& parameters, const PresetSession& session, Source source)
{
    const auto version = StateVersion::current();
    element.setAttribute ("presetName", session.currentPresetName());
    element.setAttribute ("majorVersion", version.major);
    element.setAttribute ("minorVersion", version.minor);
    element.setAttribute ("revisionVersion", version.revision);

    for (size_t i = 0; i < parameters.size(); ++i)
        element.setAttribute (ParameterTable::specs()[i].stateKey, (double) parameters[i]->getValue());

    if (source == Source::host)
        writeHostAttributes (element, parameters, session);
}

bool StateDocument::apply (const juce::XmlElement& original, const Parameters& parameters, PresetSession& session,
                           Source source, const StateMigration& migration)
{
    if (! original.getTagName().equalsIgnoreCase (tag))
        return false;

    const auto element = migration.upgrade (original);
    session.setPresetName (element.getStringAttribute ("presetName"));
    if (source == Source::host)
        readHostAttributes (element, parameters, session);

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const auto& spec = ParameterTable::specs()[i];
        auto& p = *parameters[i];
        // A mode is the user's way of running, not part of a sound: only the
        // host's own state (above) sets it.
        if (session.isLocked ((int) i) || spec.kind == ParameterKind::modeSwitch)
            continue;

        p.setValueNotifyingHost (readValue (element, spec.stateKey, p.getValue(), p.getDefaultValue()));
    }
    return true;
}

/** For a parameter that now holds `current`:
    - no attribute: `fallback` (the parameter's default);
    - "nan", "inf", or beyond float's range: `fallback` too, since such a
      value would reach the audio path as NaN or infinity;
    - any other text that is no number as a whole (a damaged or hand-edited
      file): `current`, the parameter keeps its value;
    - a number: limited to the parameter's 0..1 range, as the controls show it. */
float StateDocument::readValue (const juce::XmlElement& element, const juce::String& key, float current, float fallback)
{
    if (! element.hasAttribute (key))
        return fallback;

    const auto value = parseNumber (element.getStringAttribute (key));
    if (! value)
        return current;
    if (! (std::abs (*value) <= (double) std::numeric_limits<float>::max()))
        return fallback;
    return (float) juce::jlimit (0.0, 1.0, *value);
}

} // namespace velmora
