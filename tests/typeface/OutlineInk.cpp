/*
 * Draws text as filled white outlines on a transparent image and measures the result by counting
 * pixels and rows, so that tests can compare faces by numbers.
 */
#include "OutlineInk.h"

namespace OutlineInk
{
namespace
{
bool isInked (const juce::Image& image, int x, int y)
{
    // The comparison is strict: alpha 128 is not ink, 129 is.
    return image.getPixelAt (x, y).getAlpha() > 128;
}
} // namespace

juce::Image render (const juce::String& text, const juce::Typeface::Ptr& typeface, float height)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (juce::Font (typeface).withHeight (height), text, 4.0f, 38.0f);
    juce::Path outlines;
    glyphs.createPath (outlines);

    // The image starts cleared, so only the outlines leave alpha; whatever runs past its edges is
    // cut off and not counted.
    juce::Image image (juce::Image::ARGB, 220, 48, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.fillPath (outlines);
    return image;
}

int inkedPixels (const juce::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += isInked (image, x, y) ? 1 : 0;
    return count;
}

int inkedRows (const juce::Image& image)
{
    int rows = 0;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        bool inked = false;
        // Stops at the first inked pixel, since one is enough for the row.
        for (int x = 0; x < image.getWidth() && ! inked; ++x)
            inked = isInked (image, x, y);
        rows += inked ? 1 : 0;
    }
    return rows;
}
} // namespace OutlineInk
