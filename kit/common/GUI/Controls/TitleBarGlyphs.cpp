#include "TitleBarGlyphs.h"

namespace Tarvel
{

namespace
{
// The straight edges lie on whole grid lines, so that they fall on device-pixel edges at
// every whole and half scale.
constexpr float diagonalStroke = 1.5f;

juce::Path minimise()
{
    // A low bar, like a window dropped to the bottom of the screen.
    juce::Path outline;
    outline.addRectangle (2.0f, 8.0f, 8.0f, 2.0f);
    return outline;
}

juce::Path maximise()
{
    // A window outline: a heavier top edge reads as its title bar.
    juce::Path outline;
    outline.addRectangle (2.0f, 2.0f, 8.0f, 2.0f);
    outline.addRectangle (2.0f, 9.0f, 8.0f, 1.0f);
    outline.addRectangle (2.0f, 4.0f, 1.0f, 5.0f);
    outline.addRectangle (9.0f, 4.0f, 1.0f, 5.0f);
    return outline;
}

juce::Path stroke (juce::Line<float> line)
{
    juce::Path outline;
    outline.addLineSegment (line, diagonalStroke);
    return outline;
}

juce::Path arrow()
{
    // A solid triangle in whole rows, so that every edge pixel at 1x is either on or off.
    juce::Path outline;

    for (int row = 0; row < 4; ++row)
        outline.addRectangle ((float) (2 + row), (float) (4 + row), (float) (8 - 2 * row), 1.0f);

    return outline;
}
}

juce::Array<juce::Path> TitleBarGlyphs::layersFor (ImageId image)
{
    switch (image)
    {
        case imageMinimizeWindow:  return { minimise() };
        case imageMaximizeWindow:  return { maximise() };
        // Two strokes whose ends lie on pixel centres, so that the cross is symmetric about the
        // middle; the middle pixels take both fills.
        case imageCloseWindow:     return { stroke ({ 2.5f, 2.5f, 9.5f, 9.5f }), stroke ({ 9.5f, 2.5f, 2.5f, 9.5f }) };
        case imageArrow:           return { arrow() };
        default:                   return {};
    }
}

void TitleBarGlyphs::fill (juce::Graphics& g, ImageId image, juce::Point<int> origin)
{
    const auto placement = juce::AffineTransform::translation (origin.toFloat());

    for (const auto& layer : layersFor (image))
        g.fillPath (layer, placement);
}

} // namespace Tarvel
