#pragma once

#include <juce_graphics/juce_graphics.h>

/** An icon file as Windows reads it (.ico): the picture at the sizes Explorer shows, each
    stored as a PNG, which Windows reads in icon files since Vista. */
class WindowsIcon
{
public:
    /** The sizes, in pixels a side: lists, small icons, large icons, and the tile views. */
    static constexpr int sizes[] = { 16, 32, 48, 256 };

    /** The file's bytes for a square picture, scaled down to each size. */
    static juce::MemoryBlock from (const juce::Image& picture);

private:
    WindowsIcon() = delete;
};
