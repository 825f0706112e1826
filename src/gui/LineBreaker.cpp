#include "LineBreaker.h"
#include "LineBreakOpportunity.h"

namespace TonmereSetup
{

namespace
{
/** The pieces of a line between which it may break; a piece keeps its trailing spaces. */
juce::StringArray piecesOf (const juce::String& line)
{
    juce::StringArray pieces;
    int start = 0;

    for (int i = 1; i < line.length(); ++i)
    {
        if (mayBreakBetween (line[i - 1], line[i]))
        {
            pieces.add (line.substring (start, i));
            start = i;
        }
    }

    pieces.add (line.substring (start));
    return pieces;
}

juce::StringArray charactersOf (const juce::String& text)
{
    juce::StringArray characters;

    for (auto c : text)
        characters.add (juce::String::charToString (c));

    return characters;
}

/** The line as the framework gets it: it breaks lines at spaces, never at no-break spaces. */
juce::String glued (const juce::String& line)
{
    return line.trimEnd().replaceCharacter (' ', (juce::juce_wchar) 0xa0);
}

float widthOf (const juce::String& text, const juce::Font& font)
{
    return font.getStringWidthFloat (glued (text));
}

/** Lays pieces, or the characters of a piece too wide for a line, out greedily. */
void fill (juce::StringArray& lines, juce::String& current, const juce::StringArray& pieces,
           const juce::Font& font, float width)
{
    for (const auto& piece : pieces)
    {
        if (widthOf (current + piece, font) <= width)
        {
            current += piece;
            continue;
        }

        if (current.isNotEmpty())
        {
            lines.add (glued (current));
            current.clear();
        }

        if (widthOf (piece, font) <= width || piece.length() <= 1)
            current = piece;
        else
            fill (lines, current, charactersOf (piece), font, width);
    }
}
}

juce::String LineBreaker::wrap (const juce::String& text, const juce::Font& font, float width)
{
    juce::StringArray lines;

    for (const auto& paragraph : juce::StringArray::fromLines (text))
    {
        juce::String current;
        fill (lines, current, piecesOf (paragraph), font, width);
        lines.add (glued (current));
    }

    return lines.joinIntoString ("\n");
}

} // namespace TonmereSetup
