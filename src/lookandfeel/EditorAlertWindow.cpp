#include "lookandfeel/EditorAlertWindow.h"

#include <string>
#include <vector>

namespace velmora
{

namespace
{
float widthOf (const juce::String& text, const juce::Font& font) { return font.getStringWidthFloat (text); }

/** Where each character of the word starts, and where the last one ends,
    from one layout of the whole word: measuring ever longer beginnings of a
    long word again and again took minutes for a long address. */
std::vector<float> edgesOf (const std::u32string& characters, const juce::String& word, const juce::Font& font)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    font.getGlyphPositions (word, glyphs, offsets);
    if ((size_t) offsets.size() == characters.size() + 1)
        return { offsets.begin(), offsets.end() };

    // A face that joined characters into one glyph: each character alone.
    std::vector<float> edges { 0.0f };
    for (const auto c : characters)
        edges.push_back (edges.back() + widthOf (juce::String::charToString ((juce::juce_wchar) c), font));
    return edges;
}

bool breaksAfter (char32_t c) { return c == '/' || c == '\\' || c == '-' || c == '_' || c == '.'; }

/** A word too wide for a line, in pieces that fit: cut after a "/" (or a
    similar separator) where one lies in the second half of what fits, so a
    path breaks between its folders. Linear in the word's length. */
juce::StringArray piecesOf (const juce::String& word, const juce::Font& font, float width)
{
    std::u32string characters;
    for (auto p = word.getCharPointer(); ! p.isEmpty();)
        characters.push_back ((char32_t) p.getAndAdvance());

    const auto edges = edgesOf (characters, word, font);
    const auto pieceOf = [&characters] (size_t from, size_t to)
    {
        return juce::String (juce::CharPointer_UTF32 (reinterpret_cast<const juce::juce_wchar*> (characters.data() + from)), to - from);
    };

    juce::StringArray pieces;
    size_t start = 0;
    const auto count = characters.size();
    while (count - start > 1 && edges[count] - edges[start] > width)
    {
        size_t fits = 1;
        while (start + fits < count - 1 && edges[start + fits + 1] - edges[start] <= width)
            ++fits;

        auto cut = fits;
        for (auto i = fits; i > 0 && i - 1 >= fits / 2; --i)
            if (breaksAfter (characters[start + i - 1]))
            {
                cut = i;
                break;
            }
        pieces.add (pieceOf (start, start + cut));
        start += cut;
    }
    pieces.add (pieceOf (start, count));
    return pieces;
}

/** The paragraph in lines no wider than `width`, filled word by word. */
juce::StringArray linesOf (const juce::String& paragraph, const juce::Font& font, float width)
{
    juce::StringArray lines;
    juce::String line;
    for (const auto& word : juce::StringArray::fromTokens (paragraph, " ", {}))
    {
        const auto pieces = piecesOf (word, font, width);
        if (line.isEmpty())
            line = pieces[0];
        else if (widthOf (line + " " + pieces[0], font) <= width)
            line << " " << pieces[0];
        else
        {
            lines.add (line);
            line = pieces[0];
        }

        for (int i = 1; i < pieces.size(); ++i)
        {
            lines.add (line);
            line = pieces[i];
        }
    }
    lines.add (line);
    return lines;
}
} // namespace

juce::String EditorAlertWindow::wrapped (const juce::String& message, const juce::Font& font, float width)
{
    juce::StringArray lines;
    for (const auto& paragraph : juce::StringArray::fromLines (message))
        lines.addArray (linesOf (paragraph, font, width));

    // JUCE lays the text out once more, trying narrower widths to balance
    // the last lines, and would break these lines again in odd places: no-break
    // spaces keep each line in one piece.
    return lines.joinIntoString ("\n").replaceCharacter (' ', (juce::juce_wchar) 0x00A0);
}

EditorAlertWindow::EditorAlertWindow (const juce::String& title, const juce::String& message,
                                      juce::MessageBoxIconType iconType, juce::Component* overComponent)
    : juce::AlertWindow (title, wrapped (message, EditorAlertLookAndFeel::messageFont(), maximumTextWidth), iconType,
                         overComponent)
{
    setLookAndFeel (&look);
}

EditorAlertWindow* EditorAlertWindow::create (const juce::String& title, const juce::String& message,
                                              const juce::String& button1, const juce::String& button2,
                                              const juce::String& button3, juce::MessageBoxIconType iconType,
                                              int numButtons, juce::Component* associatedComponent)
{
    auto* box = new EditorAlertWindow (title, message, iconType, associatedComponent);

    // JUCE's buttons and keys: Return for the first, Escape for the one that declines.
    const auto shortcut = [] (const juce::String& text) { return juce::KeyPress ((int) juce::CharacterFunctions::toLowerCase (text[0]), 0, 0); };
    if (numButtons == 1)
    {
        box->addButton (button1, 0, juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress (juce::KeyPress::returnKey));
    }
    else if (numButtons == 2)
    {
        const auto second = shortcut (button2) == shortcut (button1) ? juce::KeyPress() : shortcut (button2);
        box->addButton (button1, 1, juce::KeyPress (juce::KeyPress::returnKey), shortcut (button1));
        box->addButton (button2, 0, juce::KeyPress (juce::KeyPress::escapeKey), second);
    }
    else
    {
        box->addButton (button1, 1, shortcut (button1));
        box->addButton (button2, 2, shortcut (button2));
        box->addButton (button3, 0, juce::KeyPress (juce::KeyPress::escapeKey));
    }

    // The room around the text and buttons that this drawing leaves.
    box->setBounds (box->getBounds().withSizeKeepingCentre (box->getWidth() + 50, box->getHeight() + 50));
    for (auto* child : box->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            button->setBounds (button->getBounds() + juce::Point<int> (25, 40));
    return box;
}

EditorAlertWindow::~EditorAlertWindow()
{
    setLookAndFeel (nullptr);
}

float EditorAlertWindow::getDesktopScaleFactor() const
{
    const auto global = juce::Desktop::getInstance().getGlobalScaleFactor();
    return juce::jmax (juce::AlertWindow::getDesktopScaleFactor(), global * ReadableText::minimumScreenHeight / smallestFontHeight);
}

} // namespace velmora
