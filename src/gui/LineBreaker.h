#pragma once

#include <juce_graphics/juce_graphics.h>

namespace TonmereSetup
{

/** Breaks text into lines that fit a width, for the framework's text layout, which breaks
    only at spaces: between words in languages that have spaces, and between any two
    characters of Chinese, Japanese and Korean, except before closing and after opening
    punctuation. A word too long for a line of its own is broken between characters.

    The framework would break each line again wherever its own width is narrower (its alert
    window tries several), leaving a word alone on a line: the spaces inside a line become
    no-break spaces, so that the lines stay as they are laid out here. */
class LineBreaker
{
public:
    /** The text with line breaks added so that no line drawn in font is wider than width, and
        the spaces inside each line no-break spaces. The text's own line breaks stay. */
    static juce::String wrap (const juce::String& text, const juce::Font& font, float width);

private:
    LineBreaker() = delete;
};

} // namespace TonmereSetup
