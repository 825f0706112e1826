#pragma once

#include <juce_graphics/juce_graphics.h>

/** Text drawn from a typeface's outlines, and the ink it leaves. */
namespace OutlineInk
{
/** Text laid out and filled as outlines straight from the typeface, on a 220 x 48 canvas with
    its baseline at 38: the framework's glyph and layout caches know fonts by name and size
    only, so they would mix up two faces of one name. */
juce::Image render (const juce::String& text, const juce::Typeface::Ptr& typeface, float height = 21.0f);

/** How many pixels hold ink (alpha over half). */
int inkedPixels (const juce::Image& image);

/** How many rows of the image hold ink: a glyph's height in pixels. */
int inkedRows (const juce::Image& image);
} // namespace OutlineInk
