#include "lookandfeel/EditorAlertWindow.h"

namespace velmora
{

namespace
{
float widthOf (const juce::String& text, const juce::Font& font) { return font.getStringWidthFloat (text); }

/** A word too wide for a line, in pieces that fit: cut after a "/" (or a
    similar separator) where one lies in the second half of what fits, so a
    path breaks between its folders. */
juce::StringArray piecesOf (const juce::String& word, const juce::Font& font, float width)
{
    juce::StringArray pieces;
    auto rest = word;
    while (rest.length() > 1 && widthOf (rest, font) > width)
    {
        int fits = 1;
        while (fits < rest.length() - 1 && widthOf (rest.substring (0, fits + 1), font) <= width)
            ++fits;

        const auto separator = rest.substring (0, fits).lastIndexOfAnyOf ("/\\-_.");
        const auto cut = separator >= fits / 2 ? separator + 1 : fits;
        pieces.add (rest.substring (0, cut));
        rest = rest.substring (cut);
    }
    pieces.add (rest);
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
