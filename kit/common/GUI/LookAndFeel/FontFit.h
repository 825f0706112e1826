#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Tarvel
{

/** Text that must fit a width keeps its letters' proportions: its font gets smaller instead,
    but never below the kit's smallest readable size. */
class FontFit
{
public:
    /** The kit's smallest font height. */
    static constexpr float minimumHeight = 13.0f;

    /** font, made just small enough for text to fit width, but no smaller than minimumHeight;
        text that is still too wide is left for the caller to shorten. */
    static juce::Font shrunkToFit (const juce::Font& font, const juce::String& text, float width);

private:
    FontFit() = delete;
};

} // namespace Tarvel
