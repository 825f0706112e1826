#pragma once

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace PixelChecks
{

/** A transparent ARGB image to draw on. */
juce::Image canvas (int width, int height);

/** The bounds of all pixels at least half covered; empty when nothing was drawn. */
juce::Rectangle<int> inkBounds (const juce::Image&);
juce::Rectangle<int> inkBounds (const juce::Image&, juce::Rectangle<int> area);

/** The bounds of all pixels that differ from the background colour. */
juce::Rectangle<int> boundsOfPixelsOtherThan (const juce::Image&, juce::Colour background);

/** Whether the pixel is at least half covered. */
bool hasInk (const juce::Image&, int x, int y);

/** Each channel within tolerance: 0 for solid areas; a little for anti-aliased edges and for
    partly transparent pixels, which are stored premultiplied and may read back off by two. */
::testing::AssertionResult colourIs (juce::Colour actual, juce::Colour expected, int tolerance = 0);

::testing::AssertionResult pixelIs (const juce::Image&, int x, int y, juce::Colour expected, int tolerance = 0);

} // namespace PixelChecks
