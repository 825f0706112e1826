#pragma once

#include "Resources/ImageId.h"

#include <juce_graphics/juce_graphics.h>

namespace Tarvel
{

/** The title-bar pictures as outlines on their 12 x 12 grid. The artwork tool fills them into
    the catalogue's masks; a button fills them itself where the display has more pixels than
    the mask, so that the picture stays sharp at any scale. */
class TitleBarGlyphs
{
public:
    /** Width and height of the grid, and so of the masks drawn from it. */
    static constexpr int size = 12;

    /** The outlines of a title-bar picture, to be filled one over the other (where two of
        them overlap, the mask holds both fills); none for any other picture of the catalogue. */
    static juce::Array<juce::Path> layersFor (ImageId);

    /** Fills the picture's layers in the context's current colour, its grid placed at origin. */
    static void fill (juce::Graphics&, ImageId, juce::Point<int> origin);

private:
    TitleBarGlyphs() = delete;
};

} // namespace Tarvel
