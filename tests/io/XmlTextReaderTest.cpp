/*
 * Tests XmlTextReader::parse, which takes raw bytes and a byte count and returns an element or
 * null. It must return null for documents cut short anywhere, for nesting beyond
 * XmlShapeCheck::maxElementDepth, for an instruction followed by text inside an element, for
 * malformed markup, for bad entity or character references and for invalid UTF-8. It must still
 * accept the well-formed variants listed. writtenByTheProduct builds a preset through JUCE's own
 * writer, so the cut test runs on the real layout.
 */
#include "io/XmlShapeCheck.h"
#include "io/XmlTextReader.h"

#include <gtest/gtest.h>

namespace
{
juce::String writtenByTheProduct()
{
    // The preset file layout: declaration, "\r\n" line ends, attributes wrapped at 60 columns.
    juce::XmlElement element ("Stompkin_Preset");
    // The name holds & and <, so the writer must escape them and the reader must decode them back.
    element.setAttribute ("presetName", "Lead & Rhythm <2>");
    for (const auto* name : { "Power", "Sustain", "Tone", "Volume", "InputGain", "OutputGain", "Mix", "NoiseGate", "HQ" })
        element.setAttribute (name, 0.123456789);
    return element.toString();
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    // Passes the UTF-8 byte count, which differs from the character count for non-ASCII text.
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
    // lastIndexOf("/>") + 2 is the end of the self-closing root, so lengths run from just after
    // "<S" to one character short of the complete element.
    const auto rootEnd = complete.lastIndexOf ("/>") + 2;
    // ASSERT stops at the first failing cut, so a broken reader reports one length instead of
    // hundreds.
    for (int length = rootStart + 2; length < rootEnd; ++length)
        ASSERT_EQ (parse (complete.substring (0, length)), nullptr) << "cut after " << length << " characters: "
                                                                     << complete.substring (0, length).getLastCharacters (20);

    // A root with children cut off before its closing tag.
    EXPECT_EQ (parse ("<Stompkin_Preset Sustain=\"0.9\">"), nullptr);
    // A closing tag cut inside its name is refused; only the complete tag on the next line is
    // accepted.
    EXPECT_EQ (parse ("<Stompkin_Preset Sustain=\"0.9\"><Child/></Stomp"), nullptr);
    EXPECT_NE (parse ("<Stompkin_Preset Sustain=\"0.9\"><Child/></Stompkin_Preset>"), nullptr);
}

TEST (XmlTextReader, DocumentsNestedDeeperThanTheParserSurvivesAreRefusedWithoutCrashing)
{
    // nested(n) is n elements deep, the root plus n - 1 levels of <a>: nested(3) is the root
    // around <a><a></a></a>.
    const auto nested = [] (int levels)
    {
        juce::String text ("<Stompkin_Preset presetName=\"deep\">");
        for (int i = 1; i < levels; ++i)
            text << "<a>";
        for (int i = 1; i < levels; ++i)
            text << "</a>";
        return text + "</Stompkin_Preset>";
    };

    // Exactly maxElementDepth levels is accepted and one more is refused, so the limit is
    // inclusive.
    EXPECT_NE (parse (nested (velmora::XmlShapeCheck::maxElementDepth)), nullptr);
    EXPECT_EQ (parse (nested (velmora::XmlShapeCheck::maxElementDepth + 1)), nullptr);
    // Deep enough to exhaust the stack inside the parser if it ever got there.
    EXPECT_EQ (parse (nested (50000)), nullptr);

    // Markup inside attribute values, comments and CDATA is not nesting.
    juce::String inert ("<Stompkin_Preset presetName=\"");
    // Each section holds 500 apparent tags, so the depth count must skip attribute values,
    // comments and CDATA sections, or it would refuse this document.
    for (int i = 0; i < 500; ++i)
        inert << "&lt;a&gt;";
    inert << "\"><!--";
    for (int i = 0; i < 500; ++i)
        inert << "<a>";
    inert << "--><![CDATA[";
    for (int i = 0; i < 500; ++i)
        inert << "<a>";
    inert << "]]></Stompkin_Preset>";
    EXPECT_NE (parse (inert), nullptr);
}

TEST (XmlTextReader, AnInstructionFollowedByTextInsideAnElementIsRefusedInsteadOfHanging)
{
    // The parser loops for ever on these; the reader must answer at once.
    EXPECT_EQ (parse ("<Stompkin_Preset presetName=\"x\"><?x?>a</Stompkin_Preset>"), nullptr);
    // Whitespace between the instruction and the text does not change the outcome.
    EXPECT_EQ (parse ("<NEWSFEED><NEWS_ITEM newsID=\"1\"/><?pi data?>\r\ntext</NEWSFEED>"), nullptr);
    // The rule holds in a nested element as well as in the root.
    EXPECT_EQ (parse ("<a><b x=\"1\"><?pi?>b</b></a>"), nullptr);
}

TEST (XmlTextReader, WellFormedDocumentsInEveryFormThePluginMeetsAreRead)
{
    struct Case { const char* text; const char* name; };
    // Covers a declaration with CRLF lines, a comment and instruction before the root, single
    // quotes, spaces around =, mixed content with a comment and CDATA, a comment and instruction
    // after the root, and decimal, hex and named references.
    const Case cases[] = {
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Stompkin_Preset presetName=\"a\"/>\r\n", "a" },
        { "<!-- by hand --><?xml-stylesheet href=\"x\"?>\n<Stompkin_Preset presetName='single quotes'/>", "single quotes" },
        { "<Stompkin_Preset\r\n    presetName=\"b\"\r\n    Sustain = \"0.5\" ></Stompkin_Preset>", "b" },
        { "<Stompkin_Preset presetName=\"c &gt; d\">text <!-- note --> more<![CDATA[<x>]]><child a=\"1\"/></Stompkin_Preset>", "c > d" },
        { "<Stompkin_Preset presetName=\"e\"/>\r\n<!-- after the root -->\r\n<?pi after the root?>", "e" },
        { "<Stompkin_Preset presetName=\"&#70;&#x47;&amp;&quot;&apos;&lt;\">&#13;&#x0A;</Stompkin_Preset>", "FG&\"'<" },
    };
    for (const auto& c : cases)
    {
        const auto element = parse (c.text);
        ASSERT_NE (element, nullptr) << c.text;
        EXPECT_EQ (element->getStringAttribute ("presetName"), c.name);
    }
}

TEST (XmlTextReader, TextThatIsNotPlainlyWellFormedIsRefused)
{
    // Refused: an unquoted value, no space between attributes, a space after <, a comment inside a
    // tag, an unclosed comment or CDATA, an unknown declaration, and text before the root. The
    // byte loop below then checks that invalid UTF-8 inside a value also yields null.
    for (const auto* text : { "<Stompkin_Preset presetName=x/>",
                              "<Stompkin_Preset presetName=\"a\"name2=\"b\"/>",
                              "< Stompkin_Preset/>",
                              "<Stompkin_Preset <!-- c --> presetName=\"a\"/>",
                              "<Stompkin_Preset presetName=\"a\"><!-- open </Stompkin_Preset>",
                              "<Stompkin_Preset presetName=\"a\"><![CDATA[ open </Stompkin_Preset>",
                              "<Stompkin_Preset presetName=\"a\"><!x></Stompkin_Preset>",
                              "text<Stompkin_Preset/>",
                              // the parser reads an unknown reference up to the next ';', wherever it is
                              "<Stompkin_Preset presetName=\"a\">&name x</Stompkin_Preset><?x?>y;",
                              "<Stompkin_Preset presetName=\"&bogus\"/>",
                              "<Stompkin_Preset presetName=\"&#x;\"/>",
                              // references to what no text can hold: written back, they were no valid UTF-8
                              "<Stompkin_Preset presetName=\"&#xD800;\"/>",
                              "<Stompkin_Preset presetName=\"&#x110000;\"/>",
                              "<Stompkin_Preset presetName=\"&#0;\"/>" })
        EXPECT_EQ (parse (text), nullptr) << text;

    // Bytes that are no valid UTF-8: truncated, overlong, a surrogate.
    for (const std::string bytes : { "<Stompkin_Preset presetName=\"\xe1\x8bh\"/>",
                                     "<Stompkin_Preset presetName=\"\xc0\xaf\"/>",
                                     "<Stompkin_Preset presetName=\"\xed\xa0\x80\"/>" })
        EXPECT_EQ (velmora::XmlTextReader::parse (bytes.data(), bytes.size()), nullptr);
}
