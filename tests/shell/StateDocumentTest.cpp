/*
 * Exercises how the processor writes and reads its XML state document, both as a host blob and as
 * a preset file. The fixture prepares a processor harness under a scoped data home. It can
 * snapshot every parameter value together with the preset name and editor size, and it builds
 * documents from attribute lists, turning them into host blobs or preset files on disk. Each test
 * sets up a state, applies a document through setStateInformation or loadPresetFile, and compares
 * snapshots. Together they cover which attributes each source writes and reads, fallbacks,
 * clamping, locked parameters, root-tag checks and rejection of malformed or fuzzed bytes.
 */
#include "ProcessorHarness.h"
#include "settings/FileTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using Source = StompkinAudioProcessor::Source;
using velmora::ParameterTable;

// Collects the state keys in table order; the attribute-order test expects exactly this sequence
// right after the version attributes.
juce::StringArray stateKeys()
{
    juce::StringArray keys;
    for (const auto& spec : ParameterTable::specs())
        keys.add (spec.stateKey);
    return keys;
}

/** Everything a state document may change. */
struct Snapshot
{
    // One normalised value per table index, so comparing the arrays compares every parameter at
    // once.
    std::array<float, ParameterTable::count> values {};
    juce::String name;
    int width = 0, height = 0;

    // Floats are compared exactly, so any change at all to one parameter makes two snapshots
    // differ, which is what the "changes nothing" tests rely on.
    bool operator== (const Snapshot& o) const
    {
        return values == o.values && name == o.name && width == o.width && height == o.height;
    }
};

class StateDocument : public ::testing::Test
{
protected:
    /** Prepared already, as the processor is in a host once audio runs. */
    void SetUp() override { h.prepare(); }

    StompkinAudioProcessor& p() { return h.processor; }

    // Records each parameter's normalised value from getValue together with the session's preset
    // name and last editor size, the fields a state document may touch.
    Snapshot snapshot()
    {
        Snapshot s;
        for (int i = 0; i < ParameterTable::count; ++i)
            s.values[(size_t) i] = p().parameter (i).getValue();
        s.name = p().session().currentPresetName();
        s.width = p().session().lastEditorWidth();
        s.height = p().session().lastEditorHeight();
        return s;
    }

    // Gives each non-mode-switch parameter a distinct value, base + 0.05 * i, so a document
    // applied to the wrong index shows up; with base 0.2, index 3 gets 0.35.
    void setAll (float base)
    {
        for (int i = 0; i < ParameterTable::count; ++i)
            if (ParameterTable::spec (i).kind != velmora::ParameterKind::modeSwitch)
                p().parameter (i).setValueNotifyingHost (base + 0.05f * (float) i);
    }

    // Wraps the element in JUCE's binary XML layout (four-byte magic, four-byte little-endian
    // length, then the text), so hand-built documents can be fed through setStateInformation like
    // host data.
    static juce::MemoryBlock hostBlob (const juce::XmlElement& element)
    {
        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary (element, blob);
        return blob;
    }

    void setState (const juce::MemoryBlock& blob) { p().setStateInformation (blob.getData(), (int) blob.getSize()); }

    // Every call writes the same file in the scoped data home, replacing the previous one; a
    // failed write is recorded as a test failure, but the file is still returned.
    juce::File writePresetFile (const juce::XmlElement& element)
    {
        const auto file = home.root.getChildFile ("preset.vlp");
        EXPECT_TRUE (element.writeTo (file));
        return file;
    }

    // Each value is stored through var::toString, so numbers, words such as "nan" and out-of-range
    // numbers all reach the reader as text; passing a different tag builds a document the
    // processor should reject.
    static juce::XmlElement document (std::initializer_list<std::pair<const char*, juce::var>> attributes,
                                      const char* tag = "Stompkin_Preset")
    {
        juce::XmlElement element (tag);
        for (const auto& [name, value] : attributes)
            element.setAttribute (name, value.toString());
        return element;
    }

    testing_support::ScopedDataHome home;
    ProcessorHarness h;
};
} // namespace

// Writes once per source and checks the attribute names in order: the name, three version parts,
// every state key, and for host states only, the editor size, HQ flag and preset path.
TEST_F (StateDocument, AttributesAreWrittenInOrderWithHostOnlyOnesLeftOutOfPresets)
{
    for (const bool preset : { false, true })
    {
        juce::XmlElement element ("Stompkin_Preset");
        p().writeStateDocument (element, preset ? Source::preset : Source::host);

        juce::StringArray expected { "presetName", "majorVersion", "minorVersion", "revisionVersion" };
        expected.addArray (stateKeys());
        if (! preset)
            expected.addArray (juce::StringArray { "newCurrentWidth", "newCurrentHeight", "isHQ", "presetPath" });

        juce::StringArray written;
        for (int i = 0; i < element.getNumAttributes(); ++i)
            written.add (element.getAttributeName (i));
        EXPECT_EQ (written, expected) << (preset ? "preset" : "host state");
        EXPECT_EQ (element.getStringAttribute ("majorVersion") + "." + element.getStringAttribute ("minorVersion")
                       + "." + element.getStringAttribute ("revisionVersion"), "1.3.0");
    }
}

// The name contains quotes and an ampersand, which XML must escape and unescape; every saved field
// is changed afterwards, so equality proves the blob restored each one.
TEST_F (StateDocument, HostStateRestoresParametersNameEditorSizeAndHQ)
{
    setAll (0.2f);
    p().parameter (velmora::ParameterTable::hq).setValue (1.0f);
    p().session().setPresetName ("Lead \"Fuzz\" & more");
    p().session().setLastEditorSize (1200, 900);
    const auto saved = snapshot();
    juce::MemoryBlock blob;
    p().getStateInformation (blob);

    setAll (0.6f);
    p().parameter (velmora::ParameterTable::hq).setValue (0.0f);
    p().session().setPresetName ("Other");
    p().session().setLastEditorSize (933, 720);

    setState (blob);
    EXPECT_TRUE (snapshot() == saved);
    EXPECT_EQ (p().parameter (velmora::ParameterTable::hq).getValue(), 1.0f);
}

TEST_F (StateDocument, TheModifiedMarkTravelsWithTheHostStateButNeverWithAPreset)
{
    auto& session = p().session();
    const auto hostStateWith = [&] (bool mark)
    {
        session.setPresetModified (mark);
        juce::MemoryBlock blob;
        p().getStateInformation (blob);
        return blob;
    };

    // Preset files never write it and never take it, even a hand-edited one,
    // also right after a host delivery.
    session.setPresetModified (true);
    juce::XmlElement written ("Stompkin_Preset");
    p().writeStateDocument (written, Source::preset);
    EXPECT_FALSE (written.hasAttribute ("presetModified"));

    setState (hostStateWith (true));
    // A host state has just set the mark, and the preset document itself carries presetModified=1,
    // yet the load still clears it.
    ASSERT_TRUE (p().loadPresetFile (writePresetFile (document ({ { "presetName", "Edited" }, { "presetModified", 1 } }))));
    EXPECT_FALSE (session.presetModified()) << "a loaded preset is unmodified";

    // A tweaked preset saved with the project comes back tweaked; a clean one clean.
    for (const bool mark : { true, false })
    {
        const auto blob = hostStateWith (mark);
        // The mark is flipped before restoring, so the check sees the blob's value rather than one
        // left in place.
        session.setPresetModified (! mark);
        setState (blob);
        EXPECT_EQ (session.presetModified(), mark) << "host state saved with the mark " << (mark ? "on" : "off");
    }

    // Older states have no such attribute: not modified.
    session.setPresetModified (true);
    // The document has no presetModified attribute, so a mark left on must be cleared, not kept.
    setState (hostBlob (document ({ { "presetName", "Old" }, { "Sustain", 0.3 } })));
    EXPECT_FALSE (session.presetModified());
}

TEST_F (StateDocument, PresetDocumentsNeverChangeHQOrTheEditorSize)
{
    // A preset file arrives long after any host delivery (here: none at all).
    const auto preset = document ({ { "isHQ", 1 }, { "newCurrentWidth", 1500 }, { "newCurrentHeight", 1000 },
                                    { "Sustain", 0.9 }, { "presetName", "Crunch" } });
    // isHQ and the editor size in this file are ignored: HQ stays at 0 and the size at 933 by 720,
    // while the Sustain value lands on the dist parameter.
    ASSERT_TRUE (p().loadPresetFile (writePresetFile (preset)));

    EXPECT_EQ (p().parameter (velmora::ParameterTable::hq).getValue(), 0.0f);
    EXPECT_EQ (p().session().lastEditorWidth(), 933);
    EXPECT_EQ (p().session().lastEditorHeight(), 720);
    EXPECT_FLOAT_EQ (p().parameter (velmora::ParameterTable::dist).getValue(), 0.9f);
    EXPECT_EQ (p().session().currentPresetName(), "Crunch");

    // Also right after a host delivery: what a document may change follows
    // from where it came from, never from the time it arrives.
    p().setStateInformation (nullptr, 0);
    ASSERT_TRUE (p().loadPresetFile (writePresetFile (preset)));
    EXPECT_EQ (p().parameter (velmora::ParameterTable::hq).getValue(), 0.0f);
    EXPECT_EQ (p().session().lastEditorWidth(), 933);
}

// Width cases are zero, negative, non-numeric, absent and 1111; only 1111 replaces the prior 933,
// while the valid height of 801 is taken every time.
TEST_F (StateDocument, OnlyPositiveEditorSizesFromTheHostAreTaken)
{
    struct Case { juce::var width; int expected; };
    const Case cases[] = { { 0, 933 }, { -40, 933 }, { "wide", 933 }, { juce::var(), 933 }, { 1111, 1111 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width.toString());
        p().session().setLastEditorSize (933, 720);
        auto element = document ({ { "newCurrentHeight", 801 } });
        // A void var marks the case with no width attribute at all; writing its toString would add
        // an empty attribute instead.
        if (! c.width.isVoid())
            element.setAttribute ("newCurrentWidth", c.width.toString());
        setState (hostBlob (element));
        EXPECT_EQ (p().session().lastEditorWidth(), c.expected);
        EXPECT_EQ (p().session().lastEditorHeight(), 801);
    }
}

// Parameters absent from a host document go back to their defaults, and the preset name becomes
// empty, but HQ keeps its prior value of 1 when isHQ is missing.
TEST_F (StateDocument, MissingAttributesFallBackToDefaultsAndHQStays)
{
    setAll (0.9f);
    p().parameter (velmora::ParameterTable::hq).setValue (1.0f);
    p().session().setPresetName ("Before");

    setState (hostBlob (document ({ { "Tone", 0.25 } })));

    // The document's "Tone" attribute is read into the tonelo parameter.
    EXPECT_FLOAT_EQ (p().parameter (velmora::ParameterTable::tonelo).getValue(), 0.25f);
    for (int i = 0; i < ParameterTable::count; ++i)
    {
        if (i != ParameterTable::tonelo && i != ParameterTable::hq)
        {
            EXPECT_FLOAT_EQ (p().parameter (i).getValue(), p().parameter (i).getDefaultValue()) << ParameterTable::spec (i).id;
        }
    }
    // A document without isHQ is a preset a host loads (the factory bank's
    // LV2 presets are such documents): it leaves HQ as the menu's presets do.
    EXPECT_EQ (p().parameter (velmora::ParameterTable::hq).getValue(), 1.0f) << "no isHQ in a host state leaves HQ as it was";
    EXPECT_EQ (p().session().currentPresetName(), "");

    setState (hostBlob (document ({ { "isHQ", 0 } })));
    EXPECT_EQ (p().parameter (velmora::ParameterTable::hq).getValue(), 0.0f) << "an isHQ of 0 still turns HQ off";
}

// Each document sets the HQ attribute and isHQ to opposite values, so the result shows that only
// isHQ decides.
TEST_F (StateDocument, TheHQAttributeAmongTheParametersIsNeverRead)
{
    setState (hostBlob (document ({ { "HQ", 1 }, { "isHQ", 0 } })));
    EXPECT_EQ (p().parameter (velmora::ParameterTable::hq).getValue(), 0.0f);
    setState (hostBlob (document ({ { "HQ", 0 }, { "isHQ", 1 } })));
    EXPECT_EQ (p().parameter (velmora::ParameterTable::hq).getValue(), 1.0f);
}

// tonelo is locked at 0.3, while dist is not, so one document shows both behaviours for host state
// and for a preset file.
TEST_F (StateDocument, ALockedParameterSurvivesHostStateAndPresets)
{
    p().parameter (velmora::ParameterTable::tonelo).setValueNotifyingHost (0.3f);
    p().session().setLocked (velmora::ParameterTable::tonelo, true);
    const auto incoming = document ({ { "Tone", 0.9 }, { "Sustain", 0.8 } });

    setState (hostBlob (incoming));
    EXPECT_FLOAT_EQ (p().parameter (velmora::ParameterTable::tonelo).getValue(), 0.3f);
    EXPECT_FLOAT_EQ (p().parameter (velmora::ParameterTable::dist).getValue(), 0.8f);

    // dist is moved away from 0.8 first, so the preset load has to set it again for the check to
    // mean anything.
    p().parameter (velmora::ParameterTable::dist).setValueNotifyingHost (0.1f);
    ASSERT_TRUE (p().loadPresetFile (writePresetFile (incoming)));
    EXPECT_FLOAT_EQ (p().parameter (velmora::ParameterTable::tonelo).getValue(), 0.3f);
    EXPECT_FLOAT_EQ (p().parameter (velmora::ParameterTable::dist).getValue(), 0.8f);
}

// The root tag is matched without regard to case. A document under any other root leaves the
// snapshot unchanged, and loadPresetFile reports false for it and for a missing file.
TEST_F (StateDocument, RootTagCaseIsIgnoredButOtherRootsChangeNothing)
{
    setAll (0.4f);
    setState (hostBlob (document ({ { "Sustain", 0.95 } }, "stompkin_PRESET")));
    EXPECT_FLOAT_EQ (p().parameter (velmora::ParameterTable::dist).getValue(), 0.95f);

    const auto before = snapshot();
    setState (hostBlob (document ({ { "Sustain", 0.1 }, { "presetName", "x" }, { "newCurrentWidth", 1400 } }, "Preset")));
    EXPECT_TRUE (snapshot() == before);
    EXPECT_FALSE (p().loadPresetFile (writePresetFile (document ({ { "Sustain", 0.1 } }, "Preset"))));
    EXPECT_TRUE (snapshot() == before);
    EXPECT_FALSE (p().loadPresetFile (home.root.getChildFile ("missing.vlp")));
    EXPECT_TRUE (snapshot() == before);
}

TEST_F (StateDocument, MalformedHostDataChangesNothing)
{
    setAll (0.3f);
    const auto before = snapshot();

    const auto good = hostBlob (document ({ { "presetName", "Lead" }, { "Sustain", 0.9 }, { "newCurrentWidth", 1400 } }));
    const auto* goodBytes = static_cast<const char*> (good.getData());
    // Copies the good blob and overwrites bytes 4 to 7, the length field, with the given value in
    // little-endian order.
    const auto withLength = [&] (juce::uint32 length)
    {
        auto blob = good;
        const auto le = juce::ByteOrder::swapIfBigEndian (length);
        blob.copyFrom (&le, 4, 4);
        return blob;
    };

    struct Case { const char* what; juce::MemoryBlock blob; };
    std::vector<Case> cases;
    // Sizes 0 through 8 give nine cases, from an empty blob up to a header with no text.
    for (size_t size = 0; size <= 8; ++size)
        cases.push_back ({ "8 bytes or fewer", juce::MemoryBlock (goodBytes, size) });
    auto wrongMagic = good;
    // Byte 3 lies inside the four-byte magic, so only the header is wrong.
    static_cast<char*> (wrongMagic.getData())[3] = '?';
    cases.push_back ({ "wrong magic", wrongMagic });
    cases.push_back ({ "zero length", withLength (0) });
    // The header claims 100000 bytes, but only half of the blob follows.
    cases.push_back ({ "length beyond the data", juce::MemoryBlock (withLength (100000).getData(), good.getSize() / 2) });
    // The text is size minus 8 bytes long, so this length ends 12 bytes before the text does.
    cases.push_back ({ "length cuts the XML", withLength ((juce::uint32) (good.getSize() - 20)) });
    // The last 10 bytes are dropped, while the length field still claims the full text.
    cases.push_back ({ "truncated XML", juce::MemoryBlock (goodBytes, good.getSize() - 10) });
    const auto nameAt = std::string (goodBytes, good.getSize()).find ("Lead");
    ASSERT_NE (nameAt, std::string::npos);
    // 0xff can never appear in valid UTF-8; it replaces the first byte of the name "Lead".
    cases.push_back ({ "not UTF-8", [&] { auto b = good; b[(size_t) nameAt] = (char) 0xff; return b; }() });

    // JUCE's parser expands this entity into itself until the stack overflows.
    const juce::String recursive = "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"&xa;\">]>"
                                   "<Stompkin_Preset presetName=\"&a;\" Sustain=\"0.9\"/>";
    juce::MemoryBlock entityBlob;
    // The header is built by hand because this text must reach the parser as raw bytes; the length
    // includes the terminating zero byte that is appended after it.
    const auto magic = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x21324356);
    const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) recursive.getNumBytesAsUTF8() + 1);
    entityBlob.append (&magic, 4);
    entityBlob.append (&length, 4);
    entityBlob.append (recursive.toRawUTF8(), recursive.getNumBytesAsUTF8() + 1);
    cases.push_back ({ "self-referencing entity", entityBlob });

    // Every case is compared with the same snapshot, since none may change anything.
    for (const auto& c : cases)
    {
        setState (c.blob);
        EXPECT_TRUE (snapshot() == before) << c.what << " (" << c.blob.getSize() << " bytes)";
    }

    setState (good); // the same bytes, intact, are applied
    EXPECT_FLOAT_EQ (p().parameter (velmora::ParameterTable::dist).getValue(), 0.9f);
    EXPECT_EQ (p().session().lastEditorWidth(), 1400);
}

// Runs 4000 mutated blobs through setStateInformation. Any blob that changes the state must also
// pass the reference check, so rejected data can never alter anything.
TEST_F (StateDocument, FuzzedHostDataNeverCrashesAndRejectedDataChangesNothing)
{
    // Reference: what a plain parse of the bounded text makes of a blob. Data
    // that does not yield a state element there must leave everything alone.
    const auto wouldParseAsState = [] (const juce::MemoryBlock& blob)
    {
        // Mirrors the reader's checks: a header-only blob, a wrong magic, a zero length and a
        // non-state root all mean rejection.
        if (blob.getSize() <= 8)
            return false;
        const auto* bytes = static_cast<const char*> (blob.getData());
        if (juce::ByteOrder::littleEndianInt (bytes) != 0x21324356u)
            return false;
        // The declared length is clipped to the bytes actually present; 400 declared with 100
        // bytes after the header parses 100.
        const auto length = std::min<size_t> (juce::ByteOrder::littleEndianInt (bytes + 4), blob.getSize() - 8);
        if (length == 0)
            return false;
        // Building the juce::String from c_str stops at the first zero byte, as C-string text
        // does.
        std::string text (bytes + 8, length);
        const auto element = juce::parseXML (juce::String (text.c_str()));
        return element != nullptr && element->getTagName().equalsIgnoreCase ("Stompkin_Preset");
    };

    // A fixed seed makes any failing round reproducible.
    juce::Random random (20240611);
    setAll (0.35f);
    juce::MemoryBlock seed;
    p().getStateInformation (seed);

    int applied = 0;
    for (int round = 0; round < 4000; ++round)
    {
        juce::MemoryBlock blob;
        // Four mutation kinds are taken in turn, 1000 rounds each.
        switch (round % 4)
        {
            case 0: // random bytes, sometimes behind a valid header
            {
                const auto size = (size_t) random.nextInt (300);
                blob.setSize (size);
                for (size_t i = 0; i < size; ++i)
                    blob[i] = (char) random.nextInt (256);
                if (size >= 8 && random.nextBool())
                {
                    // Overwrites the first eight bytes with a fixed magic and a random length
                    // below 400, so the parser sees a plausible header over garbage.
                    blob.copyFrom ("VC2!", 0, 4);
                    const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) random.nextInt (400));
                    blob.copyFrom (&length, 4, 4);
                }
                break;
            }
            case 1: // a real state with bytes replaced
                blob = seed;
                // Replaces one to four bytes anywhere, the header included.
                for (int n = 1 + random.nextInt (4); --n >= 0;)
                    blob[(size_t) random.nextInt ((int) blob.getSize())] = (char) random.nextInt (256);
                break;
            case 2: // a real state cut short or with a wrong length
            {
                blob = seed;
                if (random.nextBool())
                    blob.setSize ((size_t) random.nextInt ((int) blob.getSize()));
                else if (blob.getSize() >= 8)
                {
                    const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) random.nextInt (2 * (int) seed.getSize()));
                    blob.copyFrom (&length, 4, 4);
                }
                break;
            }
            default: // a real state with its text mangled in the middle
            {
                blob = seed;
                // The position falls between 8 and size minus 2, after the header and before the
                // last byte; the "\0" fragment has strlen 0, so the max inserts a single zero
                // byte.
                const auto at = 8 + random.nextInt ((int) blob.getSize() - 9);
                const char* fragments[] = { "<", ">", "\"", "&", "&amp", "/>", "<!--", "]]>", "=\"1e308\"", "\0" };
                const auto* fragment = fragments[random.nextInt (juce::numElementsInArray (fragments))];
                blob.insert (fragment, std::max<size_t> (1, std::strlen (fragment)), (size_t) at);
                break;
            }
        }

        const auto before = snapshot();
        p().setStateInformation (blob.getData(), (int) blob.getSize());
        // Unchanged rounds need no check; only a change has to be justified by the reference
        // parse.
        if (snapshot() == before)
            continue;

        ++applied;
        ASSERT_TRUE (wouldParseAsState (blob)) << "round " << round << ": rejected data changed the state";
        // Put the known state back for the next round.
        p().setStateInformation (seed.getData(), (int) seed.getSize());
    }

    EXPECT_GT (applied, 0) << "the mutations never produced a usable state, so the loop proved little";
}

// Values like these would reach the audio path as NaN or infinity, so they are treated like
// missing attributes, while the finite 0.75 is taken.
TEST_F (StateDocument, NumbersNoParameterCanHoldCountAsMissing)
{
    // "nan", "inf" and numbers beyond float's range would reach the audio path
    // as NaN or infinity; they fall back like a missing attribute does.
    setAll (0.9f);
    // 1e39 is beyond the largest float, about 3.4e38, so as a float it would become infinity.
    setState (hostBlob (document ({ { "Sustain", "nan" }, { "Tone", "-inf" }, { "Volume", "1e39" },
                                    { "InputGain", "0.75" }, { "isHQ", "nan" } })));

    for (const auto index : { ParameterTable::dist, ParameterTable::tonelo, ParameterTable::level })
        EXPECT_EQ (p().parameter (index).getValue(), p().parameter (index).getDefaultValue()) << ParameterTable::spec (index).id;
    EXPECT_EQ (p().parameter (velmora::ParameterTable::igain).getValue(), 0.75f);
    EXPECT_EQ (p().parameter (velmora::ParameterTable::hq).getValue(), 0.0f);

    // The same in a preset file.
    ASSERT_TRUE (p().loadPresetFile (writePresetFile (document ({ { "Mix", "NaN" }, { "Sustain", "0.25" } }))));
    EXPECT_EQ (p().parameter (velmora::ParameterTable::mix).getValue(), p().parameter (velmora::ParameterTable::mix).getDefaultValue());
    EXPECT_EQ (p().parameter (velmora::ParameterTable::dist).getValue(), 0.25f);
}

// Out-of-range values are clamped to the normalised range: 100 and 3e38 become 1, and -7 and -2
// become 0; NoiseGate is read into the comp parameter.
TEST_F (StateDocument, ValuesFarOutsideTheRangeAreLimitedToItAndTheAudioStaysFinite)
{
    // Limited on the way in, so the state saved next holds what the knobs show.
    setState (hostBlob (document ({ { "InputGain", "100" }, { "OutputGain", "3e38" }, { "Sustain", "40" },
                                    { "Tone", "-7" }, { "NoiseGate", "-2" } })));
    EXPECT_EQ (p().parameter (velmora::ParameterTable::igain).getValue(), 1.0f);
    EXPECT_EQ (p().parameter (velmora::ParameterTable::ogain).getValue(), 1.0f);
    EXPECT_EQ (p().parameter (velmora::ParameterTable::tonelo).getValue(), 0.0f);
    EXPECT_EQ (p().parameter (velmora::ParameterTable::comp).getValue(), 0.0f);

    // Four blocks of a 220 Hz sine are processed with the clamped settings, and every output
    // sample must stay finite.
    auto buffer = ProcessorHarness::sine (220.0, h.rate, 4 * h.block);
    h.process (buffer);
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int n = 0; n < buffer.getNumSamples(); ++n)
            ASSERT_TRUE (std::isfinite (buffer.getSample (c, n))) << "channel " << c << " sample " << n;
}
