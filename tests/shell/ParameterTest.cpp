#include "shell/StompkinAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
struct ParameterFixture : ::testing::Test
{
    StompkinAudioProcessor processor;

    velmora::QX_NewFloatParameter& byId (const juce::String& id)
    {
        for (auto* p : processor.getParameters())
            if (auto* typed = dynamic_cast<velmora::QX_NewFloatParameter*> (p); typed->paramID == id)
                return *typed;
        throw std::runtime_error ("no parameter " + id.toStdString());
    }
};

struct Identity
{
    const char* id;
    const char* name;
    float defaultValue;
    const char* defaultText;
    bool randomizable;
};

const Identity identities[] = {
    { "POWER", "Power", 1.0f, "On", false },
    { "DIST", "Sustain", 0.5f, "50.0 %", true },
    { "TONELO", "Tone", 0.5f, "50.0 %", true },
    { "LEVEL", "Volume", 0.5f, "50.0 %", true },
    { "IGAIN", "Input Gain", 0.5f, "0.0 dB", false },
    { "OGAIN", "Output Gain", 0.5f, "0.0 dB", false },
    { "MIX", "Mix", 1.0f, "100.0 %", false },
    { "COMP", "Noise Gate", 0.0f, "0.0 %", false },
    { "HQ", "HQ", 0.0f, "Off", false },
};
} // namespace

TEST_F (ParameterFixture, NineParametersInIndexOrderWithTheirIdentity)
{
    const auto& params = processor.getParameters();
    ASSERT_EQ (params.size(), 9);

    for (int i = 0; i < 9; ++i)
    {
        SCOPED_TRACE (identities[i].id);
        auto* p = dynamic_cast<velmora::QX_NewFloatParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->paramID, identities[i].id);
        EXPECT_EQ (p->getParameterID(), identities[i].id);
        EXPECT_EQ (p->getVersionHint(), 1);
        EXPECT_EQ (p->getName (100), identities[i].name);
        EXPECT_FLOAT_EQ (p->getDefaultValue(), identities[i].defaultValue);
        EXPECT_FLOAT_EQ (p->getValue(), identities[i].defaultValue) << "constructed at its default";
        EXPECT_EQ (p->getText (p->getDefaultValue(), 100), identities[i].defaultText);
        EXPECT_EQ (p->randomizable, identities[i].randomizable);
        EXPECT_FALSE (p->locked);
        EXPECT_EQ (p->getLabel(), "") << "units live only in the value text";
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_FALSE (p->isMetaParameter());
        EXPECT_FALSE (p->isBoolean());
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

TEST_F (ParameterFixture, ValueForText)
{
    struct Case { const char* id; const char* text; float value; };
    const Case cases[] = {
        { "TONELO", "75 %", 0.75f },   { "OGAIN", "-6 dB", 0.375f }, { "DIST", "200", 1.0f },
        { "DIST", "-5", 0.0f },        { "DIST", "loud", 0.0f },      { "IGAIN", "loud", 0.5f },
        { "POWER", "1", 1.0f },        { "POWER", "0", 0.0f },        { "HQ", "On", 1.0f },
        { "HQ", "off", 0.0f },         { "MIX", "12.5 %", 0.125f },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (byId (c.id).getValueForText (c.text), c.value) << c.id << " from '" << c.text << "'";
}

TEST_F (ParameterFixture, NameIsNeverShortened)
{
    EXPECT_EQ (byId ("OGAIN").getName (4), "Output Gain");
}

TEST_F (ParameterFixture, OnlyHQIsAStepSwitch)
{
    EXPECT_TRUE (byId ("HQ").isDiscrete());
    EXPECT_EQ (byId ("HQ").getNumSteps(), 2);

    for (auto id : { "POWER", "DIST", "MIX" })
    {
        EXPECT_FALSE (byId (id).isDiscrete()) << id;
        EXPECT_EQ (byId (id).getNumSteps(), juce::AudioProcessor::getDefaultNumParameterSteps()) << id;
    }
}

TEST_F (ParameterFixture, SettingAValueFlagsTheAudioThreadAndIsNotClamped)
{
    processor.parametersChanged = false;
    byId ("DIST").setValue (1.25f);
    EXPECT_TRUE (processor.parametersChanged.load());
    EXPECT_FLOAT_EQ (byId ("DIST").getValue(), 1.25f);
}

TEST_F (ParameterFixture, OnlyPowerMovesThePowerFadeTarget)
{
    byId ("POWER").setValue (0.0f);
    EXPECT_FLOAT_EQ (processor.powerFadeTarget.load(), 0.0f);

    byId ("MIX").setValue (0.3f);
    EXPECT_FLOAT_EQ (processor.powerFadeTarget.load(), 0.0f);

    byId ("POWER").setValue (1.0f);
    EXPECT_FLOAT_EQ (processor.powerFadeTarget.load(), 1.0f);
}
