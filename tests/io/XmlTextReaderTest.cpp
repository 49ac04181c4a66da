#include "io/XmlTextReader.h"

#include <gtest/gtest.h>

namespace
{
juce::String writtenByTheProduct()
{
    // The preset file layout: declaration, "\r\n" line ends, attributes wrapped at 60 columns.
    juce::XmlElement element ("Stompkin_Preset");
    element.setAttribute ("presetName", "Lead & Rhythm <2>");
    for (const auto* name : { "Power", "Sustain", "Tone", "Volume", "InputGain", "OutputGain", "Mix", "NoiseGate", "HQ" })
        element.setAttribute (name, 0.123456789);
    return element.toString();
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    return velmora::XmlTextReader::parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace

TEST (XmlTextReader, DocumentsCutShortAreRefusedWhereverTheCutFalls)
{
    const auto complete = writtenByTheProduct();
    ASSERT_NE (parse (complete), nullptr);
    EXPECT_EQ (parse (complete)->getStringAttribute ("presetName"), "Lead & Rhythm <2>");

    // Every cut that ends inside the root element, down to its tag name.
    const auto rootStart = complete.indexOf ("<Stompkin_Preset");
    const auto rootEnd = complete.lastIndexOf ("/>") + 2;
    for (int length = rootStart + 2; length < rootEnd; ++length)
        ASSERT_EQ (parse (complete.substring (0, length)), nullptr) << "cut after " << length << " characters: "
                                                                     << complete.substring (0, length).getLastCharacters (20);

    // A root with children cut off before its closing tag.
    EXPECT_EQ (parse ("<Stompkin_Preset Sustain=\"0.9\">"), nullptr);
    EXPECT_EQ (parse ("<Stompkin_Preset Sustain=\"0.9\"><Child/></Stomp"), nullptr);
    EXPECT_NE (parse ("<Stompkin_Preset Sustain=\"0.9\"><Child/></Stompkin_Preset>"), nullptr);
}
