#include "LineBreaker.h"

namespace TonmereSetup
{

namespace
{
    /** Characters of scripts written without spaces between words, where a line may break
        between any two of them: CJK punctuation, kana, ideographs, Hangul, full-width forms. */
    bool isIdeographic (juce::juce_wchar c)
    {
        return (c >= 0x1100 && c <= 0x11ff) || (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xa960 && c <= 0xa97f)
            || (c >= 0xac00 && c <= 0xd7af) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xfe30 && c <= 0xfe4f)
            || (c >= 0xff00 && c <= 0xffef) || (c >= 0x20000 && c <= 0x3ffff);
    }

    // Closing punctuation, small kana and the length mark never start a line; opening
    // brackets never end one.
    const juce::String neverFirst = juce::String::fromUTF8 (",.:;!?)]}、。，．・：；？！）」』】〕〉》｝］ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々");
    const juce::String neverLast = juce::String::fromUTF8 ("([{（「『【〔〈《｛［");

    bool mayBreakBetween (juce::juce_wchar before, juce::juce_wchar after)
    {
        if (juce::CharacterFunctions::isWhitespace (after))
            return false;

        if (juce::CharacterFunctions::isWhitespace (before))
            return true;

        return (isIdeographic (before) || isIdeographic (after))
            && ! neverFirst.containsChar (after) && ! neverLast.containsChar (before);
    }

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

    float widthOf (const juce::String& text, const juce::Font& font)
    {
        return font.getStringWidthFloat (text.trimEnd());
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
                lines.add (current.trimEnd());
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
        lines.add (current.trimEnd());
    }

    return lines.joinIntoString ("\n");
}

} // namespace TonmereSetup
