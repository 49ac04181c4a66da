// Publishes the factory bank in the hosts' own preset formats, so the hosts'
// preset menus offer the same twelve sounds as the plug-in's menu.
//
//   stompkin-host-presets lv2 BUNDLE_FOLDER PLUGIN_URI
//       adds one pset:Preset per factory file to the bundle: its label, the
//       values of its parameter ports and its state in presets.ttl, its
//       entry in manifest.ttl (appended to the manifest the plug-in has just
//       written; an earlier entry is replaced)
//   stompkin-host-presets vst3 OUT_FOLDER
//       writes one .vstpreset per factory file into OUT_FOLDER
//
// An LV2 preset sets the parameter ports (all but HQ) to the factory file's
// values, in the ports' real units: hosts show and save those. It also
// carries the file's own document, packed the way the plug-in packs its
// host state, as the preset's state: restoring it runs the plug-in's reader
// on the same document the preset menu reads (so the menu shows the
// preset's name), and since a preset carries none of the host-only
// attributes (editor size, HQ) it leaves those as they are, as the menu
// does. A .vstpreset holds that document alone.
#include "lv2/Lv2PortLayout.h"
#include "lv2/Lv2Turtle.h"
#include "presets/FactoryPresetBank.h"
#include "shell/ParameterTable.h"
#include "shell/StateDocument.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>

namespace
{
constexpr const char* manifestMarker = "# Factory bank presets (stompkin-host-presets)";

bool fail (const juce::String& message)
{
    std::cerr << "stompkin-host-presets: " << message << std::endl;
    return false;
}

struct Preset
{
    juce::String name;      // the file name without ".vlp", as the plug-in's menu shows it
    juce::MemoryBlock state; // the document packed as the plug-in's host state
    juce::String portValues; // the LV2 ports it sets, as Turtle
};

/** The preset's parameter ports, HQ left out: a preset never changes it. A
    parameter the document lacks takes its default, as the plug-in reads it. */
juce::String portValuesOf (const juce::XmlElement& document)
{
    juce::StringArray ports;
    const auto& specs = velmora::ParameterTable::specs();
    for (int i = 0; i < (int) specs.size(); ++i)
    {
        const auto& spec = specs[(size_t) i];
        if (spec.kind == velmora::ParameterKind::modeSwitch)
            continue;
        const auto normalised = velmora::StateDocument::readValue (document, spec.stateKey, spec.normalised (spec.defaultValue),
                                                                   spec.normalised (spec.defaultValue));
        ports.add ("[ lv2:symbol \"" + juce::String (spec.id) + "\" ; pset:value "
                   + velmora::Lv2Turtle::decimal (velmora::Lv2PortLayout::portFromNormalised (i, normalised)) + " ]");
    }
    return ports.joinIntoString (" ,\n\t\t");
}

bool readBank (std::vector<Preset>& presets)
{
    for (const auto& file : velmora::FactoryPresetBank::files())
    {
        const auto document = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (file.data), (int) file.size));
        if (document == nullptr)
            return fail ("factory file " + file.fileName + " is no XML document");

        Preset preset { file.fileName.upToLastOccurrenceOf (".vlp", false, true), {}, portValuesOf (*document) };
        juce::AudioProcessor::copyXmlToBinary (*document, preset.state);
        presets.push_back (std::move (preset));
    }

    if (presets.empty())
        return fail ("the factory bank is empty");
    return true;
}

/** "03 - Classic Lead" -> "factory-03-classic-lead": stable, and valid in a URI. */
juce::String slugFor (const juce::String& name)
{
    juce::String slug;
    for (const auto c : name.toLowerCase())
        slug << (juce::CharacterFunctions::isLetterOrDigit (c) && c < 128 ? juce::String::charToString (c) : juce::String ("-"));
    while (slug.contains ("--"))
        slug = slug.replace ("--", "-");
    return "factory-" + slug.trimCharactersAtStart ("-").trimCharactersAtEnd ("-");
}

juce::String turtleString (const juce::String& text)
{
    return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"") + "\"";
}

bool writeLv2 (const juce::File& bundle, const juce::String& pluginUri, const std::vector<Preset>& presets)
{
    const auto manifest = bundle.getChildFile ("manifest.ttl");
    if (! manifest.existsAsFile())
        return fail ("no manifest.ttl in " + bundle.getFullPathName());

    // The plug-in stores its state as base-64 text under this property.
    const auto stateProperty = "<" + juce::String (velmora::Lv2Turtle::stateProperty()) + ">";

    juce::String data;
    data << "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
            "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
            "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
            "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
            "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n\n"
         << stateProperty << "\n"
            "\ta rdf:Property ;\n"
            "\trdfs:label \"plug-in state\" ;\n"
            "\trdfs:comment \"The plug-in's state document, packed and base-64 encoded.\" .\n";

    juce::String entries;
    entries << "\n" << manifestMarker << "\n";

    for (const auto& preset : presets)
    {
        const auto uri = "<" + pluginUri + ":" + slugFor (preset.name) + ">";
        const auto head = uri + "\n"
                        "\ta <http://lv2plug.in/ns/ext/presets#Preset> ;\n"
                        "\t<http://lv2plug.in/ns/lv2core#appliesTo> <" + pluginUri + "> ;\n"
                        "\t<http://www.w3.org/2000/01/rdf-schema#label> " + turtleString (preset.name) + " ;\n";

        entries << "\n" << head << "\t<http://www.w3.org/2000/01/rdf-schema#seeAlso> <presets.ttl> .\n";
        data << "\n" << head
             << "\tlv2:port " << preset.portValues << " ;\n"
             << "\tstate:state [\n"
                "\t\t" << stateProperty << " " << turtleString (preset.state.toBase64Encoding()) << "\n"
                "\t] .\n";
    }

    // The manifest is rewritten on every build; a manifest left from
    // an earlier run of this tool gets its entries replaced, not repeated.
    const auto existing = manifest.loadFileAsString().upToFirstOccurrenceOf ("\n" + juce::String (manifestMarker), false, false);

    if (! bundle.getChildFile ("presets.ttl").replaceWithText (data, false, false, "\n"))
        return fail ("cannot write presets.ttl in " + bundle.getFullPathName());
    if (! manifest.replaceWithText (existing + entries, false, false, "\n"))
        return fail ("cannot write " + manifest.getFullPathName());
    return true;
}

/** The VST3 component class the presets belong to, as the preset file names
    it: 32 hex digits of the identifier JUCE derives from the VST2 identity
    ("VST", the plug-in code "K731", the name "stompkin"). */
constexpr const char* vst3ComponentClass = "5653544B37333173746F6D706B696E00";

/** A .vstpreset: header, the component state chunk, and the chunk list. The
    state is the plug-in's own packed document, which the JUCE wrapper hands
    to the plug-in as it is. */
juce::MemoryBlock vst3PresetFile (const juce::MemoryBlock& state)
{
    constexpr juce::int64 headerSize = 4 + 4 + 32 + 8;
    juce::MemoryOutputStream out;
    out.write ("VST3", 4);
    out.writeInt (1); // format version
    out.write (vst3ComponentClass, 32);
    out.writeInt64 (headerSize + (juce::int64) state.getSize()); // where the chunk list starts
    out.write (state.getData(), state.getSize());

    out.write ("List", 4);
    out.writeInt (1);
    out.write ("Comp", 4);
    out.writeInt64 (headerSize);
    out.writeInt64 ((juce::int64) state.getSize());
    return out.getMemoryBlock();
}

bool writeVst3 (const juce::File& folder, const std::vector<Preset>& presets)
{
    if (! folder.createDirectory())
        return fail ("cannot create " + folder.getFullPathName());

    for (const auto& preset : presets)
    {
        const auto file = folder.getChildFile (preset.name + ".vstpreset");
        const auto bytes = vst3PresetFile (preset.state);
        if (! file.replaceWithData (bytes.getData(), bytes.getSize()))
            return fail ("cannot write " + file.getFullPathName());
    }
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    const juce::StringArray args (argv + 1, argc - 1);
    std::vector<Preset> presets;

    const bool written = [&]
    {
        if (args.size() == 3 && args[0] == "lv2")
            return readBank (presets) && writeLv2 (juce::File (args[1]), args[2], presets);
        if (args.size() == 2 && args[0] == "vst3")
            return readBank (presets) && writeVst3 (juce::File (args[1]), presets);
        return fail ("usage: stompkin-host-presets lv2 BUNDLE_FOLDER PLUGIN_URI | vst3 OUT_FOLDER");
    }();

    return written ? 0 : 1;
}
