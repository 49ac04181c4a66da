// Writes the factory bank from its table through the plug-in's own preset
// writer, so every committed file is exactly what a user's save produces.
//
//   stompkin-factory-presets BANK.txt OUT_FOLDER
//
// A table line is "Name | ID=value ID=value ...". Values are read the way the
// plug-in reads typed text ("70%", "-6dB"); a parameter the line does not name
// stays at its default. Blank lines and lines starting with "#" are skipped.
#include "newsfeed/NewsfeedService.h"
#include "presets/PresetLibrary.h"
#include "shell/StompkinAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <iostream>

namespace
{
struct PresetLine
{
    juce::String name;
    juce::StringArray settings;
};

bool fail (const juce::String& message)
{
    std::cerr << "stompkin-factory-presets: " << message << std::endl;
    return false;
}

bool parseTable (const juce::File& table, juce::Array<PresetLine>& lines)
{
    if (! table.existsAsFile())
        return fail ("no bank table at " + table.getFullPathName());

    juce::StringArray names;
    for (auto text : juce::StringArray::fromLines (table.loadFileAsString()))
    {
        text = text.trim();
        if (text.isEmpty() || text.startsWith ("#"))
            continue;

        PresetLine line { text.upToFirstOccurrenceOf ("|", false, false).trim(), {} };
        line.settings.addTokens (text.fromFirstOccurrenceOf ("|", false, false), " \t", "");
        line.settings.removeEmptyStrings();

        if (line.name.isEmpty() || juce::File::createLegalFileName (line.name) != line.name || names.contains (line.name))
            return fail ("bad or repeated preset name in line: " + text);

        names.add (line.name);
        lines.add (line);
    }

    return ! lines.isEmpty() || fail ("the bank table is empty");
}

velmora::QX_NewFloatParameter* findParameter (StompkinAudioProcessor& processor, const juce::String& id)
{
    for (int i = 0; i < processor.getParameters().size(); ++i)
        if (processor.parameter (i).paramID == id)
            return &processor.parameter (i);
    return nullptr;
}

bool applyLine (StompkinAudioProcessor& processor, const PresetLine& line)
{
    for (int i = 0; i < processor.getParameters().size(); ++i)
        processor.parameter (i).setValueNotifyingHost (processor.parameter (i).getDefaultValue());

    for (const auto& setting : line.settings)
    {
        auto* p = findParameter (processor, setting.upToFirstOccurrenceOf ("=", false, false));
        if (p == nullptr || ! setting.containsChar ('='))
            return fail ("unknown setting \"" + setting + "\" in " + line.name);

        p->setValueNotifyingHost (p->getValueForText (setting.fromFirstOccurrenceOf ("=", false, false)));
    }

    processor.session().setPresetName (line.name);
    return true;
}

bool writeBank (const juce::File& table, const juce::File& outFolder)
{
    juce::Array<PresetLine> lines;
    if (! parseTable (table, lines))
        return false;

    if (! outFolder.createDirectory().wasOk())
        return fail ("cannot create " + outFolder.getFullPathName());

    StompkinAudioProcessor processor;
    for (const auto& line : lines)
    {
        const auto file = outFolder.getChildFile (line.name + ".vlp");
        if (! applyLine (processor, line))
            return false;
        if (! velmora::PresetLibrary::writePresetFile (processor, file))
            return fail ("cannot write " + file.getFullPathName());
    }

    return true;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: stompkin-factory-presets BANK.txt OUT_FOLDER" << std::endl;
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto table = cwd.getChildFile (juce::CharPointer_UTF8 (argv[1]));
    const auto outFolder = cwd.getChildFile (juce::CharPointer_UTF8 (argv[2]));

    juce::ScopedJuceInitialiser_GUI juce;

    // The processor starts in a data folder of its own: the user's settings and
    // start-up preset stay out of the bank, and nothing asks the news service.
    juce::TemporaryFile data ("stompkin-factory-presets");
    if (! data.getFile().createDirectory().wasOk())
        return 1;
    setenv ("XDG_DATA_HOME", data.getFile().getFullPathName().toRawUTF8(), 1);
    velmora::NewsfeedService::setAllowedInThisProcess (false);

    const auto ok = writeBank (table, outFolder);
    data.getFile().deleteRecursively();
    return ok ? 0 : 1;
}
