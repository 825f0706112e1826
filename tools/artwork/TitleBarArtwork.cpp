#include "Artwork.h"

namespace Artwork
{

namespace
{
    // The framework lays title-bar buttons out 16 x 18 in an 18-pixel bar, so a 12-pixel
    // mask sits at a whole-pixel offset of (2, 3) and stays crisp.
    constexpr int maskSize = 12;

    // Only the alpha channel of a mask is ever used; white keeps the files easy to inspect.
    const juce::Colour maskInk { 0xFFFFFFFF };

    constexpr float diagonalStroke = 1.5f;

    juce::Image createBlankMask()
    {
        return juce::Image (juce::Image::ARGB, maskSize, maskSize, true);
    }
}

juce::Image drawMinimiseMask()
{
    auto image = createBlankMask();
    juce::Graphics g (image);
    g.setColour (maskInk);

    // A low bar, like a window dropped to the bottom of the screen.
    g.fillRect (2, 8, 8, 2);
    return image;
}

juce::Image drawMaximiseMask()
{
    auto image = createBlankMask();
    juce::Graphics g (image);
    g.setColour (maskInk);

    // A window outline: a heavier top edge reads as its title bar.
    const juce::Rectangle<int> frame (2, 2, 8, 8);
    g.drawRect (frame, 1);
    g.fillRect (frame.withHeight (2));
    return image;
}

juce::Image drawCloseMask()
{
    auto image = createBlankMask();
    juce::Graphics g (image);
    g.setColour (maskInk);

    // Ends on pixel centres so that both strokes are symmetric about the middle.
    g.drawLine ({ 2.5f, 2.5f, 9.5f, 9.5f }, diagonalStroke);
    g.drawLine ({ 9.5f, 2.5f, 2.5f, 9.5f }, diagonalStroke);
    return image;
}

juce::Image drawArrowMask()
{
    auto image = createBlankMask();
    juce::Graphics g (image);
    g.setColour (maskInk);

    // A solid triangle, filled row by row so that every edge pixel is either on or off.
    for (int row = 0; row < 4; ++row)
        g.fillRect (2 + row, 4 + row, 8 - 2 * row, 1);

    return image;
}

} // namespace Artwork
