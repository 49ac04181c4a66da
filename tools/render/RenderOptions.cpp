/*
 * Builds a RenderOptions from the command line. parse walks the arguments once: it sets flags,
 * takes each option's value through valueAfter, and sends --set text to addSetting, which checks
 * the ID, refuses repeats and converts the value with ParameterValueText. Rules that span several
 * options are checked after the loop: HQ given twice, exactly two positional files, and --float
 * only for WAV. Relative paths are resolved against the working directory at parse time.
 * defaultPluginLocation is consulted only when --plugin is empty.
 */
#include "render/RenderOptions.h"

#include "render/NumberText.h"
#include "render/ParameterValueText.h"

#include <algorithm>

namespace velmora
{

juce::String RenderOptions::usage()
{
    // Printed for --help and after every parse error.
    return "usage: stompkin-render IN OUT [--set ID=VALUE ...] [--preset FILE.vlp] [--hq] [--block N]\n"
           "                       [--lv2] [--plugin PATH] [--plot FILE.png] [--float]\n"
           "  IN, OUT      audio files (WAV, AIFF or FLAC); IN must be a regular file, and OUT (and the plot)\n"
           "               may not be a symbolic link: give the real file. OUT is written only when the render succeeds\n"
           "  --set        parameter by ID, each at most once (--hq counts as HQ): a normalised number 0..1 or a number\n"
           "               with its unit (\"75%\", \"-6dB\"), inside the parameter's range (outside is refused, not\n"
           "               clamped); the switches POWER and HQ take exactly On, Off, 1 or 0\n"
           "  --preset     a Stompkin preset file applied before the --set values\n"
           "  --hq         4x oversampled HQ mode\n"
           "  --block N    host block size in samples, 1 to 65536 (default 512)\n"
           "  --lv2        load the LV2 plug-in instead of the VST3\n"
           "  --plugin     the plug-in bundle to load (default: the one installed for this user, else the system's)\n"
           "  --plot       also draw input and output waveforms and spectra into a PNG\n"
           "  --float      write 32-bit float samples (WAV only) instead of 24-bit ones";
}

juce::String RenderOptions::defaultPluginLocation() const
{
   #if JUCE_WINDOWS
    // Where the installer puts it, the folder every Windows host scans.
    const auto common = juce::File::getSpecialLocation (juce::File::globalApplicationsDirectory).getChildFile ("Common Files");
    // Returned whether or not the bundle exists there.
    return common.getChildFile ("VST3/Stompkin.vst3").getFullPathName();
   #else
    // The user's own copy first, then the system's (the Debian package's).
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto user = useLv2 ? home.getChildFile (".lv2/Stompkin.lv2") : home.getChildFile (".vst3/Stompkin.vst3");
    const juce::StringArray system = useLv2 ? juce::StringArray { "/usr/lib/lv2/Stompkin.lv2", "/usr/local/lib/lv2/Stompkin.lv2" }
                                            : juce::StringArray { "/usr/lib/vst3/Stompkin.vst3", "/usr/local/lib/vst3/Stompkin.vst3" };
    // System locations are tried only when the user's copy is missing, in the listed order. If
    // none exists, the user's path is returned, so the load error names that location.
    if (! user.exists())
        for (const auto& path : system)
            if (juce::File (path).exists())
                return path;
    return user.getFullPathName();
   #endif
}

namespace
{
bool addSetting (std::vector<RenderOptions::Setting>& settings, const juce::String& assignment, juce::String& error)
{
    // The ID is the trimmed text before the first '='. The value is everything after it, so "MIX=
    // 50%" gives MIX and " 50%", which is trimmed later.
    const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
    // The '=' test is needed because upToFirstOccurrenceOf returns the whole text when there is no
    // '=', which would let "DIST" pass as an ID.
    if (! assignment.containsChar ('=') || id.isEmpty())
    {
        error = "--set takes ID=VALUE, got \"" + assignment + "\"";
        return false;
    }

    const auto* spec = ParameterValueText::specFor (id);
    if (spec == nullptr)
    {
        error = "unknown parameter ID \"" + id + "\" (use POWER, DIST, TONELO, LEVEL, IGAIN, OGAIN, MIX, COMP or HQ)";
        return false;
    }

    // Which of two values was meant cannot be known: the last one winning hid typing mistakes.
    for (const auto& setting : settings)
        if (setting.id == id)
        {
            // The repeat is reported before the second value is read, even if that value is itself
            // invalid.
            error = "--set names " + id + " twice; give each parameter once";
            return false;
        }

    const auto value = ParameterValueText::normalised (*spec, assignment.fromFirstOccurrenceOf ("=", false, false), error);
    if (! value)
        return false;
    settings.push_back ({ id, *value });
    return true;
}
} // namespace

std::optional<RenderOptions> RenderOptions::parse (const juce::StringArray& args, juce::String& error)
{
    RenderOptions options;
    juce::StringArray positional;
    const auto cwd = juce::File::getCurrentWorkingDirectory();

    // valueAfter advances i past the value it consumes, so the loop never sees it again. It takes
    // the next argument as is: "--plot --hq" names a plot file "--hq".
    auto valueAfter = [&] (int& i) -> std::optional<juce::String>
    {
        if (i + 1 >= args.size())
        {
            error = args[i] + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];

        if (arg == "--hq")
            options.hq = true;
        else if (arg == "--lv2")
            options.useLv2 = true;
        else if (arg == "--float")
            options.floatSamples = true;
        else if (arg == "--set" || arg == "--preset" || arg == "--block" || arg == "--plugin" || arg == "--plot")
        {
            const auto value = valueAfter (i);
            if (! value)
                return std::nullopt;

            if (arg == "--set")
            {
                if (! addSetting (options.settings, *value, error))
                    return std::nullopt;
            }
            else if (arg == "--preset")
                options.preset = cwd.getChildFile (*value);
            else if (arg == "--plugin")
                options.pluginLocation = *value;
            else if (arg == "--plot")
                options.plot = cwd.getChildFile (*value);
            else
            {
                // whole refuses signs and decimals, so "-1" and "512.0" fail here. 0 is caught by
                // the lower bound.
                const auto size = NumberText::whole (*value);
                if (! size || *size < 1 || *size > 65536)
                {
                    error = "--block takes a whole number from 1 to 65536, got \"" + *value + "\"";
                    return std::nullopt;
                }
                options.blockSize = (int) *size;
            }
        }
        else if (arg.startsWith ("--"))
        {
            // Only arguments starting with "--" are options. A single-dash argument such as "-x"
            // becomes positional, and only "-h" was caught earlier, in main.
            error = "unknown option " + arg;
            return std::nullopt;
        }
        else
            positional.add (arg);
    }

    // Checked after the loop, because --hq and --set HQ may come in either order.
    if (options.hq && std::any_of (options.settings.begin(), options.settings.end(), [] (const auto& s) { return s.id == "HQ"; }))
    {
        error = "HQ is set twice, by --hq and by --set HQ; give it once";
        return std::nullopt;
    }

    // Positional arguments may sit anywhere among the options: the first is IN, the second OUT.
    if (positional.size() != 2)
    {
        error = "expected an input and an output file";
        return std::nullopt;
    }

    options.input = cwd.getChildFile (positional[0]);
    options.output = cwd.getChildFile (positional[1]);
    // Checked after the loop, because --float may come before OUT on the command line.
    if (options.floatSamples && ! options.output.hasFileExtension (".wav"))
    {
        error = "--float writes WAV files only";
        return std::nullopt;
    }
    return options;
}

} // namespace velmora
