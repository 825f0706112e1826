#pragma once

#include <juce_graphics/juce_graphics.h>

/** Decodes PNG bytes into an image, or gives the null image when they are not a whole,
    undamaged PNG picture no wider and no higher than a limit. The framework's own PNG reader
    returns from libpng's error callback instead of leaving it, so a damaged picture ends
    the process there; libpng's simplified reader, used here, catches every error itself. */
class PngDecoder
{
public:
    static juce::Image decode (const void* data, size_t size, int maximumSide);

private:
    PngDecoder() = delete;
};
