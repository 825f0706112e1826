/*
 * Finds where a test drawing left its marks and compares single pixels with expected colours. The
 * bounds functions share one scan and differ only in the test applied to each pixel. The two
 * colour assertions share one channel comparison, so a change to either helper reaches all its
 * callers. A failed comparison comes back as a gtest result that names both colours.
 */
#include "PixelChecks.h"

#include <cstdlib>
#include <functional>

namespace PixelChecks
{

namespace
{
// An alpha of 128 counts as ink, 127 does not.
constexpr juce::uint8 halfCovered = 0x80;

juce::String describe (juce::Colour colour)
{
    return "0x" + colour.toDisplayString (true);
}

juce::Rectangle<int> boundsWhere (const juce::Image& image, juce::Rectangle<int> area,
                                  const std::function<bool (int, int)>& isMarked)
{
    // Stays empty until the first marked pixel: marks at (6, 4) and (3, 5) give x 3, y 4, 4 wide
    // and 2 high.
    juce::Rectangle<int> bounds;
    // An area wholly outside the image leaves nothing to scan and gives empty bounds.
    area = area.getIntersection (image.getBounds());

    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            if (isMarked (x, y))
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                          : bounds.getUnion ({ x, y, 1, 1 });

    return bounds;
}

// Alpha counts like the colours, so transparent black does not match opaque black at tolerance 0.
// The limit is inclusive: 0x10 and 0x12 match at 2, not at 1.
bool channelsMatch (juce::Colour actual, juce::Colour expected, int tolerance)
{
    const auto near = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= tolerance; };

    return near (actual.getAlpha(), expected.getAlpha())
        && near (actual.getRed(), expected.getRed())
        && near (actual.getGreen(), expected.getGreen())
        && near (actual.getBlue(), expected.getBlue());
}
}

juce::Image canvas (int width, int height)
{
    return juce::Image (juce::Image::ARGB, width, height, true);
}

juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    return inkBounds (image, image.getBounds());
}

juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> area)
{
    return boundsWhere (image, area, [&image] (int x, int y) { return hasInk (image, x, y); });
}

// The comparison is exact and includes alpha, so even a faint anti-aliased edge widens these
// bounds, unlike inkBounds.
juce::Rectangle<int> boundsOfPixelsOtherThan (const juce::Image& image, juce::Colour background)
{
    return boundsWhere (image, image.getBounds(),
                        [&image, background] (int x, int y) { return image.getPixelAt (x, y) != background; });
}

bool hasInk (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getAlpha() >= halfCovered;
}

::testing::AssertionResult colourIs (juce::Colour actual, juce::Colour expected, int tolerance)
{
    if (channelsMatch (actual, expected, tolerance))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "colour " << describe (actual) << ", expected " << describe (expected);
}

::testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance)
{
    const auto actual = image.getPixelAt (x, y);

    if (channelsMatch (actual, expected, tolerance))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << describe (actual)
                                         << ", expected " << describe (expected);
}

} // namespace PixelChecks
