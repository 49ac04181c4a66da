#include "shell/ChangeFlag.h"
#include "shell/StompkinAudioProcessor.h"

#include <gtest/gtest.h>

#include <set>

using velmora::ParameterKind;
using velmora::ParameterTable;

namespace
{
struct ParameterFixture : ::testing::Test
{
    StompkinAudioProcessor processor;

    velmora::QX_NewFloatParameter& byId (const char* id) { return processor.parameter (ParameterTable::indexOf (id)); }
};

/** Records what parameters tell their owner. */
struct RecordingOwner : velmora::QX_NewFloatParameter::Owner
{
    void setPowerFadeTarget (float target) override { powerTargets.push_back (target); }
    void markParametersChanged() override { changed.raise(); }

    std::vector<float> powerTargets;
    velmora::ChangeFlag changed;
};
} // namespace

// What saved projects, automation and presets depend on: the IDs hosts
// store automation under and the keys states and presets store values
// under, at their indices. They may never change; a new parameter comes
// after them.
TEST (ParameterIdentity, IdsAndStateKeysStayWhatSavedFilesUse)
{
    const char* ids[] = { "POWER", "DIST", "TONELO", "LEVEL", "IGAIN", "OGAIN", "MIX", "COMP", "HQ" };
    const char* keys[] = { "Power", "Sustain", "Tone", "Volume", "InputGain", "OutputGain", "Mix", "NoiseGate", "HQ" };
    ASSERT_GE ((size_t) ParameterTable::count, std::size (ids));
    for (size_t i = 0; i < std::size (ids); ++i)
    {
        EXPECT_STREQ (ParameterTable::spec ((int) i).id, ids[i]);
        EXPECT_STREQ (ParameterTable::spec ((int) i).stateKey, keys[i]);
    }
}

TEST (ParameterIdentity, TheTableIsConsistent)
{
    std::set<std::string> ids, keys;
    for (const auto& spec : ParameterTable::specs())
    {
        SCOPED_TRACE (spec.id);
        EXPECT_TRUE (ids.insert (spec.id).second) << "IDs are unique";
        EXPECT_TRUE (keys.insert (spec.stateKey).second) << "state keys are unique";
        EXPECT_LT (spec.start, spec.end);
        EXPECT_TRUE (spec.defaultValue >= spec.start && spec.defaultValue <= spec.end);
        EXPECT_TRUE (spec.resetValue >= spec.start && spec.resetValue <= spec.end);
        EXPECT_EQ (spec.isSwitch(), juce::String (spec.unit).isEmpty()) << "switches read On/Off, knobs have a unit";
        EXPECT_FALSE (spec.isSwitch() && spec.randomizable) << "randomise draws sounds, not switch positions";
        EXPECT_NE (spec.dspInput, nullptr);
        EXPECT_EQ (ParameterTable::indexOf (spec.id), &spec - ParameterTable::specs().data());
    }
    EXPECT_EQ (ParameterTable::indexOf ("NOPE"), -1);
}

TEST_F (ParameterFixture, EveryParameterTakesItsIdentityFromTheTable)
{
    const auto& params = processor.getParameters();
    ASSERT_EQ (params.size(), ParameterTable::count);

    for (int i = 0; i < ParameterTable::count; ++i)
    {
        const auto& spec = ParameterTable::spec (i);
        SCOPED_TRACE (spec.id);
        auto* p = dynamic_cast<velmora::QX_NewFloatParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->paramID, spec.id);
        EXPECT_EQ (p->getParameterID(), spec.id);
        EXPECT_EQ (p->getVersionHint(), 1);
        EXPECT_EQ (p->getName (100), spec.label);
        EXPECT_FLOAT_EQ (p->getDefaultValue(), (spec.defaultValue - spec.start) / (spec.end - spec.start));
        EXPECT_FLOAT_EQ (p->getValue(), p->getDefaultValue()) << "constructed at its default";
        EXPECT_EQ (p->getLabel(), "") << "units live only in the value text";
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_FALSE (p->isMetaParameter());
        EXPECT_FALSE (p->isBoolean());
        EXPECT_EQ (p->isDiscrete(), spec.kind == ParameterKind::modeSwitch) << "only a mode is a step switch";
        EXPECT_EQ (p->getNumSteps(), spec.kind == ParameterKind::modeSwitch ? 2 : juce::AudioProcessor::getDefaultNumParameterSteps());
        EXPECT_EQ (p->getCategory(), juce::AudioProcessorParameter::genericParameter);
    }
}

TEST_F (ParameterFixture, ValueTexts)
{
    struct Case { const char* id; float value; const char* text; };
    const Case cases[] = {
        { "POWER", 0.5f, "On" },     { "POWER", 0.49f, "Off" },  { "HQ", 1.0f, "On" },
        { "HQ", 0.0f, "Off" },       { "DIST", 0.5f, "50.0 %" }, { "IGAIN", 0.25f, "-12.0 dB" },
        { "MIX", 1.0f, "100.0 %" },  { "OGAIN", 0.0f, "-24.0 dB" }, { "TONELO", 0.123f, "12.3 %" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (byId (c.id).getText (c.value, 100), c.text) << c.id << " at " << c.value;
}

// Typed text is a number as a whole, then at most the unit; it is limited to
// the range. Text that names no value leaves the parameter where it is
// ("-20" in a % field used to read 20 %, "1e2" 12 %).
TEST_F (ParameterFixture, ValueForText)
{
    struct Case { const char* id; const char* text; float value; };
    const Case cases[] = {
        { "TONELO", "75 %", 0.75f },   { "OGAIN", "-6 dB", 0.375f }, { "OGAIN", "-6dB", 0.375f },
        { "DIST", "200", 1.0f },       { "DIST", "-5", 0.0f },        { "DIST", "-20", 0.0f },
        { "DIST", "1e2", 1.0f },       { "DIST", "2.5e1 %", 0.25f },  { "IGAIN", "+6", 0.625f },
        { "DIST", "loud", 0.5f },      { "IGAIN", "loud", 0.5f },     { "DIST", "12 apples", 0.5f },
        { "DIST", "", 0.5f },          { "DIST", "nan", 0.5f },       { "DIST", "50 dB", 0.5f },
        { "POWER", "1", 1.0f },        { "POWER", "0", 0.0f },        { "HQ", "On", 1.0f },
        { "HQ", "off", 0.0f },         { "MIX", "12.5 %", 0.125f },
    };

    for (const auto& c : cases)
    {
        auto& p = byId (c.id);
        p.setValueNotifyingHost (p.getDefaultValue());
        EXPECT_FLOAT_EQ (p.getValueForText (c.text), c.value) << c.id << " from '" << c.text << "'";
    }
}

TEST_F (ParameterFixture, NameIsNeverShortened)
{
    EXPECT_EQ (byId ("OGAIN").getName (4), "Output Gain");
}

// The hand-over to the audio thread, on one thread: a value is stored before
// the owner's flag is raised, the flag is taken once, and a later value
// raises it again. (Why this also holds across threads: ChangeFlag.)
TEST (ParameterHandOver, AValueRaisesTheOwnersFlagOnceAndIsNotClamped)
{
    RecordingOwner owner;
    velmora::QX_NewFloatParameter dist (&owner, ParameterTable::spec (ParameterTable::dist));
    ASSERT_TRUE (owner.changed.take()) << "raised at first";
    EXPECT_FALSE (owner.changed.take());

    dist.setValue (1.25f);
    EXPECT_TRUE (owner.changed.take());
    EXPECT_FLOAT_EQ (dist.getValue(), 1.25f);
    EXPECT_FALSE (owner.changed.take()) << "taken once";

    dist.setValue (0.5f);
    EXPECT_TRUE (owner.changed.take());
}

TEST (ParameterHandOver, OnlyThePowerSwitchMovesThePowerFadeTarget)
{
    RecordingOwner owner;
    std::vector<std::unique_ptr<velmora::QX_NewFloatParameter>> parameters;
    for (const auto& spec : ParameterTable::specs())
        parameters.push_back (std::make_unique<velmora::QX_NewFloatParameter> (&owner, spec));

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        owner.powerTargets.clear();
        parameters[i]->setValue (0.25f);
        const auto isPower = ParameterTable::specs()[i].kind == ParameterKind::powerSwitch;
        EXPECT_EQ (owner.powerTargets, isPower ? std::vector<float> { 0.25f } : std::vector<float> {}) << ParameterTable::specs()[i].id;
    }
}
