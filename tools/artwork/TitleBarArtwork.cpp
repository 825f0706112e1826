#include "Artwork.h"

#include "Controls/TitleBarGlyphs.h"

namespace Artwork
{

juce::Image drawTitleBarMask (ImageId picture)
{
    // The framework lays title-bar buttons out 16 x 18 in an 18-pixel bar, so a 12-pixel
    // mask sits at a whole-pixel offset of (2, 3) and stays crisp.
    juce::Image image (juce::Image::ARGB, Tarvel::TitleBarGlyphs::size, Tarvel::TitleBarGlyphs::size, true);
    juce::Graphics g (image);

    // Only the alpha channel of a mask is ever used; white keeps the files easy to inspect.
    g.setColour (juce::Colours::white);
    Tarvel::TitleBarGlyphs::fill (g, picture, {});
    return image;
}

} // namespace Artwork
