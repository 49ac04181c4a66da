#include "shell/StompkinAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

juce::AudioProcessor::BusesLayout layoutOf (Set in, Set out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}
} // namespace

TEST (ProcessorBoundary, AcceptsOnlyMatchingMonoOrStereo)
{
    StompkinAudioProcessor processor;

    struct Case { Set in; Set out; bool accepted; const char* what; };
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true, "stereo/stereo" },
        { Set::mono(), Set::mono(), true, "mono/mono" },
        { Set::mono(), Set::stereo(), false, "mono/stereo" },
        { Set::stereo(), Set::mono(), false, "stereo/mono" },
        { Set::disabled(), Set::stereo(), false, "no input" },
        { Set::disabled(), Set::mono(), false, "no input, mono out" },
        { Set::create5point1(), Set::create5point1(), false, "surround" },
        { Set::quadraphonic(), Set::quadraphonic(), false, "quad" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (processor.checkBusesLayoutSupported (layoutOf (c.in, c.out)), c.accepted) << c.what;
        EXPECT_EQ (processor.isBusesLayoutSupported (layoutOf (c.in, c.out)), c.accepted) << c.what;
    }
}

TEST (ProcessorBoundary, BusesAreOneStereoInputAndOutput)
{
    StompkinAudioProcessor processor;
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
    EXPECT_FALSE (processor.canAddBus (true));
    EXPECT_FALSE (processor.canRemoveBus (false));
}

TEST (ProcessorBoundary, FixedAnswers)
{
    StompkinAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Stompkin");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getLatencySamples(), 0);
}

TEST (ProcessorBoundary, TheSingleDefaultProgramCannotBeChanged)
{
    StompkinAudioProcessor processor;
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Hosts list the program; an empty name shows as a blank entry.
    EXPECT_EQ (processor.getProgramName (0), "Default");
}
