/*
 * Builds the bundle's three Turtle documents as strings: the manifest, the plug-in's description
 * and the editor's description. The plug-in document takes every port index, symbol, range and
 * unit from Lv2PortLayout and the parameter table, so it matches what Lv2Instance::connect
 * expects. plugin() opens a port list with "lv2:port [", then the audio, parameter and host port
 * writers each end their entries with "] , [" so the next entry can open, and the host ports close
 * the list with "]". decimal() writes every float the same way whatever the locale.
 */
#include "lv2/Lv2Turtle.h"

#include "lv2/Lv2PortLayout.h"

#include <juce_core/juce_core.h>

#include <iomanip>
#include <locale>
#include <sstream>

namespace velmora
{

namespace
{
// Used only by plugin(); the manifest and editor documents declare their own smaller sets.
const char* const prefixes =
    "@prefix doap:  <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf:  <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix bufs:  <http://lv2plug.in/ns/ext/buf-size#> .\n"
    "@prefix opts:  <http://lv2plug.in/ns/ext/options#> .\n"
    "@prefix pg:    <http://lv2plug.in/ns/ext/port-groups#> .\n"
    "@prefix pprop: <http://lv2plug.in/ns/ext/port-props#> .\n"
    "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
    "@prefix ui:    <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
    "@prefix urid:  <http://lv2plug.in/ns/ext/urid#> .\n";

// Escapes quotes and backslashes so that labels containing them stay valid literals: a"b becomes
// "a\"b".
std::string quoted (const std::string& text)
{
    std::string result = "\"";
    for (const auto c : text)
    {
        if (c == '"' || c == '\\')
            result += '\\';
        result += c;
    }
    return result + "\"";
}

// The same URI names each group's definition, every port's pg:group, and pg:mainInput and
// pg:mainOutput, so all of them must come from here.
std::string group (bool input) { return "<" + Lv2Turtle::pluginUri() + (input ? ":input_group_1>" : ":output_group_1>"); }

void writeGroups (std::ostream& out)
{
    for (const auto input : { true, false })
        out << group (input) << "\n"
            << "\ta pg:" << (input ? "InputGroup" : "OutputGroup") << " ;\n"
            << "\tlv2:name " << quoted (input ? "Input" : "Output") << " ;\n"
            << "\tlv2:symbol " << quoted (input ? "input_group_1" : "output_group_1") << " .\n\n";
}

void writeAudioPorts (std::ostream& out)
{
    for (const auto input : { true, false })
        for (uint32_t channel = 0; channel < Lv2PortLayout::numAudioChannels; ++channel)
        {
            // The index comes from the layout: output channel 1 is port 2 + 1 = 3, with symbol
            // audio_out_2 and designation right.
            const auto index = (input ? Lv2PortLayout::firstAudioInput : Lv2PortLayout::firstAudioOutput) + channel;
            const auto number = std::to_string (channel + 1);
            // Each entry ends with "] , [", relying on plugin() having opened the list and on
            // writeHostPorts closing it.
            out << "\t\ta lv2:" << (input ? "InputPort" : "OutputPort") << " , lv2:AudioPort ;\n"
                << "\t\tlv2:index " << index << " ;\n"
                << "\t\tlv2:symbol " << quoted ((input ? "audio_in_" : "audio_out_") + number) << " ;\n"
                << "\t\tlv2:name " << quoted ((input ? "Audio In " : "Audio Out ") + number) << " ;\n"
                << "\t\tpg:group " << group (input) << " ;\n"
                << "\t\tlv2:designation pg:" << (channel == 0 ? "left" : "right") << " ;\n"
                << "\t] , [\n";
        }
}

void writeParameterPorts (std::ostream& out)
{
    const auto& specs = ParameterTable::specs();
    for (size_t i = 0; i < specs.size(); ++i)
    {
        const auto& spec = specs[i];
        out << "\t\ta lv2:InputPort , lv2:ControlPort ;\n"
            << "\t\tlv2:index " << Lv2PortLayout::parameterPort ((int) i) << " ;\n"
            << "\t\tlv2:symbol " << quoted (spec.id) << " ;\n"
            << "\t\tlv2:name " << quoted (spec.label) << " ;\n"
            << "\t\tlv2:default " << Lv2Turtle::decimal (spec.defaultValue) << " ;\n"
            << "\t\tlv2:minimum " << Lv2Turtle::decimal (spec.start) << " ;\n"
            << "\t\tlv2:maximum " << Lv2Turtle::decimal (spec.end) << " ;\n";

        // unitOf knows only % and dB; other parameters get no unit line.
        if (const auto* unit = Lv2PortLayout::unitOf (spec))
            out << "\t\tunits:unit " << unit << " ;\n";

        // The switches read "Off" and "On", as the plug-in shows them.
        if (spec.isSwitch())
            out << "\t\tlv2:portProperty lv2:toggled ;\n"
                << "\t\tlv2:scalePoint [ rdfs:label \"Off\" ; rdf:value 0.0 ] , [ rdfs:label \"On\" ; rdf:value 1.0 ] ;\n";

        out << "\t] , [\n";
    }
}

// This must be the last port writer, because it closes the list with "]" and no trailing comma.
void writeHostPorts (std::ostream& out)
{
    // The host's bypass, gliding as the footswitch does (the processor's
    // bypassed processing); it leaves the Power parameter as it is.
    out << "\t\ta lv2:InputPort , lv2:ControlPort ;\n"
        << "\t\tlv2:index " << Lv2PortLayout::enabled << " ;\n"
        << "\t\tlv2:symbol \"enabled\" ;\n"
        << "\t\tlv2:name \"Enabled\" ;\n"
        << "\t\tlv2:designation lv2:enabled ;\n"
        << "\t\tlv2:default 1.0 ;\n"
        << "\t\tlv2:minimum 0.0 ;\n"
        << "\t\tlv2:maximum 1.0 ;\n"
        << "\t\tlv2:portProperty lv2:toggled , lv2:connectionOptional , pprop:notOnGUI ;\n"
        << "\t] , [\n"
        << "\t\ta lv2:OutputPort , lv2:ControlPort ;\n"
        << "\t\tlv2:index " << Lv2PortLayout::latency << " ;\n"
        << "\t\tlv2:symbol \"latency\" ;\n"
        << "\t\tlv2:name \"Latency\" ;\n"
        << "\t\tlv2:designation lv2:latency ;\n"
        << "\t\tlv2:portProperty lv2:reportsLatency , lv2:integer , lv2:connectionOptional , pprop:notOnGUI ;\n"
        << "\t\tunits:unit units:frame ;\n"
        << "\t]";
}

/** LV2's minor and micro version from the version string, as the bundle has always given them. */
std::pair<int, int> lv2Versions()
{
    // The last two dot-separated parts give minor and micro: "1.4.2" gives 4 and 2, and "3" gives
    // 0 and 3, since a missing part counts as 0.
    const auto parts = juce::StringArray::fromTokens (JucePlugin_VersionString, ".", {});
    const auto fromBack = [&] (int n) { return parts.size() >= n ? parts[parts.size() - n].getIntValue() : 0; };
    return { fromBack (2), fromBack (1) };
}
} // namespace

// The editor URI and the state property derive from this, so they stay in step with the manifest.
std::string Lv2Turtle::pluginUri() { return JucePlugin_LV2URI; }
std::string Lv2Turtle::editorUri() { return pluginUri() + ":UI"; }
// Lv2Instance saves and restores under this key, so changing it stops saved sessions from
// restoring.
std::string Lv2Turtle::stateProperty() { return pluginUri() + ":StateString"; }

std::string Lv2Turtle::decimal (float value)
{
    std::ostringstream out;
    out.imbue (std::locale::classic());
    out << std::setprecision (9) << value;
    auto text = out.str();
    if (text.find_first_of (".eE") == std::string::npos)
        text += ".0";
    return text;
}

// Both the plug-in and the editor point at the same binary, each with its own seeAlso document.
std::string Lv2Turtle::manifest (const std::string& binaryName)
{
    std::ostringstream out;
    out << "@prefix lv2:  <http://lv2plug.in/ns/lv2core#> .\n"
           "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
           "@prefix ui:   <http://lv2plug.in/ns/extensions/ui#> .\n\n"
        << "<" << pluginUri() << ">\n"
        << "\ta lv2:Plugin ;\n"
        << "\tlv2:binary <" << binaryName << "> ;\n"
        << "\trdfs:seeAlso <dsp.ttl> .\n\n"
        << "<" << editorUri() << ">\n"
        << "\ta ui:X11UI ;\n"
        << "\tlv2:binary <" << binaryName << "> ;\n"
        << "\trdfs:seeAlso <ui.ttl> .\n";
    return out.str();
}

std::string Lv2Turtle::plugin()
{
    const auto [minor, micro] = lv2Versions();
    std::ostringstream out;
    out << prefixes << "\n";
    writeGroups (out);

    out << "<" << pluginUri() << ">\n"
        << "\ta lv2:Plugin , lv2:DistortionPlugin , doap:Project ;\n"
        << "\tdoap:name " << quoted (JucePlugin_Name) << " ;\n"
        << "\tdoap:description " << quoted (JucePlugin_Desc) << " ;\n"
        << "\tlv2:minorVersion " << minor << " ;\n"
        << "\tlv2:microVersion " << micro << " ;\n"
        << "\tdoap:maintainer [\n"
        << "\t\ta foaf:Person ;\n"
        << "\t\tfoaf:name " << quoted (JucePlugin_Manufacturer) << " ;\n"
        << "\t\tfoaf:homepage <" << JucePlugin_ManufacturerWebsite << "> ;\n"
        << "\t\tfoaf:mbox <" << JucePlugin_ManufacturerEmail << "> ;\n"
        << "\t] ;\n"
        << "\tdoap:release [\n"
        << "\t\ta doap:Version ;\n"
        << "\t\tdoap:revision " << quoted (JucePlugin_VersionString) << " ;\n"
        << "\t] ;\n"
        << "\tui:ui <" << editorUri() << "> ;\n"
        // Nothing is required: a host that offers no features at all (lv2apply) gets a working plug-in.
        << "\tlv2:optionalFeature lv2:hardRTCapable , urid:map , opts:options , bufs:boundedBlockLength ;\n"
        << "\topts:supportedOption bufs:maxBlockLength ;\n"
        << "\tlv2:extensionData state:interface ;\n"
        << "\tpg:mainInput " << group (true) << " ;\n"
        << "\tpg:mainOutput " << group (false) << " ;\n"
        << "\tlv2:port [\n";
    // The order of these three calls matters for the brackets, since each writer assumes an entry
    // is already open.
    writeAudioPorts (out);
    writeParameterPorts (out);
    writeHostPorts (out);
    out << " .\n";
    return out.str();
}

// The editor's features and extensions match what instantiateEditor looks up and what
// editorExtension answers.
std::string Lv2Turtle::editor()
{
    std::ostringstream out;
    out << "@prefix lv2:  <http://lv2plug.in/ns/lv2core#> .\n"
           "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
           "@prefix ui:   <http://lv2plug.in/ns/extensions/ui#> .\n"
           "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n"
        << "<" << editorUri() << ">\n"
        // The editor runs inside the host's window and drives JUCE's message loop from the host's idle calls.
        << "\tlv2:requiredFeature ui:idleInterface , ui:parent , <http://lv2plug.in/ns/ext/instance-access> ;\n"
        << "\tlv2:optionalFeature ui:resize , urid:map , opts:options ;\n"
        << "\tlv2:extensionData ui:idleInterface , ui:resize , opts:interface ;\n"
        << "\topts:supportedOption ui:scaleFactor .\n";
    return out.str();
}

} // namespace velmora
